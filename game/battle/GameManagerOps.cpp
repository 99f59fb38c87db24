// The refresh button, the shuffle and the board operations that skills call.

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Random.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessClear.h"
#include "game/battle/ChessColour.h"
#include "game/battle/ChessTranslation.h"
#include "game/battle/DeckC.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"

#include <string>

namespace {

using Colour = TableEnums::ChessColourType;

// Relies on the element colours holding the enum values 0 to 5; reordering ChessColourType would
// change which pieces the skills accept.
bool isElement(Colour c) {
    return static_cast<int>(c) >= 0 && static_cast<int>(c) <= 5;
}

// The upper bound of the range is exclusive, as the index draws below also need, so this gives 0
// to 5, the same span that isElement accepts.
Colour randomElement() {
    return static_cast<Colour>(hx::Random::range(0, 6));
}

// `Choose` as an argument stands for any element colour.
bool colourIs(Colour have, Colour asked) {
    return asked == Colour::Choose ? isElement(have) : have == asked;
}

} // namespace

void GameManager::ShowRefreshCounter() {
    GameFightC* fight = GameFightC::Ins();
    DeckC* deck = fight ? fight->DeckC.get() : nullptr;
    hx::TextRenderer* counter = deck ? deck->Refresh.get() : nullptr;
    if (!counter) {
        return;
    }
    counter->entity()->setActive(ColdNumber > 0);
    if (ColdNumber > 0) {
        counter->text = std::to_string(ColdNumber);
    }
}

// Stops at zero: with ColdNumber 2 and a reduction of 3 the result is -1, stored as 0, and the
// counter is then hidden.
void GameManager::ColdReduce(int number) {
    ColdNumber -= number;
    if (ColdNumber <= 0) {
        ColdNumber = 0;
    }
    ShowRefreshCounter();
}

void GameManager::ChessRefresh() {
    GameFightC* fight = GameFightC::Ins();
    const FSM* fsm = fight ? fight->FSM.get() : nullptr;
    if (!fight || !fsm || !RefreshSwich || !AllfillRefreshSwich || !fight->ChessCanTrans) {
        return;
    }
    const StateType now = fsm->CurrentType();
    // At FightStart the board must also have no empty cell; in OurTurn the state alone is enough.
    if (!((now == StateType::FightStart && IsNoEmpty()) || now == StateType::OurTurn)) {
        return;
    }
    // The press ends the move: no swap may start a second end of turn while it settles.
    fight->ChessCanTrans = false;
    // With the cooldown run out the press shuffles, and Chessrefresh ends the turn itself after
    // its wait. While the cooldown still runs, the press only ends the turn and the pieces stay
    // where they are.
    if (ColdNumber <= 0) {
        startTask(Chessrefresh());
    } else {
        startTask(IsEndTurnWithChess(true));
    }
}

// Gives every cell's content a random new cell, installs the new grid, holds the pieces for two
// seconds and then starts the end of the turn.
hx::Task GameManager::Chessrefresh() {
    const Globle* g = Globle::Ins();
    ColdNumber = (g && g->IsInDeck(176)[0] == 1) ? 3 : 4;
    RefreshSwich = false;
    ShowRefreshCounter();
    // Handles rather than raw pointers, because the list is read again after the wait, when a
    // piece may already be gone.
    struct Listed {
        hx::Handle<ChessC> piece;
    };
    std::vector<Listed> listed;
    std::vector<std::pair<int, int>> free;
    for (int x = 0; x < xCol; ++x) {
        for (int y = 0; y < yRow; ++y) {
            listed.push_back({At(x, y)});
            free.emplace_back(x, y);
        }
    }
    // The columns come from ChessDates, so it must already have at least xCol of them, or the
    // writes below would run past the end.
    std::vector<std::vector<hx::Handle<ChessC>>> grid(
        ChessDates.size(), std::vector<hx::Handle<ChessC>>(static_cast<std::size_t>(yRow)));
    for (Listed& l : listed) {
        // Both lists start with xCol * yRow entries and lose one per step, so the draw never meets
        // an empty list. On a 9 by 9 board the first draw picks among 81 cells and the last has a
        // single one left. Erasing the drawn cell keeps two pieces from landing in the same place.
        const int k = hx::Random::range(0, static_cast<int>(free.size()));
        const auto [nx, ny] = free[static_cast<std::size_t>(k)];
        free.erase(free.begin() + k);
        if (ChessC* piece = l.piece.get()) {
            piece->ToNewPos(nx, ny);
            piece->TempStop = true;
        }
        // An empty handle is stored as well, so gaps are shuffled along with the pieces.
        grid[static_cast<std::size_t>(nx)][static_cast<std::size_t>(ny)] = l.piece;
    }
    // Installed before the wait, so that the grid agrees with the positions already given to the
    // pieces while they are held.
    ChessDates = std::move(grid);
    co_await hx::seconds(2.0f);
    for (Listed& l : listed) {
        if (ChessC* piece = l.piece.get()) {
            piece->TempStop = false;
        }
    }
    startTask(IsEndTurnWithChess(true));
}

// The predicate never receives null, as cells without a piece are skipped. The result holds raw
// pointers, so use it at once and do not keep it across a wait.
template <class Pred> std::vector<ChessC*> GameManager::Candidates(Pred pred) const {
    std::vector<ChessC*> out;
    for (int x = 0; x < xCol; ++x) {
        for (int y = 0; y < yRow; ++y) {
            ChessC* p = At(x, y);
            if (p && pred(*p)) {
                out.push_back(p);
            }
        }
    }
    return out;
}

// The list is taken by value because it shrinks with each pick, which keeps a piece from being
// drawn twice. With 3 candidates and a number of 5 it draws from 3, then 2, then 1, and returns
// true.
template <class Act> bool GameManager::PickEach(std::vector<ChessC*> candidates, int number, Act act) {
    const int n = std::min(number, static_cast<int>(candidates.size()));
    for (int i = 0; i < n; ++i) {
        const int k = hx::Random::range(0, static_cast<int>(candidates.size()));
        ChessC* picked = candidates[static_cast<std::size_t>(k)];
        candidates.erase(candidates.begin() + k);
        act(*picked);
    }
    return n > 0;
}

namespace {

bool coloured(const ChessC& p) {
    return static_cast<bool>(p.colourC);
}

// Also false when the piece has no clearC, which is why the operations that filter with it use
// p.clearC without another check.
bool clearableFree(const ChessC& p) {
    return p.clearC && !p.clearC->isClearing;
}

// A piece without colourC reports Choose, which would pass a "not this colour" test; callers
// therefore check coloured() too.
Colour colourOf(const ChessC& p) {
    return p.colourC ? p.colourC->thisColour : Colour::Choose;
}

} // namespace

// Pieces that already have the requested colour are left out, so they do not use up any of Number.
void GameManager::ChessAdd(int Number, ColourType colour) {
    const auto candidates = Candidates([&](const ChessC& p) {
        return p.Type == ChessType::Normal && coloured(p) && isElement(colourOf(p)) &&
               (colour == Colour::Choose || colourOf(p) != colour);
    });
    // With `Choose` each piece draws its colour right after it is drawn itself; a draw of its own
    // colour changes and counts nothing.
    const bool any = PickEach(candidates, Number, [&](ChessC& p) {
        const Colour to = colour == Colour::Choose ? randomElement() : colour;
        if (p.transC) {
            p.transC->ChessAdd(to, true);
        }
    });
    if (any) {
        startTask(AllFillLater(0.5f));
    }
}

// OldColour is compared exactly, so Choose is no wildcard there. As NewColour it makes each picked
// piece draw its own random element.
void GameManager::ChessTrans(int Number, ColourType OldColour, ColourType NewColour) {
    const auto candidates = Candidates([&](const ChessC& p) {
        return p.Type == ChessType::Normal && coloured(p) && clearableFree(p) && colourOf(p) == OldColour;
    });
    const bool any = PickEach(candidates, Number, [&](ChessC& p) {
        const Colour to = NewColour == Colour::Choose ? randomElement() : NewColour;
        if (p.transC) {
            p.transC->ChessAdd(to, false);
        }
    });
    if (any) {
        startTask(AllFillLater(0.8f));
    }
}

void GameManager::ClearColorChess(int Number, ColourType colour) {
    EmptyColourPieces(Number, colour, true);
}

void GameManager::DeletaColorChess(int Number, ColourType colour) {
    EmptyColourPieces(Number, colour, false);
}

// The piece must have a clearC. Its cell is copied first, so that placing the placeholder does not
// depend on the piece after it was cleared or deleted.
void GameManager::EmptyPiece(ChessC& p, bool withClear) {
    const int x = p.x, y = p.y;
    if (withClear) {
        p.clearC->Clear();
    } else {
        p.clearC->Delete();
    }
    CreateChess(x, y, ChessType::Empty);
}

// Clearing (with mana and counters) and deleting (without) pick and refill the same way.
void GameManager::EmptyColourPieces(int Number, ColourType colour, bool withClear) {
    const auto candidates = Candidates([&](const ChessC& p) {
        return p.Type == ChessType::Normal && coloured(p) && clearableFree(p) && colourIs(colourOf(p), colour);
    });
    if (PickEach(candidates, Number, [&](ChessC& p) { EmptyPiece(p, withClear); })) {
        startTask(AllFillLater(0.5f));
    }
}

// Poison_Green and Hurt_Black pieces are spared whatever colour is asked. With Choose the test
// turns round: all elements are kept and only other colours can be picked.
void GameManager::DeleUnColorChess(int Number, ColourType colour) {
    const auto candidates = Candidates([&](const ChessC& p) {
        const Colour c = colourOf(p);
        return p.Type == ChessType::Normal && coloured(p) && clearableFree(p) && !colourIs(c, colour) &&
               c != Colour::Poison_Green && c != Colour::Hurt_Black;
    });
    if (PickEach(candidates, Number, [&](ChessC& p) { EmptyPiece(p, false); })) {
        startTask(AllFillLater(0.5f));
    }
}

void GameManager::ChessBoom(int Number, ColourType colour) {
    const auto candidates = Candidates([&](const ChessC& p) {
        return p.Type == ChessType::Normal && coloured(p) && clearableFree(p) && colourIs(colourOf(p), colour);
    });
    // Each keeps its cell until its own explosion clears it.
    if (PickEach(candidates, Number, [](ChessC& p) { p.clearC->Boom(); })) {
        startTask(AllFillLater(0.5f));
    }
}

// Keeps the skill from taking the board past 12 frozen pieces: with 10 frozen and Number 5, min(5,
// 12 - 10) freezes 2. No refill is started, since each frozen piece is replaced in its own cell.
void GameManager::FreezeChess(int Number) {
    const int frozen = GetChessNumber(ChessType::NoMove, Colour::Choose);
    if (frozen > 11) {
        return;
    }
    // Types other than Normal qualify too if they have an element colour. Such a piece loses its
    // type, as the replacement is a plain NoMove piece.
    const auto candidates = Candidates([&](const ChessC& p) {
        return coloured(p) && p.Type != ChessType::NoMove && isElement(colourOf(p));
    });
    PickEach(candidates, std::min(Number, 12 - frozen), [&](ChessC& p) {
        // Cell and colour are read before the piece is destroyed, because the ice that takes its
        // place has to carry both on.
        const int x = p.x, y = p.y;
        const Colour c = colourOf(p);
        hx::destroy(p.entity());
        ChessC* ice = CreateChess(x, y, ChessType::NoMove);
        if (ice && ice->colourC) {
            ice->colourC->SetColour(c);
        }
        if (ice && ice->transC) {
            if (auto* anim = ice->getComponent<hx::Animator>()) {
                anim->play(ice->transC->BeFreeze);
            }
        }
    });
}

// Takes a piece of any type that has a clearC and is not already clearing. The refill is started
// even if nothing was cleared, for instance when the cell is off the board.
void GameManager::ClearXYChess(int x, int y) {
    if (ChessC* p = At(x, y); p && clearableFree(*p)) {
        EmptyPiece(*p, true);
    }
    startTask(AllFillLater(0.5f));
}

void GameManager::DeleteXYChess(int x, int y) {
    if (ChessC* p = At(x, y); p && clearableFree(*p)) {
        EmptyPiece(*p, false);
    }
    startTask(AllFillLater(0.5f));
}

// The type of the piece is not checked: whatever stands in the cell is replaced by a Normal piece.
// The parameter Colour hides the alias of the same name, and its value is set as given, so Choose
// is not turned into a random element here.
void GameManager::BrokeFreeze(int x, int y, ColourType Colour) {
    ChessC* p = At(x, y);
    if (!p) {
        return;
    }
    hx::destroy(p->entity());
    if (ChessC* fresh = CreateChess(x, y, ChessType::Normal); fresh && fresh->colourC) {
        fresh->colourC->SetColour(Colour);
    }
}

// Choose as the type counts one colour across all types. Normal and NoMove count their own type,
// and there Choose as the colour takes in every piece, even one without a colour.
int GameManager::GetChessNumber(ChessType type, ColourType colour) const {
    if (type == ChessType::Choose && colour != Colour::Choose) {
        return static_cast<int>(
            Candidates([&](const ChessC& p) { return coloured(p) && colourOf(p) == colour; }).size());
    }
    if (type == ChessType::Normal || type == ChessType::NoMove) {
        return static_cast<int>(Candidates([&](const ChessC& p) {
                                    return p.Type == type && (colour == Colour::Choose ||
                                                              (coloured(p) && colourOf(p) == colour));
                                }).size());
    }
    // Reached by Choose with Choose, by Empty and by the clearing types, none of which are
    // counted.
    return 0;
}

// Poison_Green and Hurt_Black pieces count here, so the number can be higher than what
// DeleUnColorChess would find to delete.
int GameManager::GetOtherChessNumber(ColourType colour) const {
    return static_cast<int>(Candidates([&](const ChessC& p) {
                                return p.Type == ChessType::Normal && coloured(p) && colourOf(p) != colour;
                            }).size());
}

// Counts coloured pieces of every type but NoMove, without the element test that FreezeChess
// applies to its candidates.
int GameManager::GetOtherFreeze() const {
    return static_cast<int>(
        Candidates([&](const ChessC& p) { return coloured(p) && p.Type != ChessType::NoMove; }).size());
}
