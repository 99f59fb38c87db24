#pragma once

// The match-3 board of the battle: the grid of pieces, new piece colours by terrain and tide, swaps,
// the match finder, clearing, the refill, the change of turn, the refresh button and the board
// operations that skills call. One per battle scene, reached through GameManager::Instance().
//
// Split by area: GameManager.cpp (set-up, grid, swap, matches, refill, turn change) and
// GameManagerOps.cpp (refresh button, shuffle, skill operations, queries).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "game/data/TableEnums.h"

#include <memory>
#include <vector>

class ChessC;

class GameManager : public hx::Component {
    HX_COMPONENT(GameManager)

public:
    enum class ChessType { Empty, Normal, NoMove, Col_Clear, Row_Clear, Colour_Clear, Choose };
    HX_ENUM_NAMES_IN_CLASS(ChessType, Empty, Normal, NoMove, Col_Clear, Row_Clear, Colour_Clear, Choose)
    using ColourType = TableEnums::ChessColourType;

    struct Chess {
        ChessType Type = ChessType::Empty;
        std::shared_ptr<hx::Template> chessprefab;
        HX_FIELDS(Type, chessprefab)
    };

    std::vector<Chess> AllChess;
    hx::OrderedMap<ChessType, std::shared_ptr<hx::Template>> ChessDictionary;
    int xCol = 9;
    int yRow = 9;
    std::shared_ptr<hx::Template> DiGezi;
    float filltime = 0.1f;
    std::vector<std::vector<hx::Handle<ChessC>>> ChessDates; // [x][y]
    hx::Handle<ChessC> PrushChess;
    hx::Handle<ChessC> EnterChess;
    int ColdNumber = 0;
    bool RefreshSwich = true;
    bool AllfillRefreshSwich = true;
    HX_FIELDS(AllChess, ChessDictionary, xCol, yRow, DiGezi, filltime, ChessDates, PrushChess, EnterChess,
              ColdNumber, RefreshSwich, AllfillRefreshSwich)

    static GameManager* Instance();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // ---- Grid ----
    hx::Vec3 PosFix(int x, int y) const;
    ChessC* CreateChess(int x, int y, ChessType type);
    ChessC* At(int x, int y) const; // null off the board
    ColourType FieldEffect(bool IsTide);
    bool IsClose(const ChessC* a, const ChessC* b) const;

    // ---- Swap, matches, clearing ----
    void JiaoHuanChess();
    void ExChange(ChessC* a, ChessC* b);
    std::vector<ChessC*> MathChess(ChessC* piece, int X, int Y) const; // empty: no match
    bool ClearAll();
    bool ClearChess(int x, int y);
    hx::Task ComboAni(ColourType colour, hx::Vec3 position);

    // ---- Refill and turn change ----
    bool Fill();
    hx::Task AllFill();
    hx::Task AllFillLater(float time);
    void ChessReset();
    bool IsNoEmpty() const;
    hx::Task IsEndTurnWithChess(bool IsOurTurnEnd);

    // ---- Pointer bookkeeping ----
    void PrushThis(ChessC* piece);
    void EnterThis(ChessC* piece);
    void ClearChoiceChess();
    bool IsFirstChessChoice() const;

    // ---- Refresh button and shuffle (GameManagerOps.cpp) ----
    void ChessRefresh();
    hx::Task Chessrefresh();
    void ColdReduce(int number);

    // ---- Board operations for skills (GameManagerOps.cpp) ----
    void ChessAdd(int Number, ColourType colour);
    void ChessTrans(int Number, ColourType OldColour, ColourType NewColour);
    void ClearColorChess(int Number, ColourType colour);
    void DeletaColorChess(int Number, ColourType colour);
    void DeleUnColorChess(int Number, ColourType colour);
    void ChessBoom(int Number, ColourType colour);
    void FreezeChess(int Number);
    void ClearXYChess(int x, int y);
    void DeleteXYChess(int x, int y);
    void BrokeFreeze(int x, int y, ColourType Colour);
    int GetChessNumber(ChessType type, ColourType colour) const;
    int GetOtherChessNumber(ColourType colour) const;
    int GetOtherFreeze() const;

private:
    void EmptyColourPieces(int Number, ColourType colour, bool withClear);
    // Clears or deletes the piece and puts a placeholder in its cell at once.
    void EmptyPiece(ChessC& p, bool withClear);
    bool WouldClear(const ChessC* piece) const;
    bool CanMoveAt(int x, int y) const;
    bool IsEmptyAt(int x, int y) const;
    bool DiagonalQualifies(int side, int row) const;
    void TurnChange(bool IsOurTurnEnd);
    void ShowRefreshCounter();
    void DebugKeys();
    // The candidates of a skill operation, columns outer and rows inner.
    template <class Pred> std::vector<ChessC*> Candidates(Pred pred) const;
    // Caps `number` at the candidates, then that many times draws one of those left and acts on it
    // before the next draw (an action may draw too). False when the capped count is 0 or less.
    template <class Act> static bool PickEach(std::vector<ChessC*> candidates, int number, Act act);

    static hx::Handle<GameManager> instance_;
};
