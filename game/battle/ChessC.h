#pragma once

// A board piece: its cell, its kind, the pointer input that asks the board for swaps, the hover tip
// and the shuffle flight. What else it can do depends on the sibling components its template carries.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/battle/GameManager.h"

#include <string>

class ChessMoveC;
class ChessColour;
class ChessClear;
class ChessTranslation;

class ChessC : public hx::Component {
    HX_COMPONENT(ChessC)

public:
    int x = 0;
    int y = 0;
    GameManager::ChessType Type = GameManager::ChessType::Empty;
    hx::Handle<ChessMoveC> moveC;
    hx::Handle<ChessColour> colourC;
    hx::Handle<ChessClear> clearC;
    hx::Handle<ChessTranslation> transC;
    hx::Handle<GameManager> GMC;
    bool TempStop = false; // in its shuffle flight: not cleared, deleted or exploded
    int ShowTime = 0;
    bool ShowSwich = false;
    HX_FIELDS(x, y, Type, moveC, colourC, clearC, transC, GMC, TempStop, ShowTime, ShowSwich)

    hx::TaskHandle tonewPos_Corountine;

    void awake() override;

    int X() const { return x; }
    int Y() const { return y; }
    // Only a piece that can move changes its cell this way.
    void SetX(int value);
    void SetY(int value);
    GameManager::ChessType type() const { return Type; }

    void Init(int X, int Y, GameManager* GmDate, GameManager::ChessType type);
    bool CanMove() const;
    bool CanColour() const;
    bool CanClear() const;
    bool IsCanClick() const;
    std::string GetChessColourTalk(TableEnums::ChessColourType colourType) const;
    void ChessChoiceOver();
    void ToNewPos(int NewX, int NewY);

    void onPointerDown(const hx::PointerEvent& e) override;
    void onPointerEnter(const hx::PointerEvent& e) override;
    void onPointerExit(const hx::PointerEvent& e) override;
    void onPointerOver() override;
    void onDestroy() override;

private:
    // The frozen-piece text (entry 9 of the hover texts).
    static std::string FrozenTalk();
    hx::Task ToNewPosTask(int NewX, int NewY);
    void SetChoiceShown(bool shown);
};
