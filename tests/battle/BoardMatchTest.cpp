// The match finder and the clear scan on fixed grids.

#include "BoardFixture.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace battletest {
namespace {

struct ClearCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after; // right after one ClearAll
    bool cleared;
};

class ClearAllTable : public BoardFixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearAllTable, ClearsWhatTheScanFinds) {
    const ClearCase& c = GetParam();
    Layout(c.before);
    EXPECT_EQ(gm->ClearAll(), c.cleared);
    EXPECT_EQ(Rows(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Board, ClearAllTable,
    ::testing::Values(
        // The scan meets the top of the left arm: that arm plus its corner is the run and the bottom row
        // its branch, so five go; the right arm has lost its corner and stays.
        ClearCase{"UShape",
                  {"awawa", "wawaw", "fafaw", "fwfwa", "fffaw"},
                  {"awawa", "wawaw", ".afaw", ".wfwa", "...aw"},
                  true},
        // Only the first branch of a run joins it: the second cross arm stays.
        ClearCase{"FirstBranchOnly",
                  {"awfwa", "fffaw", "wafwa", "awfff", "wafwa"},
                  {"aw.wa", "...aw", "wa.wa", "aw.ff", "wa.wa"},
                  true},
        // Vertical only when there is no horizontal run through the piece.
        ClearCase{"VerticalRun",
                  {"fawaw", "fwawa", "fawaw", "wwawa", "aawaw"},
                  {".awaw", ".wawa", ".awaw", "wwawa", "aawaw"},
                  true},
        // A frozen piece in a run stays (its freeze breaks later); the others go.
        ClearCase{"FrozenInRun",
                  {"fFfaw", "wawaw", "awawa", "wawaw", "awawa"},
                  {".F.aw", "wawaw", "awawa", "wawaw", "awawa"},
                  true},
        // Black pieces are found but never cleared.
        ClearCase{"BlackRun",
                  {"bbbba", "wawaw", "awawa", "wawaw", "awawa"},
                  {"bbbba", "wawaw", "awawa", "wawaw", "awawa"},
                  false},
        // A vertical run takes the first horizontal branch of its pieces, here from its lowest one.
        ClearCase{"VerticalWithBranch",
                  {"fawaw", "fwawa", "fffww", "wawaw", "awawa"},
                  {".awaw", ".wawa", "...ww", "wawaw", "awawa"},
                  true},
        // Poison runs clear like any other (they pay no mana, see the counter test).
        ClearCase{"PoisonRun",
                  {"pppaw", "wawaw", "awawa", "wawaw", "awawa"},
                  {"...aw", "wawaw", "awawa", "wawaw", "awawa"},
                  true},
        ClearCase{"TwoOnly",
                  {"ffaww", "wawaw", "awawa", "wawaw", "awawa"},
                  {"ffaww", "wawaw", "awawa", "wawaw", "awawa"},
                  false}),
    [](const ::testing::TestParamInfo<ClearCase>& i) { return std::string(i.param.name); });

TEST_F(BoardFixture, FrozenPieceInARunThawsHalfASecondLater) {
    Layout({"fFfaw", "wawaw", "awawa", "wawaw", "awawa"});
    gm->ClearAll();
    EXPECT_EQ(gm->At(1, 0)->Type, Kind::NoMove);
    t.stepSeconds(0.6);
    ASSERT_NE(gm->At(1, 0), nullptr);
    EXPECT_EQ(gm->At(1, 0)->Type, Kind::Normal);
    EXPECT_EQ(gm->At(1, 0)->colourC->thisColour, Colour::Fire_Red);
}

TEST_F(BoardFixture, MatchFinderTakesThePieceAtTheAskedCell) {
    // Fire at (2, 0) would make a run if it stood at (1, 1): the cell itself is never read.
    Layout({"awfwa", "fafaw", "wawaw", "awawa", "wawaw"});
    const auto run = gm->MathChess(gm->At(2, 0), 1, 1);
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0], gm->At(2, 0));
    EXPECT_EQ(run[1], gm->At(0, 1));
    EXPECT_EQ(run[2], gm->At(2, 1));
    EXPECT_TRUE(gm->MathChess(gm->At(2, 0), 2, 0).empty());
}

TEST_F(BoardFixture, MatchFinderBranchesFromTheCellAPieceStandsIn) {
    // Mid-swap: the two fire pieces of (1, 0) and (2, 0) have traded cells but not yet their own x, y.
    // The run of the piece now in (2, 0) holds the other one in (1, 0), whose column gives the branch.
    Layout({"fffwa", "wfawa", "afwaw", "wawaw", "awawa"});
    ChessC* a = gm->At(1, 0);
    ChessC* b = gm->At(2, 0);
    gm->ChessDates[1][0] = b;
    gm->ChessDates[2][0] = a;
    const auto run = gm->MathChess(a, 2, 0);
    ASSERT_EQ(run.size(), 5u);
    EXPECT_EQ(run[1], b);
    EXPECT_EQ(run[3], gm->At(1, 1));
    EXPECT_EQ(run[4], gm->At(1, 2));
    gm->ChessDates[1][0] = a;
    gm->ChessDates[2][0] = b;
}

TEST_F(BoardFixture, TutorialLayoutHoldsNoRun) {
    const auto& layout = Fight().EnvironmentStates->TeachFightChess;
    for (int y = 0; y < 9; ++y) {
        int h = 1;
        for (int x = 1; x < 9; ++x) {
            h = layout[y][x] == layout[y][x - 1] ? h + 1 : 1;
            EXPECT_LT(h, 3) << "row " << y;
        }
    }
    for (int x = 0; x < 9; ++x) {
        int v = 1;
        for (int y = 1; y < 9; ++y) {
            v = layout[y][x] == layout[y - 1][x] ? v + 1 : 1;
            EXPECT_LT(v, 3) << "column " << x;
        }
    }
}

// The combat routing logs each quad and sword run at debug level; the order and the count of those
// lines is what the board asked for.
class SeamLog {
public:
    SeamLog()
        : path_(std::string(std::getenv("HEXMARCH_DATA_DIR") ? std::getenv("HEXMARCH_DATA_DIR") : "/tmp") +
                "/seams.log"),
          level_(hx::Log::level()) {
        hx::Log::setLevel(hx::LogLevel::Debug);
        hx::Log::attachFile(path_);
    }
    std::vector<std::string> Calls() {
        hx::Log::detachFile();
        std::ifstream in(path_);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            for (const char* name : {"LetsQuad(", "OurAttack("}) {
                const auto at = line.find(name);
                if (at != std::string::npos) {
                    out.push_back(line.substr(at, line.find(')', at) - at + 1));
                }
            }
        }
        hx::Log::attachFile(path_);
        return out;
    }
    ~SeamLog() {
        hx::Log::detachFile();
        hx::Log::setLevel(level_);
    }

private:
    std::string path_;
    hx::LogLevel level_;
};

TEST_F(BoardFixture, SwordRunOfFourPaysQuadThenAttackOnce) {
    SeamLog log;
    Layout({"ssssa", "wawaw", "awawa", "wawaw", "awawa"});
    EXPECT_TRUE(gm->ClearAll());
    EXPECT_FALSE(gm->ClearAll());
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"LetsQuad(6, 4)", "OurAttack(4)"}));
}

TEST_F(BoardFixture, BlackRunNeverPaysQuads) {
    SeamLog log;
    Layout({"bbbba", "wawaw", "awawa", "wawaw", "awawa"});
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(gm->ClearAll());
    }
    EXPECT_TRUE(log.Calls().empty());
}

TEST_F(BoardFixture, ClearedElementsRaiseTheirClearCounters) {
    Layout({"fffaw", "wawaw", "awawa", "wawaw", "awawa"});
    gm->ClearAll();
    EXPECT_EQ(Counter(11 + 3), 3);
    EXPECT_EQ(Counter(11 + 2), 0);
}

TEST_F(BoardFixture, LShapePaysOneQuadOfFive) {
    SeamLog log;
    Layout({"fawaw", "fwawa", "fffww", "wawaw", "awawa"});
    EXPECT_TRUE(gm->ClearAll());
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"LetsQuad(3, 5)"}));
}

TEST_F(BoardFixture, SwordAndPoisonRunsRaiseNoClearCounter) {
    Layout({"sssaw", "wawaw", "pppwa", "wawaw", "awawa"});
    EXPECT_TRUE(gm->ClearAll());
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(Counter(11 + c), 0) << c;
    }
}

} // namespace
} // namespace battletest
