// The swaps the tests' players look for (BoardPlay.h): every move the board takes, oriented so that the
// pressed piece makes the run.

#include "tests/battle/BoardPlay.h"

#include "BoardFixture.h"

namespace battletest {
namespace {

// The one move of this board is the right piece (w) going left: it completes the wind column; the dark
// piece it changes place with makes nothing.
const std::vector<std::string> kOnlyTheSecondPieceRuns = {"feadw", "ffawd", "lldwe", "eedfa", "laafl"};

TEST_F(BoardFixture, ASwapWhoseRunOnlyTheSecondPieceMakesIsFoundAndPlayed) {
    Layout(kOnlyTheSecondPieceRuns);
    const std::vector<SwapOption> options = SwapOptions(*gm);
    ASSERT_EQ(options.size(), 1u);
    const SwapOption& o = options.front();
    EXPECT_EQ(letterOf(o.from), 'w');
    EXPECT_EQ(o.from->x, 4);
    EXPECT_EQ(o.to->x, 3);
    ASSERT_EQ(o.runs.size(), 1u);
    EXPECT_EQ(o.runs.front().colour, Colour::Wind_Gary);
    EXPECT_EQ(o.runs.front().size, 3);
    ASSERT_EQ(MatchingSwaps(*gm).size(), 1u);

    DragPiece(t, o.from, o.to);
    EXPECT_GE(Counter(11 + static_cast<int>(Colour::Wind_Gary)), 3) << "the drag made the wind run";
}

// A swap where both pieces make a run clears both; it is offered pressed either way, since the move
// takes the colour of the pressed piece.
TEST_F(BoardFixture, ASwapWhereBothPiecesRunIsOfferedBothWaysWithBothRuns) {
    Layout({"eaeew", "awawa", "awawa", "wawaw", "wawaw"}); // e and a of the top row: both make three
    std::vector<SwapOption> found;
    for (const SwapOption& o : SwapOptions(*gm)) {
        if (o.from->y == 0 && o.to->y == 0 && o.runs.size() == 2) {
            found.push_back(o);
        }
    }
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(letterOf(found[0].from), 'e');
    EXPECT_EQ(found[0].runs[0].colour, Colour::Earth_Brown);
    EXPECT_EQ(found[0].runs[1].colour, Colour::Water_Blue);
    EXPECT_EQ(letterOf(found[1].from), 'a');
    EXPECT_EQ(found[1].runs[0].colour, Colour::Water_Blue);
    EXPECT_EQ(found[1].runs[1].colour, Colour::Earth_Brown);
}

} // namespace
} // namespace battletest
