// The refresh button, the shuffle, the piece operations of skills and the environment states.

#include "BoardFixture.h"
#include "game/battle/ChessTranslation.h"
#include "game/battle/DeckC.h"
#include "game/battle/EnvironmentStates.h"
#include "game/data/Globle.h"
#include "game/hero/TideIconC.h"

#include <functional>
#include <map>

namespace battletest {
namespace {

// Each test writes a board as rows of letters, calls an operation on the game manager or the
// environment states, then reads back the rows and the battle counters, at once or after stepping
// the clock. Scripted random draws fix which piece and colour an operation takes. Two
// parameterised tables put many operations through one check each: the first times the refill, the
// second compares cells and counters. This shared board has no three alike in a row or column, so
// it holds no run that could clear by itself and blur a result.
const std::vector<std::string> kQuiet = {"fawaw", "dwawa", "wawaw", "awawa", "eawaw"};

TEST_F(BoardFixture, RefreshWithCoolDownPassesTheTurn) {
    Layout(kQuiet);
    EnterOurTurn();
    // A cool-down above zero selects the other branch of the button: the turn is passed, but the
    // pieces stay as they are.
    gm->ColdNumber = 2;
    gm->ChessRefresh();
    // No swap may start a second end of turn: the pieces stay locked until the turn has come back.
    EXPECT_TRUE(!Fight().ChessCanTrans || Fight().RoundNumber == 1);
    ASSERT_TRUE(t.runUntil([&] { return Fight().RoundNumber > 0; }, 60));
    // Passing the turn takes one off the cool-down, 2 to 1, and the button's label has to follow
    // the number.
    EXPECT_EQ(gm->ColdNumber, 1);
    EXPECT_TRUE(Fight().DeckC->Refresh->entity()->activeSelf());
    EXPECT_EQ(Fight().DeckC->Refresh->text, "1");
    EXPECT_EQ(Rows(), kQuiet); // no shuffle
}

TEST_F(BoardFixture, RefreshAtZeroShufflesThenEndsTheMove) {
    Layout(kQuiet);
    EnterOurTurn();
    gm->ChessRefresh();
    // A press at zero sets the cool-down to 4 at once; the turn change at the end of the move then
    // takes it to 3, which is checked further down.
    EXPECT_EQ(gm->ColdNumber, 4);
    EXPECT_EQ(Fight().DeckC->Refresh->text, "4");
    EXPECT_FALSE(gm->RefreshSwich);
    int flying = 0;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            // TempStop marks a piece in flight, so the sum must reach 25 on this 5 x 5 board. The
            // pieces already carry the coordinates of their new cells while they are still flying.
            flying += gm->At(x, y)->TempStop;
            EXPECT_EQ(gm->At(x, y)->x, x);
            EXPECT_EQ(gm->At(x, y)->y, y);
        }
    }
    EXPECT_EQ(flying, 25);
    // A second press during the flight does nothing.
    gm->ChessRefresh();
    // The flight lasts about two seconds. Just before its end it must still be the player's turn;
    // a second press that was taken, with the cool-down now at 4, would have passed the turn
    // early.
    t.stepSeconds(1.9);
    EXPECT_EQ(State(), StateType::OurTurn);
    ASSERT_TRUE(t.runUntil([&] { return Fight().RoundNumber > 0; }, 60));
    EXPECT_EQ(gm->ColdNumber, 3);
    EXPECT_TRUE(gm->RefreshSwich);
    // The shuffle can create runs that clear and refill, so positions are compared with their
    // cells only after the refill flag is up again and the last movement has had time to end.
    ASSERT_TRUE(t.runUntil([&] { return gm->AllfillRefreshSwich; }, 300));
    t.stepSeconds(0.5);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            EXPECT_NEAR(gm->At(x, y)->transform().position().x, gm->PosFix(x, y).x, 1e-3);
        }
    }
}

TEST_F(BoardFixture, RefreshWithCard176CoolsDownForThree) {
    ::CardDateBase::Card card;
    card.Number = 176;
    Globle::Ins()->AllDeck.push_back(card);
    // Guards the setup: if the card were not found in the deck, the cool-down below would be the
    // ordinary 4 and the failure would point at the wrong place.
    ASSERT_EQ(Globle::Ins()->IsInDeck(176)[0], 1);
    EnterOurTurn();
    gm->ChessRefresh();
    // With this card in the deck the button starts at 3 instead of 4, and the turn change brings
    // it to 2.
    EXPECT_EQ(gm->ColdNumber, 3);
    ASSERT_TRUE(t.runUntil([&] { return Fight().RoundNumber > 0; }, 300));
    EXPECT_EQ(gm->ColdNumber, 2);
}

TEST_F(BoardFixture, RefreshInFightStartWaitsForAFullBoard) {
    Layout({".awaw", "dwawa", "wawaw", "awawa", "eawaw"});
    // With a hole at (0,0) the press is refused as a whole: the pieces stay unlocked, no cool-down
    // starts and the button remains ready.
    gm->ChessRefresh();
    EXPECT_TRUE(Fight().ChessCanTrans);
    EXPECT_EQ(gm->ColdNumber, 0);
    EXPECT_TRUE(gm->RefreshSwich);
}

TEST_F(BoardFixture, ClearColorChessClearsOneRandomFirePiece) {
    Layout({"fawaw", "dwawa", "wawaw", "awawa", "eawaf"});
    // The draw is an index into the candidate list: 0 would be the piece at (0,0), 1 is the one at
    // (4,4).
    hx::Random::script({1}); // the second of the two fire pieces (columns outer)
    gm->ClearColorChess(1, Colour::Fire_Red);
    EXPECT_EQ(Rows()[4], "eawa.");
    EXPECT_EQ(Rows()[0], "fawaw");
    // Cleared pieces are counted from 11 upwards by colour number. Fire is 3, hence 11 + 3 = 14.
    EXPECT_EQ(Counter(14), 1);
}

TEST_F(BoardFixture, ClearingBlackCountsNothing) {
    Layout({"bawaw", "dwawa", "wawaw", "awawa", "eawab"});
    // Asking for five when two exist is allowed: both black pieces go and the surplus is dropped.
    gm->ClearColorChess(5, Colour::Hurt_Black);
    EXPECT_EQ(Rows()[0][0], '.');
    EXPECT_EQ(Rows()[4][4], '.');
    for (int i = 0; i < 39; ++i) {
        EXPECT_EQ(Counter(i), 0) << i;
    }
}

TEST_F(BoardFixture, ChessAddCountsTheOldColours) {
    Layout(kQuiet);
    gm->ChessAdd(2, Colour::Poison_Green);
    int counted = 0;
    for (int c = 0; c < 6; ++c) {
        // Recoloured pieces are counted from 26 upwards under the colour they had before. Which
        // pieces are drawn is left to chance here, so the six elements are summed.
        counted += Counter(26 + c);
    }
    EXPECT_EQ(counted, 2);
    t.stepSeconds(0.3); // the add animation shows the new colour half way
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, Colour::Poison_Green), 2);
}

TEST_F(BoardFixture, ChessAddChooseSkipsADrawOfItsOwnColour) {
    Layout(kQuiet);
    // Each pick is followed by its colour draw: (0,0) fire draws light, (0,1) dark draws water, (0,2)
    // wind draws wind (its own: unchanged, not counted). Candidates are listed columns outer.
    hx::Random::script({0, 0, 0, 2, 0, 1});
    // All three picks use index 0 and still reach three different pieces, because a picked piece
    // leaves the candidate list.
    gm->ChessAdd(3, Colour::Choose);
    EXPECT_EQ(Counter(26 + 3), 1);
    EXPECT_EQ(Counter(26 + 5), 1);
    EXPECT_EQ(Counter(26 + 1), 0);
}

TEST_F(BoardFixture, FreezeCapsAtTwelve) {
    Open(5, 5);
    Layout({"FFFFF", "FFFFF", "awawa", "wawaw", "sspbb"});
    // Ten pieces are frozen already, so two of the five requested are frozen and the rest dropped.
    // The second call finds the cap reached and must add nothing.
    gm->FreezeChess(5);
    EXPECT_EQ(gm->GetChessNumber(Kind::NoMove, Colour::Choose), 12);
    gm->FreezeChess(5);
    EXPECT_EQ(gm->GetChessNumber(Kind::NoMove, Colour::Choose), 12);
    EXPECT_EQ(Rows()[4], "sspbb"); // never swords, poison or black
}

TEST_F(BoardFixture, FreezeWithTenFrozenFreezesTwo) {
    Layout({"FFFFF", "FFFFF", "awawa", "wawaw", "awawa"});
    gm->FreezeChess(5);
    EXPECT_EQ(gm->GetChessNumber(Kind::NoMove, Colour::Choose), 12);
}

TEST_F(BoardFixture, BoomOnACornerClearsItsCutBlock) {
    Layout({"fawaw", "dwawa", "wawaw", "awawa", "eawaw"});
    hx::Random::script({0});
    gm->ChessBoom(1, Colour::Fire_Red);
    // Explosions have counters of their own, from 32 by colour, and they count at the call, before
    // any cell changes.
    EXPECT_EQ(Counter(32 + 3), 1);
    EXPECT_EQ(Rows()[0][0], 'f'); // it keeps its cell until the explosion
    t.stepSeconds(0.62);
    // The 3 x 3 block around (0,0) is cut by the edges to four cells: fire (3), dark (5), water
    // (2) and wind (1). Each is counted once as cleared, the exploding piece included.
    EXPECT_EQ(Counter(11 + 3), 1);
    EXPECT_EQ(Counter(11 + 5), 1);
    EXPECT_EQ(Counter(11 + 1), 1);
    EXPECT_EQ(Counter(11 + 2), 1);
}

TEST_F(BoardFixture, QueriesCountByKindAndColour) {
    Layout({"fFwaw", "dwawa", "wawaw", "awawa", "eawaw"});
    // Kind::Choose matches either kind, so the frozen fire piece counts as well; Kind::Normal
    // leaves it out.
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, Colour::Fire_Red), 2);
    EXPECT_EQ(gm->GetChessNumber(Kind::Normal, Colour::Fire_Red), 1);
    EXPECT_EQ(gm->GetChessNumber(Kind::NoMove, Colour::Choose), 1);
    // Colour::Choose stands for any colour when frozen pieces are counted, but not together with
    // Kind::Choose, where the result is 0.
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, Colour::Choose), 0);
    EXPECT_EQ(gm->GetOtherFreeze(), 24);
    // Frozen pieces are left out first: 25 - 1 = 24 remain, and 10 of them are water, which gives
    // 14.
    EXPECT_EQ(gm->GetOtherChessNumber(Colour::Water_Blue), 24 - 10);
}

TEST_F(BoardFixture, EnvironmentMergeAndCountDown) {
    EnvironmentStates& env = *Fight().EnvironmentStates;
    env.EnvironmentStatesAdd(0, 3, {2});
    // Adding type 0 again does not make a second entry: the higher rank stays (3 over 2) while the
    // newer data replaces the old.
    env.EnvironmentStatesAdd(0, 2, {4});
    ASSERT_EQ(env.states.size(), 1u);
    EXPECT_EQ(env.states[0].Rank, 3);
    EXPECT_EQ(env.states[0].Date, std::vector<int>{4});
    env.EnvironmentStatesAdd(1, 4, {});
    // Type 3 pushes out type 1, whereas type 0 keeps its own entry beside it. GetStateNumber
    // returns an index into the list, or -1 for a state that is absent.
    env.EnvironmentStatesAdd(3, 1, {});
    ASSERT_EQ(env.states.size(), 2u);
    EXPECT_EQ(env.GetStateNumber(1), -1);
    EXPECT_EQ(env.GetStateNumber(3), 1);
    EXPECT_EQ(env.GetStatesIcon(3)->getComponent<TideIconC>()->Text->text, "1");
    env.EnvironmentStatesAdd(3, 5, {});
    EXPECT_EQ(env.states[1].Rank, 5);
    // Type 4 takes the place of type 3. Had type 3 stayed at rank 5, it would outlive the
    // count-down and the list below would hold two entries.
    env.EnvironmentStatesAdd(4, 1, {});
    // Type 4 expires at the next turn start, type 0 is still counted down in the same pass.
    env.EnvironmentStatesTurnAdd();
    ASSERT_EQ(env.states.size(), 1u);
    EXPECT_EQ(env.states[0].type, 0);
    EXPECT_EQ(env.states[0].Rank, 2);
    EXPECT_EQ(env.GetStatesIcon(0)->getComponent<TideIconC>()->Text->text, "2");
    EXPECT_EQ(env.GetStatesIcon(4), nullptr);
    EXPECT_EQ(env.GetStatesEff(4), nullptr);
}

TEST_F(BoardFixture, SwordTideTurnsPiecesIntoSwords) {
    Layout(kQuiet);
    Fight().EnvironmentStates->EnvironmentStatesAdd(0, 2, {2});
    Fight().EnvironmentStates->EnvironmentStatesLogic();
    t.stepSeconds(0.3);
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, Colour::Attack_Sword), 2);
}

// ---- Which operations refill, and when ----

struct RefillCase {
    // Also becomes the suffix of the generated test name, so it must be unique within the table
    // and made of letters and digits.
    const char* name;
    std::function<void(GameManager&)> op;
    double refillAt; // seconds until the delayed refill starts; below 0: no refill at all
};

class RefillTable : public BoardFixture, public ::testing::WithParamInterface<RefillCase> {};

// A hole in the top-left corner shows when a refill runs: its first step fills it.
TEST_P(RefillTable, RefillsOnlyWhenItActed) {
    const RefillCase& c = GetParam();
    // Holds one frozen fire piece at (2,2), one free one at (4,4), and no light or poison at all,
    // which is what the cases without a candidate rely on.
    Layout({".awaw", "dwawa", "waFaw", "awawa", "eawaf"});
    c.op(*gm);
    double filledAt = -1;
    // The board is watched for 90 frames and the loop stops at the first fill. If the hole never
    // fills, filledAt stays at -1, which is what the cases without a refill expect.
    for (int frame = 1; frame <= 90 && filledAt < 0; ++frame) {
        t.step();
        if (gm->At(0, 0)->Type != Kind::Empty) {
            filledAt = frame * hxtest::TestEngine::kFrame;
        }
    }
    if (c.refillAt < 0) {
        EXPECT_LT(filledAt, 0) << "filled after " << filledAt << " s";
    } else {
        // The refill's first step comes one fill time after it starts.
        EXPECT_NEAR(filledAt, c.refillAt + gm->filltime, 0.04);
    }
}

// The two operations that take a cell refill even where there is nothing to remove, while those
// that search for pieces do so only after finding one. Freezing acts but opens no hole, so it
// expects none either.
INSTANTIATE_TEST_SUITE_P(
    Board, RefillTable,
    ::testing::Values(
        RefillCase{"ClearColorChess", [](GameManager& g) { g.ClearColorChess(1, Colour::Fire_Red); }, 0.5},
        RefillCase{"ClearXYOnAFrozenPieceStillRefills", [](GameManager& g) { g.ClearXYChess(2, 2); }, 0.5},
        RefillCase{"DeleteXYOnAHoleStillRefills", [](GameManager& g) { g.DeleteXYChess(0, 0); }, 0.5},
        RefillCase{"DeleUnColorChess", [](GameManager& g) { g.DeleUnColorChess(1, Colour::Water_Blue); },
                   0.5},
        RefillCase{"ChessBoom", [](GameManager& g) { g.ChessBoom(1, Colour::Fire_Red); }, 0.5},
        RefillCase{"FreezeNeverRefills", [](GameManager& g) { g.FreezeChess(2); }, -1},
        RefillCase{"NoCandidateNoRefill", [](GameManager& g) { g.DeletaColorChess(3, Colour::Poison_Green); },
                   -1},
        RefillCase{"CountZeroNoRefill", [](GameManager& g) { g.ClearColorChess(0, Colour::Choose); }, -1},
        RefillCase{"NegativeCountNoRefill", [](GameManager& g) { g.ChessAdd(-2, Colour::Fire_Red); }, -1},
        RefillCase{"TransOfAnAbsentColourNoRefill",
                   [](GameManager& g) { g.ChessTrans(2, Colour::Light_Yellow, Colour::Fire_Red); }, -1}),
    [](const ::testing::TestParamInfo<RefillCase>& i) { return std::string(i.param.name); });

// ---- Candidates of the operations and what they count ----

struct OpCase {
    const char* name;
    std::function<void(GameManager&)> op;
    std::vector<std::string> after; // right after the call
    std::map<int, int> counters;    // every other counter stays 0
};

class OpTable : public BoardFixture, public ::testing::WithParamInterface<OpCase> {};

// Poison and black everywhere, one sword and one fire piece.
const std::vector<std::string> kFew = {"pbpbp", "bpbpb", "pbspb", "bpbpb", "pbpbf"};

TEST_P(OpTable, ActsOnItsCandidatesOnly) {
    const OpCase& c = GetParam();
    Layout(kFew);
    c.op(*gm);
    // No frame is stepped between the call and this comparison, so the delayed refill cannot have
    // closed the holes yet.
    EXPECT_EQ(Rows(), c.after);
    for (int i = 0; i < 39; ++i) {
        const auto it = c.counters.find(i);
        // A counter missing from the case's map must be 0, so an operation that counts under a
        // wrong index fails here too.
        EXPECT_EQ(Counter(i), it == c.counters.end() ? 0 : it->second) << "counter " << i;
    }
}

// Requests exceed the candidates on purpose, for instance 20 against 11 poison pieces, so every
// candidate is taken and no scripted draw is needed.
INSTANTIATE_TEST_SUITE_P(Board, OpTable,
                         ::testing::Values(
                             // Swords qualify, poison and black never do.
                             OpCase{"DeleUnColorKeepsPoisonAndBlack",
                                    [](GameManager& g) { g.DeleUnColorChess(5, Colour::Wind_Gary); },
                                    {"pbpbp", "bpbpb", "pb.pb", "bpbpb", "pbpb."},
                                    {}},
                             OpCase{"DeleUnColorKeepsItsColour",
                                    [](GameManager& g) { g.DeleUnColorChess(5, Colour::Fire_Red); },
                                    {"pbpbp", "bpbpb", "pb.pb", "bpbpb", "pbpbf"},
                                    {}},
                             // `Choose` is any element: the sword is no candidate.
                             OpCase{"DeletaChooseTakesElementsOnly",
                                    [](GameManager& g) { g.DeletaColorChess(5, Colour::Choose); },
                                    {"pbpbp", "bpbpb", "pbspb", "bpbpb", "pbpb."},
                                    {}},
                             OpCase{"ClearChooseCountsTheElement",
                                    [](GameManager& g) { g.ClearColorChess(5, Colour::Choose); },
                                    {"pbpbp", "bpbpb", "pbspb", "bpbpb", "pbpb."},
                                    {{14, 1}}},
                             OpCase{"ClearSwordCountsNothing",
                                    [](GameManager& g) { g.ClearColorChess(5, Colour::Attack_Sword); },
                                    {"pbpbp", "bpbpb", "pb.pb", "bpbpb", "pbpbf"},
                                    {}},
                             OpCase{"DeletaPoisonCountsNothing",
                                    [](GameManager& g) { g.DeletaColorChess(20, Colour::Poison_Green); },
                                    {".b.b.", "b.b.b", ".bs.b", "b.b.b", ".b.bf"},
                                    {}},
                             // An exploding piece keeps its cell and counts at once.
                             OpCase{"BoomChooseCountsAtOnce",
                                    [](GameManager& g) { g.ChessBoom(5, Colour::Choose); },
                                    {"pbpbp", "bpbpb", "pbspb", "bpbpb", "pbpbf"},
                                    {{35, 1}}},
                             OpCase{"FreezeTakesElementsOnly",
                                    [](GameManager& g) { g.FreezeChess(5); },
                                    {"pbpbp", "bpbpb", "pbspb", "bpbpb", "pbpbF"},
                                    {}}),
                         [](const ::testing::TestParamInfo<OpCase>& i) { return std::string(i.param.name); });

TEST_F(BoardFixture, ChessTransDrawsEachColourRightAfterItsPiece) {
    Layout(kQuiet);
    // Water candidates, columns outer: (0,3), (1,0), (1,2), ... The first draws fire, the next earth.
    hx::Random::script({0, 3, 0, 4});
    // The script is read as piece, colour, piece, colour. Index 0 takes (0,3), which becomes fire
    // (3); it then leaves the list, so the next 0 takes (1,0), which becomes earth (4). The third
    // candidate, (1,2), must stay water.
    gm->ChessTrans(2, Colour::Water_Blue, Colour::Choose);
    t.stepSeconds(0.3); // past the add animation's colour event
    EXPECT_EQ(Rows()[3][0], 'f');
    EXPECT_EQ(Rows()[0][1], 'e');
    EXPECT_EQ(Rows()[2][1], 'a');
    for (int i = 0; i < 39; ++i) {
        EXPECT_EQ(Counter(i), 0) << "transforming counts nothing: " << i;
    }
}

TEST_F(BoardFixture, RecolourIntoARunClearsWhenTheColourShows) {
    Layout({"ffwaw", "dwawa", "wawaw", "awawa", "eawaw"});
    // Turning the wind piece at (2,0) to fire completes three in the top row. The call returns
    // true when the recolouring is accepted.
    ASSERT_TRUE(gm->At(2, 0)->transC->ChessAdd(Colour::Fire_Red, true));
    EXPECT_EQ(Counter(26 + 1), 1); // its old colour, at once
    t.stepSeconds(0.15);
    EXPECT_EQ(Rows()[0].substr(0, 3), "ffw");
    // By 0.25 s the new colour has appeared and the run is cleared in the same stretch. The cells
    // read as empty because the refill has not filled them yet.
    t.stepSeconds(0.1);
    EXPECT_EQ(Rows()[0].substr(0, 3), "...");
    EXPECT_EQ(Counter(11 + 3), 3);
}

TEST_F(BoardFixture, ShuffleRunsClearInTheTurnChangeThatEndsTheMove) {
    EnterOurTurn();
    // With a single colour on the board, any shuffle order leaves runs, so the outcome does not
    // depend on the random draws.
    Layout({"fffff", "fffff", "fffff", "fffff", "fffff"});
    gm->ChessRefresh();
    int frames = 0;
    ASSERT_TRUE(t.runUntil(
        [&] {
            // The condition counts its own calls to measure the time until the first fire piece is
            // counted as cleared.
            ++frames;
            return Counter(11 + 3) > 0;
        },
        300));
    // The clear must not come before the two-second flight is over; the small margin absorbs
    // rounding in the frame sum.
    EXPECT_GE(frames * hxtest::TestEngine::kFrame, 2.0 - 1e-6);
    // Counted in the very step that passed the turn: the mana 0.2 s later finds the enemy turn.
    EXPECT_EQ(Fight().RoundNumber, 1);
    // The cool-down of 4 has already lost one, which confirms that the turn change ran in this
    // same step.
    EXPECT_EQ(gm->ColdNumber, 3);
}

// ---- Environment states ----

TEST_F(BoardFixture, SwordTideMergesToTheHigherRank) {
    EnvironmentStates& env = *Fight().EnvironmentStates;
    env.EnvironmentStatesAdd(0, 3, {2});
    // The reverse of the earlier merge: the newcomer has the higher rank, so both its rank (5) and
    // its data are taken over.
    env.EnvironmentStatesAdd(0, 5, {1});
    ASSERT_EQ(env.states.size(), 1u);
    EXPECT_EQ(env.states[0].Rank, 5);
    EXPECT_EQ(env.states[0].Date, std::vector<int>{1});
    EXPECT_EQ(env.GetStatesIcon(0)->getComponent<TideIconC>()->Text->text, "5");
    // Merging must update the existing icon; a second one under the same parent would show the
    // state twice.
    EXPECT_EQ(Fight().IconDi->childCount(), 1u);
}

TEST_F(BoardFixture, RankZeroStateShowsZeroUntilTheNextTurnStart) {
    EnvironmentStates& env = *Fight().EnvironmentStates;
    // Rank 0 is still a valid state: it is listed at index 0 and shown until the next count-down
    // removes its entry, icon and effect together.
    env.EnvironmentStatesAdd(2, 0, {});
    EXPECT_EQ(env.GetStateNumber(2), 0);
    EXPECT_EQ(env.GetStatesIcon(2)->getComponent<TideIconC>()->Text->text, "0");
    env.EnvironmentStatesTurnAdd();
    EXPECT_EQ(env.GetStateNumber(2), -1);
    EXPECT_EQ(env.GetStatesIcon(2), nullptr);
    EXPECT_EQ(env.GetStatesEffNumber(2), -1);
}

TEST_F(BoardFixture, ClosingAnAbsentStateChangesNothing) {
    EnvironmentStates& env = *Fight().EnvironmentStates;
    env.EnvironmentStatesAdd(0, 2, {1});
    // Type 4 was never added. The lookup by type gives -1, and closing must not touch the entry,
    // icon or effect of type 0.
    env.CloseEnvironmentStates(4);
    ASSERT_EQ(env.states.size(), 1u);
    EXPECT_NE(env.GetStatesIcon(0), nullptr);
    EXPECT_NE(env.GetStatesEff(0), nullptr);
    EXPECT_EQ(env.GetStatesIconNumber(4), -1);
}

TEST_F(BoardFixture, SwordTideOfRankOneActsOnceThenCloses) {
    Layout(kQuiet);
    EnvironmentStates& env = *Fight().EnvironmentStates;
    // The rank is the number of turns left, here 1, and the data holds how many pieces turn into
    // swords, here 2.
    env.EnvironmentStatesAdd(0, 1, {2});
    // The turn start's order: the board effect first, then the count-down.
    env.EnvironmentStatesLogic();
    // Counting down first would close the state before it could act, and the board would get no
    // swords from its last turn.
    env.EnvironmentStatesTurnAdd();
    EXPECT_TRUE(env.states.empty());
    int counted = 0;
    for (int c = 0; c < 6; ++c) {
        counted += Counter(26 + c);
    }
    // The old colours were counted at the call, but the swords appear with the animation. The
    // recolouring therefore has to finish although its state is already closed.
    EXPECT_EQ(counted, 2);
    t.stepSeconds(0.3);
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, Colour::Attack_Sword), 2);
}

} // namespace
} // namespace battletest
