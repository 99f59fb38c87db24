// The enemy's states, marks and count-down entries, and the state effects at its turn start.

#include "EnemyFixture.h"

namespace enemytest {
namespace {

class EnemyStates : public EnemyFixture {
protected:
    const StatesDate::State* State(const EnemyC& e, int type) {
        const int p = e.GetStatesNumber(type);
        return p < 0 ? nullptr : &e.states[static_cast<std::size_t>(p)];
    }
};

TEST_F(EnemyStates, ReAddingAStateMergesItInPlace) {
    Fill(0, Plain(120));
    EnemyC& e = enemy(0);
    e.AddStates(0, 2, true, {});
    e.AddStates(5, 3, true, {1});
    e.AddStates(0, 3, true, {});
    e.AddStates(5, 1, false, {4});
    ASSERT_EQ(e.states.size(), 2u);
    EXPECT_EQ(e.states[0].type, 0);
    EXPECT_EQ(e.states[0].Rank, 5);      // a stacking type adds the ranks
    EXPECT_EQ(e.states[1].Rank, 3);      // the others keep the larger one...
    EXPECT_FALSE(e.states[1].CanReduce); // ...and take the new reduce flag and parameters
    EXPECT_EQ(e.states[1].Date, std::vector<int>{4});
    EXPECT_EQ(e.statesEff.size(), 2u);
    EXPECT_EQ(e.GetStatesEffNumber(5), 1);
    EXPECT_NE(e.GetStatesEff(0), nullptr);
    EXPECT_EQ(fight->ActionScrollList[24][0], 2); // poison given, twice
}

TEST_F(EnemyStates, AnEmptySlotTakesNoState) {
    Fill(0, 0);
    enemy(0).AddStates(5, 1, false, {1});
    EXPECT_TRUE(enemy(0).states.empty());
}

TEST_F(EnemyStates, TheTurnsCountDownLowersReducibleStatesAndClosesEveryStateAtZero) {
    Fill(0, Plain(120));
    EnemyC& e = enemy(0);
    e.AddStates(20, 1, true, {1});
    e.AddStates(36, 1, true, {1});
    e.AddStates(63, 0, false, {1}); // rank 0: goes at the next count-down although not reducible
    e.AddStates(73, 2, false, {1});
    e.AddStates(64, 3, true, {1});
    e.StatesTurnAdd();
    ASSERT_EQ(e.states.size(), 2u);
    EXPECT_EQ(e.states[0].type, 73);
    EXPECT_EQ(e.states[0].Rank, 2);
    EXPECT_EQ(e.states[1].type, 64);
    EXPECT_EQ(e.states[1].Rank, 2);
    EXPECT_EQ(e.statesEff.size(), 2u);
}

TEST_F(EnemyStates, StunningAStunnedEnemyUnderPassive40HurtsItByTheHerosMagic) {
    g->NowHero.Passives = {40};
    fight->HeroC->NowMagic = 4;
    Fill(0, Plain(120, 20));
    EnemyC& e = enemy(0);
    e.AddStates(2, 1, true, {});
    EXPECT_EQ(e.NowHealth, 20);
    e.AddStates(2, 1, true, {});
    EXPECT_EQ(e.NowHealth, 16);
    EXPECT_EQ(fight->ActionScrollList[25][0], 2);
}

TEST_F(EnemyStates, MarksAreKeptOnceAndTheIconGoesWithTheLast) {
    Fill(0, Plain(120));
    EnemyC& e = enemy(0);
    e.AddMark(0, 0, 1);
    e.AddMark(0, 0, 1);
    e.AddMark(2, 0, 3);
    EXPECT_EQ(e.MarkDates.size(), 2u);
    ASSERT_TRUE(e.MarkGo);
    e.CloseMark(0, 0, 1);
    EXPECT_TRUE(e.MarkGo);
    EXPECT_FALSE(e.HaveMark(0, 0, 1));
    e.CloseMark(2, 0, 3);
    EXPECT_FALSE(e.MarkGo);
}

TEST_F(EnemyStates, ACountDownFiresAtItsTurnOnlyWhileItsTargetBearsTheMark) {
    MinionC& m = Seat(2, 334, 40);
    m.NowShield = 0;
    Fill(0, Plain(120, 20, 5));
    EnemyC& e = enemy(0);
    // As the spells schedule it: due at the caster's second turn start after the cast.
    m.AddMark(1, 1, 0);
    e.CountDownList.push_back({1, e.TurnNumber + 2, 0, 2});
    EXPECT_FALSE(e.IsMarkHappen(0));
    ASSERT_TRUE(Run(e, e.TurnStart()));
    EXPECT_TRUE(e.IsMarkHappen(0)); // the forecast sees the coming hit
    EXPECT_EQ(m.NowHealth, 40);
    ASSERT_TRUE(Run(e, e.TurnStart()));
    t.stepSeconds(1);
    // The hit is the card's skill blow; this card has none, so it only takes the mark and the flag.
    EXPECT_EQ(m.NowHealth, 40);
    EXPECT_FALSE(e.IsSkill);
    EXPECT_FALSE(m.HaveMark(1, 1, 0));
    EXPECT_FALSE(e.IsMarkHappen(0));
    EXPECT_EQ(e.CountDownList.size(), 1u); // fired entries stay

    // A target that lost its mark is never hit; nor is one whose turn has passed.
    e.CountDownList.push_back({3, e.TurnNumber + 1, 0, 2});
    e.CountDownList.push_back({7, e.TurnNumber, 0, 2});
    m.AddMark(7, 1, 0);
    ASSERT_TRUE(Run(e, e.TurnStart()));
    t.stepSeconds(1);
    EXPECT_TRUE(m.HaveMark(7, 1, 0)); // due one turn earlier: never fires now
}

TEST_F(EnemyStates, CountDownEntriesOnEnemiesAreTestedOnTheEnemySide) {
    Fill(0, Plain(120));
    Fill(3, Plain(121));
    EnemyC& e = enemy(0);
    e.CountDownList.push_back({1, 5, 1, 3});
    EXPECT_TRUE(e.IsTargetDead(0));
    enemy(3).AddMark(1, 1, 0);
    EXPECT_FALSE(e.IsTargetDead(0));
    e.ClearMark(0);
    EXPECT_FALSE(enemy(3).HaveMark(1, 1, 0));
    e.CountDownList.push_back({1, 5, 2, 3});
    EXPECT_TRUE(e.IsTargetDead(1)); // no side: nobody
}

// ---- State effects at turn start ----

TEST_F(EnemyStates, PoisonPassesTheShieldAndMinion56HealsByWhatGotThrough) {
    MinionC& m = Seat(1, 56, 10);
    m.ChangeStats(1, -5);
    const int hurt = m.NowHealth;
    Fill(0, Plain(120, 20));
    EnemyC& e = enemy(0);
    e.BeShield(3);
    e.AddStates(0, 4, true, {});
    e.StatesLogic();
    EXPECT_EQ(e.NowShield, 0);
    EXPECT_EQ(e.NowHealth, 19);
    EXPECT_EQ(m.NowHealth, hurt + 1);
}

TEST_F(EnemyStates, State9RaisesTheCountDownEvenUnderState43) {
    Fill(0, Plain(120));
    EnemyC& e = enemy(0);
    e.ColdNumber = 2;
    e.AddStates(43, 3, true, {});
    e.AddStates(9, 1, true, {-2});
    e.StatesLogic();
    EXPECT_EQ(e.ColdNumber, 4);
}

TEST_F(EnemyStates, AConfusedEnemyWithNobodyToHitDoesNothing) {
    Fill(0, Plain(120));
    enemy(0).AddStates(25, 2, true, {});
    enemy(0).StatesLogic();
    t.stepSeconds(1);
    EXPECT_EQ(enemy(0).NowHealth, 20);
}

TEST_F(EnemyStates, AConfusedEnemyMayHitAnotherEnemy) {
    Fill(0, Plain(120, 20, 4));
    Fill(2, Plain(121, 20));
    enemy(0).AddStates(25, 2, true, {});
    hx::Random::script({0}); // the one candidate
    enemy(0).StatesLogic();
    t.stepSeconds(1);
    EXPECT_EQ(enemy(2).NowHealth, 16);
}

TEST_F(EnemyStates, State42HurtsTheOthersAndTheCarrierMore) {
    Fill(0, Plain(120, 30));
    Fill(1, Plain(121, 30));
    Fill(3, Plain(122, 30));
    enemy(0).AddStates(42, 1, true, {5});
    const int wind = Pieces(Colour::Wind_Gary);
    enemy(0).StatesLogic();
    EXPECT_EQ(enemy(1).NowHealth, 25);
    EXPECT_EQ(enemy(3).NowHealth, 25);
    EXPECT_EQ(enemy(0).NowHealth, 22);
    t.stepSeconds(1);
    EXPECT_GE(Pieces(Colour::Wind_Gary), wind);
}

TEST_F(EnemyStates, State54HurtsOnlyOnTheTurnTheEnemyActs) {
    Fill(0, Plain(120, 30));
    EnemyC& e = enemy(0);
    e.AddStates(54, 3, true, {6});
    e.ColdNumber = 1;
    e.StatesLogic();
    EXPECT_EQ(e.NowHealth, 30);
    e.ColdNumber = 0;
    e.StatesLogic();
    EXPECT_EQ(e.NowHealth, 24);
}

TEST_F(EnemyStates, AnEnemyKilledByItsOwnStateIsReplacedAndTheNewcomerRunsItsTurnToo) {
    fight->FSM->TransitionState(StateType::EnemyTurn);
    const int b = Plain(121, 20);
    g->EnemyNumbersList = {b};
    fight->FSM->TransitionState(StateType::OurTurn);
    Fill(0, Plain(120, 3));
    EnemyC& e = enemy(0);
    e.IsStart = true;
    e.TurnNumber = 4;
    e.AddStates(29, 2, true, {9});
    e.AddStates(55, 2, true, {9}); // tested against the newcomer, which has no such state
    ASSERT_TRUE(Run(e, e.TurnStart()));
    EXPECT_EQ(e.TheCard.Number, b);
    EXPECT_EQ(e.NowHealth, 20);
    EXPECT_EQ(e.TurnNumber, 6); // its own turn start, then the rest of the interrupted one
}

} // namespace
} // namespace enemytest
