// The refresh button, the shuffle, the piece operations of skills and the environment states.

#include "BoardFixture.h"
#include "game/battle/ChessTranslation.h"
#include "game/battle/DeckC.h"
#include "game/battle/EnvironmentStates.h"
#include "game/data/Globle.h"
#include "game/hero/TideIconC.h"

namespace battletest {
namespace {

const std::vector<std::string> kQuiet = {"fawaw", "dwawa", "wawaw", "awawa", "eawaw"};

TEST_F(BoardFixture, RefreshWithCoolDownPassesTheTurn) {
    Layout(kQuiet);
    Fight().FSM->TransitionState(StateType::OurTurn);
    gm->ColdNumber = 2;
    gm->ChessRefresh();
    EXPECT_FALSE(Fight().ChessCanTrans); // no swap may start a second end of turn
    ASSERT_TRUE(t.runUntil([&] { return State() == StateType::EnemyTurn; }, 60));
    EXPECT_EQ(gm->ColdNumber, 1);
    EXPECT_TRUE(Fight().DeckC->Refresh->entity()->activeSelf());
    EXPECT_EQ(Fight().DeckC->Refresh->text, "1");
    EXPECT_EQ(Rows(), kQuiet); // no shuffle
}

TEST_F(BoardFixture, RefreshAtZeroShufflesThenEndsTheMove) {
    Layout(kQuiet);
    Fight().FSM->TransitionState(StateType::OurTurn);
    gm->ChessRefresh();
    EXPECT_EQ(gm->ColdNumber, 4);
    EXPECT_EQ(Fight().DeckC->Refresh->text, "4");
    EXPECT_FALSE(gm->RefreshSwich);
    int flying = 0;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            flying += gm->At(x, y)->TempStop;
            EXPECT_EQ(gm->At(x, y)->x, x);
            EXPECT_EQ(gm->At(x, y)->y, y);
        }
    }
    EXPECT_EQ(flying, 25);
    // A second press during the flight does nothing.
    gm->ChessRefresh();
    t.stepSeconds(1.9);
    EXPECT_EQ(State(), StateType::OurTurn);
    ASSERT_TRUE(t.runUntil([&] { return State() == StateType::EnemyTurn; }, 60));
    EXPECT_EQ(gm->ColdNumber, 3);
    EXPECT_TRUE(gm->RefreshSwich);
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
    ASSERT_EQ(Globle::Ins()->IsInDeck(176)[0], 1);
    Fight().FSM->TransitionState(StateType::OurTurn);
    gm->ChessRefresh();
    EXPECT_EQ(gm->ColdNumber, 3);
    ASSERT_TRUE(t.runUntil([&] { return State() == StateType::EnemyTurn; }, 300));
    EXPECT_EQ(gm->ColdNumber, 2);
}

TEST_F(BoardFixture, RefreshInFightStartWaitsForAFullBoard) {
    Layout({".awaw", "dwawa", "wawaw", "awawa", "eawaw"});
    gm->ChessRefresh();
    EXPECT_TRUE(Fight().ChessCanTrans);
    EXPECT_EQ(gm->ColdNumber, 0);
    EXPECT_TRUE(gm->RefreshSwich);
}

TEST_F(BoardFixture, ClearColorChessClearsOneRandomFirePiece) {
    Layout({"fawaw", "dwawa", "wawaw", "awawa", "eawaf"});
    hx::Random::script({1}); // the second of the two fire pieces (columns outer)
    gm->ClearColorChess(1, Colour::Fire_Red);
    EXPECT_EQ(Rows()[4], "eawa.");
    EXPECT_EQ(Rows()[0], "fawaw");
    EXPECT_EQ(Counter(14), 1);
}

TEST_F(BoardFixture, ClearingBlackCountsNothing) {
    Layout({"bawaw", "dwawa", "wawaw", "awawa", "eawab"});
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
        counted += Counter(26 + c);
    }
    EXPECT_EQ(counted, 2);
    t.stepSeconds(0.3); // the add animation shows the new colour half way
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, Colour::Poison_Green), 2);
}

TEST_F(BoardFixture, ChessAddChooseSkipsADrawOfItsOwnColour) {
    Layout(kQuiet);
    // Picks: candidates 0, 0, 0 (columns outer); colours drawn: light for (0,0) fire, water for (0,1)
    // dark, wind for (0,2) wind (its own: unchanged, not counted).
    hx::Random::script({0, 0, 0, 0, 2, 1});
    gm->ChessAdd(3, Colour::Choose);
    EXPECT_EQ(Counter(26 + 3), 1);
    EXPECT_EQ(Counter(26 + 5), 1);
    EXPECT_EQ(Counter(26 + 1), 0);
}

TEST_F(BoardFixture, FreezeCapsAtTwelve) {
    Open(5, 5);
    Layout({"FFFFF", "FFFFF", "awawa", "wawaw", "sspbb"});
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
    EXPECT_EQ(Counter(32 + 3), 1);
    EXPECT_EQ(Rows()[0][0], 'f'); // it keeps its cell until the explosion
    t.stepSeconds(0.62);
    EXPECT_EQ(Counter(11 + 3), 1);
    EXPECT_EQ(Counter(11 + 5), 1);
    EXPECT_EQ(Counter(11 + 1), 1);
    EXPECT_EQ(Counter(11 + 2), 1);
}

TEST_F(BoardFixture, QueriesCountByKindAndColour) {
    Layout({"fFwaw", "dwawa", "wawaw", "awawa", "eawaw"});
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, Colour::Fire_Red), 2);
    EXPECT_EQ(gm->GetChessNumber(Kind::Normal, Colour::Fire_Red), 1);
    EXPECT_EQ(gm->GetChessNumber(Kind::NoMove, Colour::Choose), 1);
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, Colour::Choose), 0);
    EXPECT_EQ(gm->GetOtherFreeze(), 24);
    EXPECT_EQ(gm->GetOtherChessNumber(Colour::Water_Blue), 24 - 10);
}

TEST_F(BoardFixture, EnvironmentMergeAndCountDown) {
    EnvironmentStates& env = *Fight().EnvironmentStates;
    env.EnvironmentStatesAdd(0, 3, {2});
    env.EnvironmentStatesAdd(0, 2, {4});
    ASSERT_EQ(env.states.size(), 1u);
    EXPECT_EQ(env.states[0].Rank, 3);
    EXPECT_EQ(env.states[0].Date, std::vector<int>{4});
    env.EnvironmentStatesAdd(1, 4, {});
    env.EnvironmentStatesAdd(3, 1, {});
    ASSERT_EQ(env.states.size(), 2u);
    EXPECT_EQ(env.GetStateNumber(1), -1);
    EXPECT_EQ(env.GetStateNumber(3), 1);
    EXPECT_EQ(env.GetStatesIcon(3)->getComponent<TideIconC>()->Text->text, "1");
    env.EnvironmentStatesAdd(3, 5, {});
    EXPECT_EQ(env.states[1].Rank, 5);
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

} // namespace
} // namespace battletest
