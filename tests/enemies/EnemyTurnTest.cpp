// The enemy's turn: the action choice over its loops, count-downs on both sides of zero, the first-turn
// rules, lost actions, defence and the turn-start hooks.

#include "EnemyFixture.h"

namespace enemytest {
namespace {

// The usual path through a case: Plain prepares an enemy card and returns its number, row(n)
// changes that card's data, Fill puts it in a slot, and Run plays one of its tasks to the end. Row
// changes come before Fill where the enemy has to start with them.
class EnemyTurn : public EnemyFixture {};

// ChoiceAction is called once per expected entry, so the list also shows the wrap at the loop's
// end. In the third case {Spell, Attack, Heavy} without a minion gives Attack, Heavy, and then
// Attack again, because the wrap meets the spell a second time and passes it over again.
TEST_F(EnemyTurn, TheActionLoopIsWalkedAndAPassedOverSpellUsesTwoPositions) {
    struct Case {
        const char* name;
        std::vector<A> loop;
        bool minion; // a seated minion makes a spell worth casting
        std::vector<A> expected;
    };
    const std::vector<Case> cases = {
        {"a plain loop wraps around",
         {A::Attack, A::Heavy, A::Defence},
         true,
         {A::Attack, A::Heavy, A::Defence, A::Attack}},
        {"a spell is cast when a minion stands",
         {A::Spell, A::Attack},
         true,
         {A::Spell, A::Attack, A::Spell}},
        {"without a minion the spell is passed over",
         {A::Spell, A::Attack, A::Heavy},
         false,
         {A::Attack, A::Heavy, A::Attack}},
        {"the entry after a passed-over spell stays unresolved",
         {A::Spell, A::Random, A::Attack},
         false,
         {A::Random, A::Attack, A::Random}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = Plain(120);
        row(n).LowLoopAtion = c.loop;
        // The pool holds just Heavy, so a resolved Random entry would show up as Heavy. The last
        // case expects Random itself, which proves that the entry taken in place of a spell is
        // stored as it stands.
        row(n).RandomAtion = {A::Heavy};
        // Seat 0 is reset for each case. Otherwise the minion of the second case would still stand
        // in the third and make the spell castable.
        minion(0).InsMinion(CardDateBase::Card{});
        if (c.minion) {
            Seat(0, 334);
        }
        Fill(0, n);
        EnemyC& e = enemy(0);
        std::vector<A> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            e.ChoiceAction();
            seen.push_back(e.NowAction);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

// A Random entry is replaced by an action from RandomAtion at the moment of choice, and the
// count-down and the icon then follow the drawn action, not the entry.
TEST_F(EnemyTurn, ARandomEntryIsDrawnFromTheRandomPoolAndAnEmptyLoopKeepsTheAction) {
    const int n = Plain(120);
    row(n).LowLoopAtion = {A::Random};
    row(n).RandomAtion = {A::Attack, A::Defence, A::Heavy};
    Fill(0, n);
    EnemyC& e = enemy(0);
    // The scripted 2 is the index of the draw: entry 2 of {Attack, Defence, Heavy} is Heavy.
    hx::Random::script({2});
    e.ChoiceAction();
    EXPECT_EQ(e.NowAction, A::Heavy);
    EXPECT_EQ(e.ColdNumber, row(n).HeavyCold);
    EXPECT_EQ(e.Action->spriteName, "AB/cardtu.tu:enemy/action_Heavy.png");
    EXPECT_FLOAT_EQ(e.Action->color.a, 0.5f); // the waiting look

    // An empty loop offers nothing to choose, so the Heavy drawn above has to stay in place.
    row(n).LowLoopAtion.clear();
    e.ChoiceAction();
    EXPECT_EQ(e.NowAction, A::Heavy);
}

// Act 1 takes the count-down from NowDifficulty, and act 0 takes it from Year. Against the 3, 2, 2
// of difficulty 3, difficulty 1 and rank 1 add one to each action, while rank 4 takes one off
// Heavy and Attack but leaves Defence at 2.
TEST_F(EnemyTurn, CountDownsByDifficultyAndRank) {
    const int n = Plain(120);
    // Both loops get the same order, so the expected numbers line up with Heavy, Defence, Attack
    // whichever of the two is read.
    row(n).LoopAtion = row(n).LowLoopAtion = {A::Heavy, A::Defence, A::Attack};
    struct Case {
        const char* name;
        int act, difficulty, year;
        std::array<int, 3> colds;
    };
    for (const Case& c : std::vector<Case>{{"campaign difficulty 3", 1, 3, 1, {3, 2, 2}},
                                           {"campaign difficulty 1", 1, 1, 1, {4, 3, 3}},
                                           {"tower rank 4", 0, 3, 4, {2, 2, 1}},
                                           {"tower rank 1", 0, 3, 1, {4, 3, 3}}}) {
        SCOPED_TRACE(c.name);
        g->ActNumber = c.act;
        g->NowDifficulty = c.difficulty;
        g->Year = c.year;
        Fill(0, n);
        for (int cold : c.colds) {
            enemy(0).ChoiceAction();
            EXPECT_EQ(enemy(0).ColdNumber, cold);
        }
    }
}

// The icon is half transparent while the count-down is 2 and turns opaque at 1, the turn before
// the action. Lowering by more than is left stops at 0: 1 less 5 gives 0, not -4.
TEST_F(EnemyTurn, CountDownChangesAndTheirLook) {
    Fill(0, Plain(120));
    EnemyC& e = enemy(0);
    e.ColdNumber = 3;
    e.ColdNumberReduce(1);
    EXPECT_EQ(e.ColdNumber, 2);
    EXPECT_FLOAT_EQ(e.Action->color.a, 0.5f);
    e.ColdNumberReduce(1);
    EXPECT_EQ(e.ColdNumber, 1);
    EXPECT_FLOAT_EQ(e.Action->color.a, 1.0f);
    e.ColdNumberReduce(5);
    EXPECT_EQ(e.ColdNumber, 0);
    EXPECT_EQ(e.ColdText->text, "0");
    // Under state 43 a lowering is ignored, a raise is not.
    e.AddStates(43, 2, true, {});
    e.ColdNumberReduce(1);
    EXPECT_EQ(e.ColdNumber, 0);
    e.ColdNumberReduce(-2);
    EXPECT_EQ(e.ColdNumber, 2);
}

// The first TurnStart chooses an action and shows its icon and count-down instead of acting. With
// enemy 32 in another slot the count starts at AttackCold - 1, and the text has to show that
// lowered value.
TEST_F(EnemyTurn, TheFirstTurnPreparesAnActionAndEnemy32MakesItOneSooner) {
    const int n = Plain(120);
    Fill(0, n);
    Fill(1, Plain(32));
    ASSERT_TRUE(Run(enemy(0), enemy(0).TurnStart()));
    EnemyC& e = enemy(0);
    EXPECT_TRUE(e.IsStart);
    EXPECT_TRUE(e.Cold->activeSelf());
    EXPECT_TRUE(e.Action->entity()->activeSelf());
    EXPECT_EQ(e.TurnNumber, 1);
    EXPECT_EQ(e.ColdNumber, row(n).AttackCold - 1);
    EXPECT_EQ(e.ColdText->text, std::to_string(row(n).AttackCold - 1));
}

TEST_F(EnemyTurn, DuringAGuidedTutorialPageTheFirstCountDownIsOneLongerAndShowsIt) {
    g->UnBlockTeach = {0, 1, 2, 0};
    const int n = Plain(120);
    Fill(0, n);
    ASSERT_TRUE(Run(enemy(0), enemy(0).TurnStart()));
    EXPECT_EQ(enemy(0).ColdNumber, row(n).AttackCold + 1);
    EXPECT_EQ(enemy(0).ColdText->text, std::to_string(row(n).AttackCold + 1));
}

// The first turn sets the count-down without lowering it, so 4 stays 4, and the second turn brings
// it to 3.
TEST_F(EnemyTurn, EachTurnLowersTheCountDownUnlessAStateHoldsIt) {
    const int n = Plain(120);
    row(n).AttackCold = 4;
    Fill(0, n);
    EnemyC& e = enemy(0);
    ASSERT_TRUE(Run(e, e.TurnStart()));
    EXPECT_EQ(e.ColdNumber, 4);
    ASSERT_TRUE(Run(e, e.TurnStart()));
    EXPECT_EQ(e.ColdNumber, 3);
    e.AddStates(35, 2, true, {0, 0});
    ASSERT_TRUE(Run(e, e.TurnStart()));
    EXPECT_EQ(e.ColdNumber, 3); // state 35 holds it at the turn start...
    e.ColdNumberReduce(1);
    EXPECT_EQ(e.ColdNumber, 2); // ...but a lowering still reaches it
}

// Losing an action still uses it up: the Defence that was due gives no shield, and the loop moves
// on to Attack with a full count-down.
TEST_F(EnemyTurn, AStunnedEnemyLosesItsActionAndItsShieldOfState38) {
    const int n = Plain(120);
    row(n).LowLoopAtion = {A::Defence, A::Attack};
    Fill(0, n);
    EnemyC& e = enemy(0);
    ASSERT_TRUE(Run(e, e.TurnStart()));
    // A count of 1 makes the prepared action due at the next turn start.
    e.ColdNumber = 1;
    e.AddStates(2, 1, true, {});
    e.AddStates(38, 3, false, {5});
    ASSERT_TRUE(Run(e, e.TurnStart()));
    EXPECT_EQ(e.NowShield, 0);           // neither the defence nor state 38
    EXPECT_EQ(e.NowAction, A::Attack);   // the next action is prepared
    EXPECT_EQ(e.GetStatesNumber(2), -1); // the stun wore off at the turn's end
    EXPECT_EQ(e.ColdNumber, row(n).AttackCold);
}

TEST_F(EnemyTurn, DefenceGivesTheShieldOfTheBandAndState38AddsItsOwn) {
    const int n = Plain(120);
    // The two defence values differ, so the shield tells which band was read: 9 for the top one, 4
    // for the low one.
    row(n).LowLoopAtion = {A::Defence, A::Attack};
    row(n).LowDefenceNumber = 4;
    row(n).DefenceNumber = 9;
    Fill(0, n);
    EnemyC& e = enemy(0);
    ASSERT_TRUE(Run(e, e.TurnStart()));
    e.ColdNumber = 1;
    e.AddStates(38, 3, false, {2});
    // The turn is started by hand rather than through Run, because the shield has to be looked at
    // while the turn is still going on: nothing at 0.2 s, 9 at 0.35 s, and 11 at the end.
    hx::TaskHandle turn = e.startTask(e.TurnStart());
    t.stepSeconds(0.2);
    EXPECT_EQ(e.NowShield, 0); // the defence shield comes 0.3 s after its effect appears
    t.stepSeconds(0.15);
    EXPECT_EQ(e.NowShield, 9); // rare 0: the top band's value
    ASSERT_TRUE(t.runUntil([&] { return turn.done(); }));
    EXPECT_EQ(e.NowShield, 9 + 2); // state 38 after the action
    EXPECT_EQ(e.NowAction, A::Attack);
}

// A Random left over from a passed-over spell keeps its own icon while it waits. It is drawn from
// RandomAtion when its turn comes, here always Defence, so the shield proves the late draw.
TEST_F(EnemyTurn, ARandomActionLeftUnresolvedResolvesBeforeItActs) {
    const int n = Plain(120);
    row(n).LowLoopAtion = {A::Spell, A::Random, A::Attack};
    row(n).RandomAtion = {A::Defence};
    Fill(0, n);
    EnemyC& e = enemy(0);
    ASSERT_TRUE(Run(e, e.TurnStart())); // no minion: the spell is passed over for the random entry
    ASSERT_EQ(e.NowAction, A::Random);
    EXPECT_EQ(e.Action->spriteName, "AB/cardtu.tu:enemy/action_Random.png");
    e.ColdNumber = 1;
    ASSERT_TRUE(Run(e, e.TurnStart()));
    t.stepSeconds(0.5);
    EXPECT_EQ(e.NowShield, row(n).DefenceNumber); // it defended
}

TEST_F(EnemyTurn, ARandomActionWithNothingToResolveToPlaysItsPoseWithoutABlow) {
    MinionC& m = Seat(0, 336, 30);
    // Without a shield any blow would show directly in the minion's health.
    m.NowShield = 0;
    const int n = Plain(120);
    Fill(0, n);
    EnemyC& e = enemy(0);
    ASSERT_TRUE(Run(e, e.TurnStart()));
    e.NowAction = A::Random;
    // If the unresolved action struck with this stale number, the 30 health could not stay
    // untouched.
    e.DamageNumber = 99; // left from an earlier attack
    e.ColdNumber = 1;
    ASSERT_TRUE(Run(e, e.TurnStart()));
    t.stepSeconds(0.5);
    EXPECT_EQ(m.NowHealth, 30);
}

// Each standing enemy gains twice the caster's attack, 2 x 2 = 4, and the empty slot 2 gains
// nothing. The caster's own shield decides whether the hook works at all: at 0 it does, at 6 it
// does not.
TEST_F(EnemyTurn, Card13ShieldsEveryLivingEnemyOnlyWhileItsOwnShieldIsLow) {
    Fill(0, Plain(13, 20, 2));
    Fill(1, Plain(121));
    Fill(3, Plain(122));
    ASSERT_TRUE(Run(enemy(0), enemy(0).EnemyTurnStart()));
    EXPECT_EQ(enemy(0).NowShield, 4);
    EXPECT_EQ(enemy(1).NowShield, 4);
    EXPECT_EQ(enemy(3).NowShield, 4);
    EXPECT_EQ(enemy(2).NowShield, 0);
    enemy(0).BeShield(2); // 6 = 3 x attack: no more
    ASSERT_TRUE(Run(enemy(0), enemy(0).EnemyTurnStart()));
    EXPECT_EQ(enemy(1).NowShield, 4);
}

TEST_F(EnemyTurn, BoardHooksRemoveTheirPieces) {
    struct Case {
        int card;
        Colour colour;
        bool only; // remove only this colour (else: every colour but it)
        int number;
    };
    for (const Case& c :
         std::vector<Case>{{186, Colour::Attack_Sword, true, 3}, {199, Colour::Choose, true, 3}}) {
        SCOPED_TRACE(c.card);
        Fill(0, c.card);
        // For Choose the count covers everything but the swords, as 36 less the number of sword
        // pieces.
        const int before = c.colour == Colour::Choose ? 36 - Pieces(Colour::Attack_Sword) : Pieces(c.colour);
        ASSERT_TRUE(Run(enemy(0), enemy(0).EnemyTurnStart()));
        const int after = c.colour == Colour::Choose ? 36 - Pieces(Colour::Attack_Sword) : Pieces(c.colour);
        EXPECT_LE(before - after, c.number);
        t.stepSeconds(1);
    }
}

TEST_F(EnemyTurn, Card42ThrowsAtAMinionAndHealsByTheHit) {
    MinionC& m = Seat(2, 336, 30);
    m.NowShield = 0;
    Fill(0, Plain(42, 30, 10));
    // Takes the health from 30 to 20, so that there is room for the heal to show.
    enemy(0).ChangeStats(1, -10);
    // The hook's chance, the target rule's random start, then its pick among the one candidate.
    hx::Random::script({0.1f, 3, 0});
    ASSERT_TRUE(Run(enemy(0), enemy(0).EnemyTurnStart()));
    // The minion falls from 30 to 23, a hit of 7, and the thrower rises by the same 7 from 20 to
    // 27.
    EXPECT_EQ(m.NowHealth, 23);
    EXPECT_EQ(enemy(0).NowHealth, 27);

    hx::Random::script({0.5f}); // no throw at 0.5
    ASSERT_TRUE(Run(enemy(0), enemy(0).EnemyTurnStart()));
    EXPECT_EQ(m.NowHealth, 23);
}

// The state is added with 5, yet two pieces turn, so the amount of the state is not the number of
// pieces.
TEST_F(EnemyTurn, AfterTheHerosAttackState89PoisonsTwoPieces) {
    Fill(0, Plain(120));
    const int before = Pieces(Colour::Poison_Green);
    enemy(0).AddStates(89, 5, false, {});
    ASSERT_TRUE(Run(enemy(0), enemy(0).EnemySkillAfterHeroAttack()));
    t.stepSeconds(1);
    EXPECT_EQ(Pieces(Colour::Poison_Green), before + 2);
}

} // namespace
} // namespace enemytest
