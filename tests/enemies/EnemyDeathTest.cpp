// An enemy's death in its order, the waves of the queue, revival, eating, the frog and the delayed
// blasts.

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"

namespace enemytest {
namespace {

// Kills enemies, mostly with one oversized hit, and checks what the death leaves behind: marks,
// states and sequences cleared, effects fired, and the slot refilled from the front of
// g->EnemyNumbersList. The refill happens inside the DamageEffects call, so a newcomer can be read
// straight after Kill, while blasts need extra frames. An enemy slot outlives its card:
// TheCard.Number 0 marks it empty, and DeadCardNumber remembers the card that died there until
// Revive brings it back.
class EnemyDeath : public EnemyFixture {
protected:
    // 999 exceeds the health of the enemies killed here, and with both flags false the hit is
    // neither attack nor magic.
    void Kill(int slot) { fight->DamageEffects(slot, 999, false, false); }
};

// WaveNumber goes from 1 to 2 and 3 with the two refills and stays at 3 on the last death, which
// finds the queue empty. The counter text shows how many cards still wait.
TEST_F(EnemyDeath, WavesRefillTheSlotUntilTheQueueIsEmpty) {
    const int a = Plain(120, 10), b = Plain(121, 10), c = Plain(122, 10);
    g->EnemyNumbersList = {b, c};
    Fill(0, a);
    enemy(0).WaveNumber = 1;
    Kill(0);
    EXPECT_EQ(enemy(0).TheCard.Number, b);
    EXPECT_EQ(enemy(0).DeadCardNumber, a);
    EXPECT_EQ(enemy(0).WaveNumber, 2);
    EXPECT_EQ(g->EnemyNumbersList, std::vector<int>{c});
    ASSERT_TRUE(fight->MoreEnemy);
    EXPECT_TRUE(fight->MoreEnemy->activeSelf());
    EXPECT_EQ(fight->MoreEnemy->findChild("Text")->getComponent<hx::TextRenderer>()->text, "1");
    Kill(0);
    EXPECT_EQ(enemy(0).TheCard.Number, c);
    EXPECT_TRUE(g->EnemyNumbersList.empty());
    EXPECT_FALSE(fight->MoreEnemy->activeSelf());
    Kill(0);
    EXPECT_EQ(enemy(0).TheCard.Number, 0);
    EXPECT_EQ(enemy(0).WaveNumber, 3);
    EXPECT_EQ(enemy(0).DeadCardNumber, c);
}

TEST_F(EnemyDeath, ANewcomerMidFightStartsItsTurnAtOnce) {
    fight->FSM->TransitionState(StateType::OurTurn);
    const int b = Plain(121);
    g->EnemyNumbersList = {b};
    Fill(0, Plain(120, 10));
    Kill(0);
    EXPECT_EQ(enemy(0).TheCard.Number, b);
    EXPECT_TRUE(enemy(0).IsStart);
    EXPECT_TRUE(enemy(0).Cold->activeSelf());
}

TEST_F(EnemyDeath, DeathClearsTheMarksItPlacedItsOwnMarksAndItsStates) {
    Seat(1, 334);
    Fill(0, Plain(120, 10));
    Fill(2, Plain(121, 10));
    EnemyC& e = enemy(0);
    // The last two arguments name who placed the mark: 1 for an enemy or 0 for a minion, then the
    // slot. Marks by enemy 0 must be found on both sides of the field when it dies.
    minion(1).AddMark(1, 1, 0); // placed by enemy 0
    enemy(2).AddMark(3, 1, 0);
    e.AddMark(2, 0, 1); // placed on enemy 0 by minion 1
    e.AddStates(5, 2, false, {1});
    e.AddStates(15, 2, true, {});
    ASSERT_TRUE(e.MarkGo);
    Kill(0);
    EXPECT_FALSE(minion(1).HaveMark(1, 1, 0));
    EXPECT_FALSE(enemy(2).HaveMark(3, 1, 0));
    EXPECT_TRUE(e.MarkDates.empty());
    EXPECT_FALSE(e.MarkGo);
    EXPECT_TRUE(e.states.empty());
    EXPECT_TRUE(e.statesEff.empty());
    EXPECT_FALSE(e.getComponent<hx::Animator>()->getBool("IsLevitating"));
}

TEST_F(EnemyDeath, DeathEffectsOfStates) {
    Seat(0, 334);
    Fill(0, Plain(120, 10));
    Fill(1, Plain(121, 10));
    Fill(3, Plain(122, 10));
    enemy(1).ColdNumber = 5;
    enemy(3).ColdNumber = 3;
    enemy(0).AddStates(22, 1, false, {});
    enemy(0).AddStates(61, 1, false, {});
    const int money = g->Money;
    // Enemy 0 carries states 22 and 61 together; between them this one death takes the others'
    // ColdNumber from 5 and 3 to 0 and pays 200 money.
    Kill(0);
    EXPECT_EQ(enemy(1).ColdNumber, 0);
    EXPECT_EQ(enemy(3).ColdNumber, 0);
    EXPECT_EQ(g->Money, money + 200);
}

TEST_F(EnemyDeath, TheHerosPassive39PoisonsTheOthers) {
    g->NowHero.Passives = {39};
    g->NowHero.Level = 2;
    Fill(0, Plain(120, 10));
    Fill(1, Plain(121, 10));
    Kill(0);
    const int p = enemy(1).GetStatesNumber(0);
    ASSERT_GE(p, 0);
    EXPECT_EQ(enemy(1).states[static_cast<std::size_t>(p)].Rank, 8);
    EXPECT_TRUE(enemy(1).states[static_cast<std::size_t>(p)].CanReduce);
}

TEST_F(EnemyDeath, State83EndsThePlayersTurnAndReadiesTheOthers) {
    fight->FSM->TransitionState(StateType::OurTurn);
    Fill(0, Plain(120, 10));
    Fill(2, Plain(121, 10));
    enemy(2).ColdNumber = 4;
    enemy(0).AddStates(83, 5, false, {});
    Kill(0);
    EXPECT_EQ(enemy(2).ColdNumber, 0);
    // ColdNumber is checked as soon as the hit returns, but the change of turn may need more time,
    // hence the bounded wait.
    ASSERT_TRUE(t.runUntil([&] { return fight->FSM->CurrentType() == StateType::EnemyTurn; }, 900));
}

TEST_F(EnemyDeath, AnEliteKillCountsInTheTowerTally) {
    g->ActNumber = 0;
    g->Year = 1;
    fight->EnemyBadass = {3};
    Fill(0, Plain(120, 10));
    enemy(0).IntoBadass();
    const int tally = g->PataCountDate[1];
    Kill(0);
    EXPECT_EQ(g->PataCountDate[1], tally + 1);
}

TEST_F(EnemyDeath, AnotherDeathWhileAFirebirdIsPendingIsStillTalliedAndRefilled) {
    const int b = Plain(121);
    g->EnemyNumbersList = {b};
    Fill(0, Plain(120, 10));
    Fill(1, Plain(122, 10));
    fight->IsOnFireBired = true; // a firebird of another slot is on its way
    Kill(0);
    EXPECT_EQ(enemy(0).DeadCardNumber, 120);
    EXPECT_EQ(enemy(0).TheCard.Number, b);
}

TEST_F(EnemyDeath, ADoubleDeathInOneVolleyRefillsBothSlotsInOrder) {
    const int a = Plain(120, 5), b = Plain(121, 5), c = Plain(122), d = Plain(123);
    g->EnemyNumbersList = {c, d};
    Fill(0, a);
    Fill(1, b);
    // Slot 0 is refilled before the loop reaches slot 1, so the queue is used in slot order: c,
    // then d. The volley has already passed slot 0 when c stands there, which leaves c at full
    // health.
    for (int slot = 0; slot < 4; ++slot) {
        fight->DamageEffects(slot, 9, true, false); // a blow on every slot, in slot order
    }
    EXPECT_EQ(enemy(0).TheCard.Number, c);
    EXPECT_EQ(enemy(1).TheCard.Number, d);
    EXPECT_EQ(enemy(0).DeadCardNumber, a);
    EXPECT_EQ(enemy(1).DeadCardNumber, b);
    EXPECT_EQ(enemy(0).NowHealth, row(c).LowHealth); // the newcomers were not hit
}

TEST_F(EnemyDeath, Enemy257BlastsAMinionUnlessItDiesLast) {
    Seat(2, 334, 30).NowShield = 0;
    Fill(0, Plain(257, 10, 4));
    Kill(0); // the last enemy on the field: no blast
    t.step(3);
    EXPECT_EQ(minion(2).NowHealth, 30);
    EXPECT_TRUE(fight->IsFightOver); // that death won the fight; the rest plays on as a new one
    fight->IsFightOver = false;

    Fill(0, Plain(257, 10, 4));
    Fill(3, Plain(121));
    Kill(0);
    t.step(3);
    EXPECT_EQ(minion(2).NowHealth, 24); // (int)(4 x 1.5)
}

TEST_F(EnemyDeath, ARevivalPushesTheOccupantBackToTheFrontOfTheQueue) {
    const int a = Plain(120, 10), b = Plain(121, 12);
    g->EnemyNumbersList = {b, 130};
    Fill(0, a);
    Kill(0); // b takes the slot
    ASSERT_EQ(enemy(0).TheCard.Number, b);
    enemy(0).AddStates(5, 1, false, {1});
    // After the kill the queue is {130}. Reviving a puts b back in front, giving {b, 130}, and
    // resets DeadCardNumber to 0, so a second call finds no card to bring back.
    enemy(0).Revive(7);
    EXPECT_EQ(enemy(0).TheCard.Number, a);
    EXPECT_EQ(enemy(0).NowHealth, 7);
    EXPECT_EQ(enemy(0).DeadCardNumber, 0);
    EXPECT_EQ(g->EnemyNumbersList, (std::vector<int>{b, 130}));
    EXPECT_GE(enemy(0).GetStatesNumber(5), 0); // the slot keeps what the occupant carried

    enemy(0).Revive(5); // nothing left to revive
    EXPECT_EQ(enemy(0).TheCard.Number, a);
}

TEST_F(EnemyDeath, EatingAMinionHealsByItsHealthAndKillsIt) {
    MinionC& m = Seat(1, 334, 6);
    Fill(0, Plain(120, 20));
    enemy(0).ChangeStats(1, -10);
    // Losing 10 leaves 10 of 20, and the minion's 6 make 16. The enemy of 9 health eaten next
    // would give 25, but health stops at the maximum of 20.
    enemy(0).EatOne(true, 1);
    EXPECT_EQ(enemy(0).NowHealth, 16);
    EXPECT_EQ(m.TheCard.Number, 0);

    Fill(2, Plain(121, 9));
    enemy(0).EatOne(false, 2);
    EXPECT_EQ(enemy(0).NowHealth, 20);
    EXPECT_EQ(enemy(2).TheCard.Number, 0);
    EXPECT_EQ(enemy(2).DeadCardNumber, 121);
}

TEST_F(EnemyDeath, TheFrogSwallowsAMinionCleanlyAndGivesTheDeckCopyBackWhenItDies) {
    CardDateBase::Card copy = card(334);
    copy.OnlyNumber = 4711;
    copy.Attack = 9; // an upgraded copy of the deck
    g->AllDeck.push_back(copy);
    MinionC& m = minion(2);
    m.InsMinion(copy);
    m.NowHealth = 5;
    Fill(0, Plain(271, 20));
    Fill(1, Plain(121));
    // What the swallowed minion placed and scheduled, and what was placed on it.
    enemy(1).AddMark(0, 0, 2);
    m.MinionSkill->CountDownList.push_back({0, 3, 1, 1});
    m.AddMark(1, 1, 1);

    enemy(0).FrogSwallow(2);
    EXPECT_EQ(m.TheCard.Number, 0);
    EXPECT_FALSE(enemy(1).HaveMark(0, 0, 2));
    EXPECT_TRUE(m.MinionSkill->CountDownList.empty());
    EXPECT_TRUE(m.MarkDates.empty());
    const int s = enemy(0).GetStatesNumber(40);
    ASSERT_GE(s, 0);
    // After a leading 0 the state keeps the minion's slot 2, health 5, card 334 and OnlyNumber
    // 4711. The upgraded attack of 9 is not among them, so it has to come back from the deck copy.
    EXPECT_EQ(enemy(0).states[static_cast<std::size_t>(s)].Date, (std::vector<int>{0, 2, 5, 334, 4711}));

    Kill(0);
    EXPECT_EQ(m.TheCard.Number, 334);
    EXPECT_EQ(m.TheCard.OnlyNumber, 4711);
    EXPECT_EQ(m.NowHealth, 5);
    EXPECT_EQ(m.TheCard.Attack, 9);
}

TEST_F(EnemyDeath, TheGhostsDelayedDeathOnlyTakesTheGhost) {
    Seat(0, 334, 30).NowShield = 0;
    const int b = Plain(121);
    g->EnemyNumbersList = {b};
    Fill(0, Plain(49, 6));
    enemy(0).startTask(enemy(0).GhostDead(6, 3));
    // The blast is still pending when the ghost dies and b takes the slot; the frames then pass
    // without harm to b or the minion. Left to run out, as in slot 1, it kills the ghost itself
    // and deals 6, 30 to 24.
    Kill(0); // killed before its own blast: the newcomer must not die for it
    ASSERT_EQ(enemy(0).TheCard.Number, b);
    t.step(4);
    EXPECT_EQ(enemy(0).TheCard.Number, b);
    EXPECT_EQ(minion(0).NowHealth, 30);

    Fill(1, Plain(49, 6));
    enemy(1).startTask(enemy(1).GhostDead(6, 3));
    t.step(4);
    EXPECT_EQ(enemy(1).TheCard.Number, 0);
    EXPECT_EQ(minion(0).NowHealth, 24);
}

TEST_F(EnemyDeath, DeathStopsTheSequenceUnderWay) {
    Fill(0, Plain(14, 10));
    fight->DamageEffects(0, 3, true, false); // the hurt reaction starts and waits a frame
    ASSERT_FALSE(enemy(0).nowCor.done());
    // No frame is stepped between hit and kill, so the reaction is still waiting; if death did not
    // end it, it could resume on a slot whose enemy is gone.
    Kill(0);
    EXPECT_TRUE(enemy(0).nowCor.done());
}

} // namespace
} // namespace enemytest
