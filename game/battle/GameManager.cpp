/*
 * Runs the match-three board: a grid ChessDates[x][y], row 0 at the top, that is filled, searched
 * for runs, cleared and refilled until it is still. A swap enters through JiaoHuanChess and
 * ExChange, which clears the first runs and starts AllFill; that task alternates Fill and
 * ClearAll, then ChessReset brings the child entities back in line with the grid. A cleared cell
 * holds an Empty placeholder, not null, because Fill looks for placeholders. Clears are reported
 * to GameFightC, and the end of a turn passes through the board before the state machine changes
 * state.
 */
#include "game/battle/GameManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessClear.h"
#include "game/battle/ChessColour.h"
#include "game/battle/ChessMoveC.h"
#include "game/battle/ChessPsC.h"
#include "game/battle/ChessTranslation.h"
#include "game/battle/DeckC.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"

#include <array>

hx::Handle<GameManager> GameManager::instance_;

namespace {

using Colour = TableEnums::ChessColourType;

// Per mille thresholds of Light .. Dark by terrain; at or above the last comes a sword.
constexpr std::array<std::array<int, 6>, 9> kThresholds = {{
    {140, 325, 530, 665, 790, 900}, // Sea
    {110, 275, 450, 595, 780, 920}, // Forest
    {110, 285, 410, 585, 780, 890}, // Earth
    {140, 315, 440, 625, 800, 900}, // Dust
    {120, 295, 470, 615, 780, 890}, // Grass
    {120, 295, 490, 615, 780, 900}, // Snowland
    {90, 255, 420, 585, 750, 900},  // Zork
    {110, 275, 460, 615, 780, 910}, // Swamp
    {120, 285, 450, 615, 780, 900}, // any other
}};

// The environment is reached through the running fight, so it is null whenever there is no fight,
// and callers must test it.
EnvironmentStates* environment() {
    GameFightC* fight = GameFightC::Ins();
    return fight ? fight->EnvironmentStates.get() : nullptr;
}

} // namespace

GameManager* GameManager::Instance() {
    return instance_.get();
}

void GameManager::awake() {
    hx::setStaticInstance(instance_, this);
    hx::Random::initState(hx::Random::range(0, 99999999));
}

// The static handle is dropped only if it still names this board, so a board that registered
// itself in the meantime stays reachable.
void GameManager::onDestroy() {
    if (instance_.get() == this) {
        instance_.reset();
    }
}

// The order matters: the prefabs are put into AllChess, the dictionary is built from it, the grid
// is sized, and only then can CreateChess find a template and a cell.
void GameManager::start() {
    if (EnvironmentStates* env = environment()) {
        if (AllChess.size() > 0) {
            AllChess[0] = Chess{ChessType::Normal, env->ChessPrefab};
        }
        if (AllChess.size() > 2) {
            AllChess[2] = Chess{ChessType::NoMove, env->ChessFezze};
        }
    }
    ChessDictionary.clear();
    // When a kind is listed twice, the first entry wins.
    for (const Chess& c : AllChess) {
        if (!ChessDictionary.contains(c.Type)) {
            ChessDictionary.insert_or_assign(c.Type, c.chessprefab);
        }
    }
    const hx::Vec3 scale = transform().localScale();
    for (int x = 0; x < xCol; ++x) {
        for (int y = 0; y < yRow; ++y) {
            if (DiGezi) {
                hx::Entity* tile = hx::instantiate(*DiGezi, PosFix(x, y), {}, entity());
                tile->transform().setLocalScale(scale);
            }
        }
    }
    // Negative sizes are raised to 0 before the cast, which would otherwise ask for an enormous
    // grid.
    ChessDates.assign(static_cast<std::size_t>(std::max(xCol, 0)),
                      std::vector<hx::Handle<ChessC>>(static_cast<std::size_t>(std::max(yRow, 0))));
    const Globle* g = Globle::Ins();
    const bool teachDone = !g || g->UnBlockTeach[0] != 0;
    const EnvironmentStates* env = environment();
    for (int x = 0; x < xCol; ++x) {
        for (int y = 0; y < yRow; ++y) {
            ChessC* piece = CreateChess(x, y, ChessType::Normal);
            Colour c = Colour::Light_Yellow;
            // The teaching layout is used only while the first teaching flag is 0, and only for
            // cells inside 9 by 9; other cells get a random colour. The layout is indexed by row
            // and then column, the reverse of ChessDates.
            if (teachDone || !env || x >= 9 || y >= 9) {
                c = FieldEffect(false);
            } else {
                c = env->TeachFightChess[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            }
            if (piece && piece->colourC) {
                piece->colourC->SetColour(c);
            }
        }
    }
    // The random colours are not checked for runs, so the opening board may hold some; this task
    // clears them and refills.
    startTask(AllFill());
}

void GameManager::update() {
    // Both desktop and touch drop the pointer's pieces when the press ends, so a later touch can never
    // swap a piece the player did not press.
    bool released = hx::Input::getMouseButtonUp(0);
    for (int i = 0; i < hx::Input::touchCount(); ++i) {
        const hx::TouchPhase phase = hx::Input::getTouch(i).phase;
        released = released || phase == hx::TouchPhase::Ended || phase == hx::TouchPhase::Canceled;
    }
    if (released) {
        ClearChoiceChess();
    }
    const Globle* g = Globle::Ins();
    if (g && g->IsTest) {
        DebugKeys();
    }
}

// g is used here without a test because update calls this only after finding Globle.
void GameManager::DebugKeys() {
    const Globle* g = Globle::Ins();
    if (hx::Input::getKeyDown(hx::Key::D)) {
        const ChessC* piece = At(g->test01, g->test02);
        if (piece && piece->colourC) {
            hx::Log::info("board (%d, %d): %s", g->test01, g->test02,
                          std::string(hx::enumName(piece->colourC->thisColour).value_or("?")).c_str());
        } else {
            hx::Log::info("board (%d, %d): no coloured piece", g->test01, g->test02);
        }
    }
    if (hx::Input::getKeyDown(hx::Key::S)) {
        ChessReset();
    }
}

// With 8 columns, 8 rows and scale 1, column 0 lies 4 to the left of the board's position and
// column 7 lies 3 to the right; row 0 lies 4 above and row 7 lies 3 below. Cells outside the grid
// work too: row -1 gives 5 above, where Fill places new pieces.
hx::Vec3 GameManager::PosFix(int x, int y) const {
    const hx::Vec3 b = transform().position();
    const hx::Vec3 s = transform().localScale();
    return {b.x - (static_cast<float>(xCol) * 0.5f - static_cast<float>(x)) * s.x,
            b.y + (static_cast<float>(yRow) * 0.5f - static_cast<float>(y)) * s.y, 0};
}

// Any coordinates are accepted, and null is returned outside the grid, so callers can probe
// neighbours without checking the edges first.
ChessC* GameManager::At(int x, int y) const {
    if (x < 0 || y < 0 || static_cast<std::size_t>(x) >= ChessDates.size() ||
        static_cast<std::size_t>(y) >= ChessDates[static_cast<std::size_t>(x)].size()) {
        return nullptr;
    }
    return ChessDates[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}

// The new piece takes over the grid cell, but the entity that stood there is not destroyed. The
// caller must do that, or leave it to ChessReset, which removes pieces the grid no longer names.
// On failure the cell keeps what it had and null is returned.
ChessC* GameManager::CreateChess(int x, int y, ChessType type) {
    const std::shared_ptr<hx::Template>* tpl = ChessDictionary.find(type);
    if (!tpl || !*tpl || x < 0 || y < 0 || x >= xCol || y >= yRow ||
        static_cast<std::size_t>(x) >= ChessDates.size()) {
        hx::Log::error("GameManager: cannot create a piece of kind %d in (%d, %d)", static_cast<int>(type), x,
                       y);
        return nullptr;
    }
    hx::Entity* e = hx::instantiate(**tpl, PosFix(x, y), {}, entity());
    e->transform().setLocalScale(transform().localScale());
    ChessC* piece = e->getComponent<ChessC>();
    if (!piece) {
        hx::Log::error("GameManager: the template of kind %d has no ChessC", static_cast<int>(type));
        hx::destroyImmediate(e);
        return nullptr;
    }
    ChessDates[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = piece;
    piece->Init(x, y, this, type);
    return piece;
}

// Draws a colour by terrain. On row 0 of the table a draw of 400 is not below 140 or 325 but is
// below 530, so the colour with value 2 is taken; a draw of 950 passes all six thresholds and
// leaves the sword. A terrain outside 0..7, or no Globle, uses the last row.
GameManager::ColourType GameManager::FieldEffect(bool IsTide) {
    const Globle* g = Globle::Ins();
    const int field = g ? static_cast<int>(g->NowField) : 8;
    const auto& t = kThresholds[static_cast<std::size_t>(field >= 0 && field <= 7 ? field : 8)];
    const int r = hx::Random::range(0, 1000);
    Colour c = Colour::Attack_Sword;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (r < t[i]) {
            c = static_cast<Colour>(i);
            break;
        }
    }
    if (!IsTide) {
        return c;
    }
    if (const EnvironmentStates* env = environment()) {
        // Only the first state with a type in 1..7 gets a chance, since the loop ends after its
        // roll whether or not it succeeds. At about 30 percent it replaces the drawn colour with
        // the one valued type minus 1, so type 3 gives colour 2.
        for (const StatesDate::State& s : env->states) {
            if (s.type >= 1 && s.type <= 7) {
                if (hx::Random::value() <= 0.3f) {
                    c = static_cast<Colour>(s.type - 1);
                }
                break;
            }
        }
    }
    return c;
}

// Neighbours share a side: (2,3) and (2,4) are close, while (2,3) and (3,4) are not. A null piece
// is close to nothing, which lets JiaoHuanChess pass its two handles without testing them.
bool GameManager::IsClose(const ChessC* a, const ChessC* b) const {
    if (!a || !b) {
        return false;
    }
    return (a->x == b->x && std::abs(a->y - b->y) == 1) || (a->y == b->y && std::abs(a->x - b->x) == 1);
}

void GameManager::PrushThis(ChessC* piece) {
    PrushChess = piece;
}

void GameManager::EnterThis(ChessC* piece) {
    EnterChess = piece;
}

bool GameManager::IsFirstChessChoice() const {
    return !PrushChess;
}

void GameManager::ClearChoiceChess() {
    PrushChess.reset();
    EnterChess.reset();
}

// A swap needs the fight's permission flag and one of two states, FightStart or OurTurn; in any
// other state the request is dropped without a message.
void GameManager::JiaoHuanChess() {
    const GameFightC* fight = GameFightC::Ins();
    const FSM* fsm = fight ? fight->FSM.get() : nullptr;
    if (!fight || !fsm || !fsm->currenState || !fight->ChessCanTrans) {
        return;
    }
    const StateType now = fsm->CurrentType();
    if (now != StateType::FightStart && now != StateType::OurTurn) {
        return;
    }
    if (IsClose(PrushChess.get(), EnterChess.get())) {
        ExChange(PrushChess.get(), EnterChess.get());
    }
}

void GameManager::ExChange(ChessC* a, ChessC* b) {
    // A piece that left the grid (cleared, still playing its clip where the pointer can reach it) must
    // not be swapped back in: it is destroyed when its clip ends and would leave its cell empty.
    auto onBoard = [this](const ChessC* p) { return p && At(p->x, p->y) == p; };
    if (!onBoard(a) || !onBoard(b) || !a->CanMove() || !b->CanMove()) {
        return;
    }
    const int ax = a->x, ay = a->y, bx = b->x, by = b->y;
    auto& cellA = ChessDates[static_cast<std::size_t>(ax)][static_cast<std::size_t>(ay)];
    auto& cellB = ChessDates[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)];
    // The grid is swapped first so that MathChess sees the board as it would be after the move. If
    // neither piece makes a run, both cells are put back below.
    cellA = b;
    cellB = a;
    const bool aMatches = !MathChess(a, bx, by).empty();
    // The second piece is tested only when the first makes no run, so one swap plays one combo.
    // ClearAll still scans the whole board and finds the runs of both.
    const bool bMatches = !aMatches && !MathChess(b, ax, ay).empty();
    if (aMatches || bMatches) {
        ChessC* combo = aMatches ? a : b;
        // Colour and position are read before ClearAll, which may clear this very piece.
        const Colour colour = combo->colourC ? combo->colourC->thisColour : Colour::Choose;
        const hx::Vec3 position = combo->transform().position();
        // Both moves come before ClearAll because it addresses the cells of a run by the pieces'
        // own x and y.
        a->moveC->ChessMove(bx, by, filltime);
        b->moveC->ChessMove(ax, ay, filltime);
        ClearAll();
        startTask(AllFill());
        startTask(ComboAni(colour, position));
        return;
    }
    a->moveC->ChessHalfMove(bx, by, filltime);
    cellA = a;
    cellB = b;
}

// Returns the run through (X, Y) with the given piece first, or an empty list when fewer than
// three match. A row is tried before a column, and a column counts only if the row falls short.
// One crossing branch may be added: three in a row with two more above one of them give five.
std::vector<ChessC*> GameManager::MathChess(ChessC* piece, int X, int Y) const {
    if (!piece || !piece->CanColour()) {
        return {};
    }
    const Colour c = piece->colourC->thisColour;
    auto matches = [&](int x, int y) {
        const ChessC* q = At(x, y);
        return q && q->colourC && q->colourC->thisColour == c;
    };
    // A run keeps each piece with the cell it was found in: a piece's own x, y may still name the cell
    // it is leaving during a swap. P comes first, assumed at (X, Y).
    struct Found {
        ChessC* piece;
        int x, y;
    };
    // Cells from (x, y) in one direction, nearest first, while they match; (X, Y) itself is never read.
    auto walk = [&](int x, int y, int dx, int dy, std::vector<Found>& out) {
        for (int cx = x + dx, cy = y + dy; matches(cx, cy) && !(cx == X && cy == Y); cx += dx, cy += dy) {
            out.push_back({At(cx, cy), cx, cy});
        }
    };
    auto withBranch = [&](std::vector<Found> run, int dx, int dy) {
        for (std::size_t i = 0; i < run.size(); ++i) {
            std::vector<Found> branch;
            walk(run[i].x, run[i].y, -dx, -dy, branch);
            walk(run[i].x, run[i].y, dx, dy, branch);
            // The crossing piece is not in the branch, so two more make a line of three. The break
            // keeps it to one branch and stops the loop from walking on through the cells just
            // appended.
            if (branch.size() >= 2) {
                run.insert(run.end(), branch.begin(), branch.end());
                break;
            }
        }
        std::vector<ChessC*> out;
        for (const Found& f : run) {
            out.push_back(f.piece);
        }
        return out;
    };
    std::vector<Found> h{{piece, X, Y}};
    walk(X, Y, -1, 0, h);
    walk(X, Y, 1, 0, h);
    if (h.size() >= 3) {
        return withBranch(std::move(h), 0, 1); // up, then down
    }
    std::vector<Found> v{{piece, X, Y}};
    walk(X, Y, 0, -1, v);
    walk(X, Y, 0, 1, v);
    if (v.size() >= 3) {
        return withBranch(std::move(v), 1, 0); // left, then right
    }
    return {};
}

// ClearAll asks this before paying for a run and ClearChess asks it before removing a piece, so
// both go by the same test. A piece already clearing does not count again.
bool GameManager::WouldClear(const ChessC* piece) const {
    return piece && piece->clearC && !piece->clearC->isClearing && piece->clearC->CanClear;
}

// Scans from the top row down and returns whether at least one piece was removed. ClearChess
// changes the grid at once, so the rest of the scan meets placeholders where a cleared run stood.
bool GameManager::ClearAll() {
    bool cleared = false;
    GameFightC* fight = GameFightC::Ins();
    for (int y = 0; y < yRow; ++y) {
        for (int x = 0; x < xCol; ++x) {
            ChessC* piece = At(x, y);
            if (!piece || !piece->CanClear()) {
                continue;
            }
            const std::vector<ChessC*> run = MathChess(piece, x, y);
            if (run.empty()) {
                continue;
            }
            // A run with nothing to clear (all black) pays no quad and no attack: it stays on the board
            // and would pay again at every scan.
            bool anyClears = false;
            for (const ChessC* q : run) {
                anyClears = anyClears || WouldClear(q);
            }
            if (anyClears && fight) {
                const Colour colour = piece->colourC->thisColour;
                // A run of four or more pays a quad, and a sword run also attacks with its length:
                // five swords do both, three swords only attack.
                if (run.size() >= 4) {
                    fight->LetsQuad(colour, static_cast<int>(run.size()));
                }
                if (colour == Colour::Attack_Sword) {
                    fight->OurAttack(static_cast<int>(run.size()));
                }
            }
            // The coordinates are collected before the first clear, since ClearChess replaces
            // cells as it goes.
            std::vector<std::pair<int, int>> cells;
            for (const ChessC* q : run) {
                cells.emplace_back(q->x, q->y);
            }
            // The scanned piece stands in (x, y) already, so every cell is read from the pieces.
            for (auto [cx, cy] : cells) {
                // The call stands on the left of the || so that it runs for every cell; the other
                // way round, the first success would skip the rest of the run.
                cleared = ClearChess(cx, cy) || cleared;
            }
        }
    }
    return cleared;
}

// True means a piece was removed. Breaking the freeze of a NoMove piece returns false, so a pass
// that only thaws does not count as a clear for AllFill.
bool GameManager::ClearChess(int x, int y) {
    ChessC* piece = At(x, y);
    if (!piece) {
        return false;
    }
    if (WouldClear(piece)) {
        piece->clearC->Clear();
        // The cleared piece loses its cell right away, and the placeholder lets Fill drop
        // something in while the clip is still playing.
        CreateChess(x, y, ChessType::Empty);
        return true;
    }
    if (piece->Type == ChessType::NoMove && piece->transC) {
        piece->transC->BrokeFreeze();
    }
    return false;
}

hx::Task GameManager::ComboAni(ColourType colour, hx::Vec3 position) {
    GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        co_return;
    }
    const std::vector<int> targets = fight->LetsComBo(colour, true);
    co_await hx::seconds(0.1f);
    // The environment is fetched after the wait, as the fight may have gone in the meantime.
    const EnvironmentStates* env = environment();
    if (!env || !env->ComboPs) {
        co_return;
    }
    for (int target : targets) {
        hx::Entity* fx = hx::instantiate(*env->ComboPs, position, {});
        if (auto* ps = fx->getComponent<ChessPsC>()) {
            const bool isSkill = target >= 0 && target <= 3;
            // Targets 0..3 are passed on unchanged with isSkill true. Higher ones are shifted down
            // by 4, so 6 becomes 2 with isSkill false.
            ps->IntoDate(isSkill ? target : target - 4, isSkill, colour, true);
        }
    }
}

bool GameManager::CanMoveAt(int x, int y) const {
    const ChessC* p = At(x, y);
    return p && p->CanMove();
}

// A null cell or one outside the grid is not empty in this sense; only a placeholder is.
bool GameManager::IsEmptyAt(int x, int y) const {
    const ChessC* p = At(x, y);
    return p && p->Type == ChessType::Empty;
}

// A diagonal slide into (side, row + 1) is allowed when that cell is a hole and the first piece above
// it in its column (placeholders skipped) is one that cannot move: nothing else will ever fill it.
bool GameManager::DiagonalQualifies(int side, int row) const {
    if (side < 0 || side >= xCol || !IsEmptyAt(side, row + 1)) {
        return false;
    }
    for (int r = row; r >= 0; --r) {
        if (!IsEmptyAt(side, r)) {
            return !CanMoveAt(side, r);
        }
    }
    // With nothing but placeholders up to the top, new pieces will arrive from above, so no slide
    // is needed.
    return false;
}

// Makes one step of falling and returns whether something moved. Rows are taken from the bottom
// up, so a piece moved down is not visited again in the same pass, and the hole it leaves is ready
// for the row above: a whole column sinks by one cell per call.
bool GameManager::Fill() {
    bool moved = false;
    for (int i = yRow - 2; i >= 0; --i) {
        for (int x = 0; x < xCol; ++x) {
            ChessC* p = At(x, i);
            ChessC* below = At(x, i + 1);
            if (!p || !below) {
                continue;
            }
            const bool belowEmpty = below->Type == ChessType::Empty;
            if (p->CanMove() && belowEmpty) {
                hx::destroy(below->entity());
                p->moveC->ChessMove(x, i + 1, filltime);
                ChessDates[static_cast<std::size_t>(x)][static_cast<std::size_t>(i + 1)] = p;
                CreateChess(x, i, ChessType::Empty);
                moved = true;
            } else if (p->CanMove()) {
                // The left side is tried before the right, and the break allows one slide per
                // piece.
                for (int side : {x - 1, x + 1}) {
                    if (DiagonalQualifies(side, i)) {
                        // The placeholder left in the side cell is an orphan now, for ChessReset.
                        p->moveC->ChessMove(side, i + 1, filltime);
                        ChessDates[static_cast<std::size_t>(side)][static_cast<std::size_t>(i + 1)] = p;
                        CreateChess(x, i, ChessType::Empty);
                        moved = true;
                        break;
                    }
                }
            } else if (belowEmpty) {
                hx::destroy(below->entity());
                // The piece above the hole cannot move, so the nearest movable one higher up drops
                // past it. With row 4 stuck and row 3 movable, the hole in row 5 is filled from
                // row 3 in one step.
                int b = i;
                while (b >= 0 && !CanMoveAt(x, b)) {
                    --b;
                }
                if (b >= 0) {
                    ChessC* falling = At(x, b);
                    falling->moveC->ChessMove(x, i + 1, filltime);
                    ChessDates[static_cast<std::size_t>(x)][static_cast<std::size_t>(i + 1)] = falling;
                    CreateChess(x, b, ChessType::Empty);
                    moved = true;
                } else if (ChessC* fresh = CreateChess(x, i + 1, ChessType::Normal)) {
                    // Nothing above can fall through: the hole gets a piece in place, without a fall.
                    if (fresh->colourC) {
                        // moved stays as it was here, so a pass that only fills in place returns
                        // false and AllFill goes on to ClearAll.
                        fresh->colourC->SetColour(FieldEffect(true));
                    }
                }
            }
        }
    }
    const std::shared_ptr<hx::Template>* normal = ChessDictionary.find(ChessType::Normal);
    for (int x = 0; x < xCol && normal && *normal; ++x) {
        ChessC* top = At(x, 0);
        if (!top || top->Type != ChessType::Empty) {
            continue;
        }
        hx::destroy(top->entity());
        // New pieces are built here and not by CreateChess, which refuses row -1. They start one
        // row above the board and move to row 0, though their grid cell is taken at once.
        hx::Entity* e = hx::instantiate(**normal, PosFix(x, -1), {}, entity());
        e->transform().setLocalScale(transform().localScale());
        ChessC* piece = e->getComponent<ChessC>();
        if (!piece) {
            continue;
        }
        ChessDates[static_cast<std::size_t>(x)][0] = piece;
        piece->Init(x, -1, this, ChessType::Normal);
        if (piece->moveC) {
            piece->moveC->ChessMove(x, 0, filltime);
        }
        if (piece->colourC) {
            piece->colourC->SetColour(FieldEffect(true));
        }
        moved = true;
    }
    return moved;
}

// Clearing is tried only when nothing falls any more, and the loop ends when neither does
// anything, so runs are judged on a settled board. AllfillRefreshSwich is false from the start
// until the last Fill is done.
hx::Task GameManager::AllFill() {
    AllfillRefreshSwich = false;
    co_await hx::seconds(filltime);
    while (true) {
        if (Fill()) {
            co_await hx::seconds(filltime);
        } else if (ClearAll()) {
            co_await hx::seconds(filltime);
        } else {
            break;
        }
    }
    Fill();
    AllfillRefreshSwich = true;
    ChessReset();
}

hx::Task GameManager::AllFillLater(float time) {
    co_await hx::seconds(time);
    // The fill runs as its own task and is not awaited, so ChessReset does not wait for the board
    // to settle.
    startTask(AllFill());
    ChessReset();
}

// Makes the child entities agree with the grid. A piece whose cell names another piece is
// destroyed, which removes the placeholders left by diagonal slides; a movable one is sent to its
// own cell again. Children without ChessC, such as the tiles, are left alone.
void GameManager::ChessReset() {
    std::vector<ChessC*> pieces;
    for (std::size_t i = 0; i < entity()->childCount(); ++i) {
        hx::Entity* child = entity()->child(i);
        if (child && !child->destroyPending()) {
            if (ChessC* piece = child->getComponent<ChessC>()) {
                pieces.push_back(piece);
            }
        }
    }
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        ChessC* piece = *it;
        if (At(piece->x, piece->y) != piece) {
            hx::destroy(piece->entity());
        } else if (piece->CanMove()) {
            piece->moveC->ChessMove(piece->x, piece->y, 0.1f);
        }
    }
    for (int x = 0; x < xCol; ++x) {
        for (int y = 0; y < yRow; ++y) {
            const ChessC* piece = At(x, y);
            // Destruction is deferred, so a cell may still name a piece that is about to go. Such
            // a cell gets a placeholder, because Fill skips null cells and would leave it open.
            if (!piece || piece->entity()->destroyPending()) {
                CreateChess(x, y, ChessType::Empty);
            }
        }
    }
}

bool GameManager::IsNoEmpty() const {
    for (int x = 0; x < xCol; ++x) {
        for (int y = 0; y < yRow; ++y) {
            if (IsEmptyAt(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Shows the banner, starts a fill, steps the board, then hands over the turn. The banner's
// argument says whether the enemy comes next, which is the same as our turn ending.
hx::Task GameManager::IsEndTurnWithChess(bool IsOurTurnEnd) {
    if (GameFightC* fight = GameFightC::Ins()) {
        startTask(fight->TrunChangeAni(IsOurTurnEnd));
    }
    startTask(AllFill());
    // ClearAll is asked first, and Fill runs only when nothing was cleared. A clear therefore ends
    // the loop just as a still board does, and further falling is left to the AllFill started
    // above.
    while (!ClearAll() && Fill()) {
        co_await hx::seconds(filltime);
    }
    TurnChange(IsOurTurnEnd);
}

// At the end of our turn the state machine is moved to EnemyTurn before ColdReduce runs, and
// ColdReduce runs even without a state machine. The other direction only changes the state.
// RefreshSwich is set in both cases.
void GameManager::TurnChange(bool IsOurTurnEnd) {
    GameFightC* fight = GameFightC::Ins();
    FSM* fsm = fight ? fight->FSM.get() : nullptr;
    if (IsOurTurnEnd) {
        if (fsm) {
            fsm->TransitionState(StateType::EnemyTurn);
        }
        ColdReduce(1);
    } else if (fsm) {
        fsm->TransitionState(StateType::OurTurn);
    }
    RefreshSwich = true;
}
