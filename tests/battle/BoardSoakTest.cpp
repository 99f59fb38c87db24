// A long random game on the 9 x 9 board: pressed-and-dragged swaps through the real pointer path and
// now and then the refresh button, half followed by the settle, after which the whole board is
// checked. HEXMARCH_SOAK_SEED overrides the seed (the scene's and the player's) for local runs.

#include "BoardFixture.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "game/battle/ChessMoveC.h"
#include "game/battle/RefreshButtonC.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

namespace battletest {
namespace {

constexpr unsigned kSeed = 5; // without the in-cell check of ExChange this seed left a hole at move 63
constexpr int kMoves = 120;
constexpr int kRefreshEvery = 25;      // moves between two presses of the refresh button
constexpr int kSettleFrames = 60 * 20; // a settle after a shuffle takes about 4 s

unsigned SoakSeed() {
    const char* s = std::getenv("HEXMARCH_SOAK_SEED");
    return s && *s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : kSeed;
}

struct Swap {
    ChessC* a = nullptr;
    ChessC* b = nullptr;
};

class BoardSoak : public BoardFixture {
protected:
    const unsigned seed = SoakSeed();
    std::mt19937 player{seed}; // the player's choices; the game keeps its own draws
    int move = 0;

    void SetUp() override {
        SampleScene::TestRun run;
        run.seed = static_cast<int>(seed % 100000000u);
        // The board alone: no enemy acts, no hand is dealt, and the fight never ends under it.
        run.enemies.clear();
        run.deck.clear();
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [run](hx::Scene&) { SampleScene::Build(run); });
        t.openScene(SampleScene::kName);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(t.runUntil([&] { return Settled(); }, kSettleFrames)) << Describe("first fill");
    }

    std::string Describe(const std::string& what) const {
        std::ostringstream out;
        out << what << " (seed " << seed << ", move " << move << ", state "
            << hx::enumName(GameFightC::Ins()->FSM->CurrentType()).value_or("?") << ")\n";
        for (const std::string& row : Rows()) {
            out << "  " << row << "\n";
        }
        return out.str();
    }

    std::vector<ChessC*> PiecesUnderBoard() const {
        std::vector<ChessC*> out;
        for (std::size_t i = 0; i < gm->entity()->childCount(); ++i) {
            hx::Entity* child = gm->entity()->child(i);
            if (child && !child->destroyPending()) {
                if (ChessC* p = child->getComponent<ChessC>()) {
                    out.push_back(p);
                }
            }
        }
        return out;
    }

    // The board's own idle state: no refill running, no hole, no piece moving or clearing.
    bool Settled() const {
        if (!gm->started() || !gm->AllfillRefreshSwich || !gm->IsNoEmpty()) {
            return false;
        }
        for (const ChessC* p : PiecesUnderBoard()) {
            if ((p->moveC && (p->moveC->move_Corountine || p->moveC->half_move_Cor)) ||
                p->tonewPos_Corountine || p->TempStop || (p->clearC && p->clearC->isClearing)) {
                return false;
            }
        }
        return true;
    }

    // The turn is the player's and a move may start.
    bool MoveOver() const { return Accepts() && GameFightC::Ins()->ChessCanTrans; }

    bool Accepts() const { return State() == StateType::FightStart || State() == StateType::OurTurn; }
    StateType State() const { return GameFightC::Ins()->FSM->CurrentType(); }

    hx::Vec2 Pixel(hx::Vec3 world) const {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Whether swapping the two makes a run, read with the cells exchanged as the swap itself does.
    bool WouldMatch(ChessC* a, ChessC* b) {
        auto& cellA = gm->ChessDates[static_cast<std::size_t>(a->x)][static_cast<std::size_t>(a->y)];
        auto& cellB = gm->ChessDates[static_cast<std::size_t>(b->x)][static_cast<std::size_t>(b->y)];
        std::swap(cellA, cellB);
        const bool runs = !gm->MathChess(a, b->x, b->y).empty() || !gm->MathChess(b, a->x, a->y).empty();
        std::swap(cellA, cellB);
        return runs;
    }

    bool AnyGoodMove() {
        std::vector<Swap> matching;
        PickSwap(&matching);
        return !matching.empty();
    }

    Swap PickSwap(std::vector<Swap>* good = nullptr) {
        std::vector<Swap> all, matching;
        for (int x = 0; x < gm->xCol; ++x) {
            for (int y = 0; y < gm->yRow; ++y) {
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    ChessC* a = gm->At(x, y);
                    ChessC* b = gm->At(x + dx, y + dy);
                    if (!a || !b || !a->CanMove() || !b->CanMove()) {
                        continue;
                    }
                    // Either piece may be the pressed one.
                    Swap s = player() % 2 ? Swap{a, b} : Swap{b, a};
                    all.push_back(s);
                    if (WouldMatch(s.a, s.b)) {
                        matching.push_back(s);
                    }
                }
            }
        }
        if (good) {
            *good = matching;
        }
        // Half the moves are a player's good move, the rest any drag at all.
        const std::vector<Swap>& from = (player() % 2 && !matching.empty()) ? matching : all;
        return from.empty() ? Swap{} : from[player() % from.size()];
    }

    // Press on one piece, drag onto the other, let go, as the mouse does.
    void Drag(const ChessC* a, const ChessC* b) {
        const hx::Vec2 from = Pixel(a->transform().position());
        const hx::Vec2 to = Pixel(b->transform().position());
        t.moveMouse(from.x, from.y);
        t.step();
        t.input().pressMouse(hx::MouseButton::Left);
        t.step();
        t.moveMouse(to.x, to.y);
        t.step();
        t.input().releaseMouse(hx::MouseButton::Left);
        t.moveMouse(4, 4); // off the board, so no tip counts meanwhile
        t.step();
    }

    // The refresh button ends the move: the enemy turn runs and the player's turn starts again.
    void PressRefresh() {
        auto* button = t.findComponent<RefreshButtonC>();
        ASSERT_NE(button, nullptr);
        const int round = Fight().RoundNumber;
        const hx::Vec2 at = Pixel(button->transform().position());
        t.click(at.x, at.y);
        t.step();
        ASSERT_TRUE(!Fight().ChessCanTrans || Fight().RoundNumber > round)
            << Describe("the refresh button took no press");
        ASSERT_TRUE(t.runUntil(
            [&] { return Fight().RoundNumber > round && State() == StateType::OurTurn && Settled(); },
            kSettleFrames))
            << Describe("the turn never came back after the refresh");
        EXPECT_EQ(Fight().RoundNumber, round + 1) << Describe("one refresh, one enemy turn");
        CheckGrid();
    }

    static bool Clearable(const ChessC* p) { return p && p->clearC && p->clearC->CanClear; }

    // A run of three or more of one colour that holds a piece that would clear.
    bool StandingRun(int x, int y, int dx, int dy) const {
        const ChessC* first = gm->At(x, y);
        if (!first || !first->colourC) {
            return false;
        }
        bool clears = false;
        for (int i = 0; i < 3; ++i) {
            const ChessC* p = gm->At(x + i * dx, y + i * dy);
            if (!p || !p->colourC || p->colourC->thisColour != first->colourC->thisColour) {
                return false;
            }
            clears = clears || Clearable(p);
        }
        return clears;
    }

    // The grid after a settle: whole, each piece in its cell, no leaks, no run left standing.
    void CheckGrid() {
        SCOPED_TRACE(Describe("after the settle"));
        std::set<const ChessC*> seen;
        for (int x = 0; x < gm->xCol; ++x) {
            for (int y = 0; y < gm->yRow; ++y) {
                const ChessC* p = gm->At(x, y);
                ASSERT_NE(p, nullptr) << "no piece in (" << x << ", " << y << ")";
                ASSERT_FALSE(p->entity()->destroyPending()) << "(" << x << ", " << y << ") is going";
                EXPECT_NE(p->Type, Kind::Empty) << "hole in (" << x << ", " << y << ")";
                EXPECT_EQ(p->x, x) << "piece of (" << x << ", " << y << ")";
                EXPECT_EQ(p->y, y) << "piece of (" << x << ", " << y << ")";
                const hx::Vec3 at = p->transform().position(), want = gm->PosFix(x, y);
                EXPECT_LT(std::abs(at.x - want.x) + std::abs(at.y - want.y), 1e-3f)
                    << "piece of (" << x << ", " << y << ") stands at " << at.x << ", " << at.y;
                EXPECT_TRUE(seen.insert(p).second) << "(" << x << ", " << y << ") holds a piece twice";
                EXPECT_FALSE(StandingRun(x, y, 1, 0)) << "row run from (" << x << ", " << y << ")";
                EXPECT_FALSE(StandingRun(x, y, 0, 1)) << "column run from (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(PiecesUnderBoard().size(), static_cast<std::size_t>(gm->xCol * gm->yRow))
            << "pieces under the board";
    }

    // And the turn takes the next move.
    void CheckBoard() {
        CheckGrid();
        SCOPED_TRACE(Describe("after the settle"));
        EXPECT_TRUE(Accepts()) << "the state takes no move";
        EXPECT_TRUE(Fight().ChessCanTrans) << "the pieces are locked";
        EXPECT_TRUE(gm->IsFirstChessChoice()) << "a pressed piece was kept";
    }
};

// A swap that makes a run ends the move: its combo chain hands the turn to the enemies, and the board is
// checked once the turn has come back and the board has settled; the refresh button passes the turn too
// (see PressRefresh). After half the drags the next comes before the board has settled, as an impatient
// player's does (a drag while the move is ending is refused).
TEST_F(BoardSoak, RandomPlayKeepsTheBoardWhole) {
    ASSERT_EQ(gm->xCol * gm->yRow, 81);
    CheckBoard();
    int swapsWithRun = 0;
    for (move = 1; move <= kMoves; ++move) {
        // A player stuck on a board without a good move presses the button too.
        const bool settled = Settled();
        if (settled && (move % kRefreshEvery == 0 || !AnyGoodMove())) {
            PressRefresh();
        } else {
            const Swap s = PickSwap();
            ASSERT_NE(s.a, nullptr) << Describe("no movable neighbours");
            const ChessC* wasAtA = s.a;
            const int ax = s.a->x, ay = s.a->y;
            Drag(s.a, s.b);
            swapsWithRun += gm->At(ax, ay) != wasAtA ? 1 : 0;
            // Now and then the player drags again before the refill is over.
            if (player() % 2 == 0) {
                t.step(static_cast<int>(player() % 12));
                continue;
            }
            ASSERT_TRUE(t.runUntil([&] { return Settled() && MoveOver(); }, kSettleFrames))
                << Describe("never settled");
        }
        if (HasFatalFailure()) {
            return;
        }
        CheckBoard();
        if (HasFailure()) {
            return;
        }
    }
    ASSERT_TRUE(t.runUntil([&] { return Settled() && MoveOver(); }, kSettleFrames)) << Describe("never settled");
    CheckBoard();
    // The play exercised the clears, not just swaps back.
    EXPECT_GT(swapsWithRun, kMoves / 4);
}

} // namespace
} // namespace battletest
