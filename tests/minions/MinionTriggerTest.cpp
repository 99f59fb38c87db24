// The trigger moments of a minion and a few pass numbers that react at them.

#include "MinionFixture.h"

namespace miniontest {
namespace {

class MinionTrigger : public MinionFixture {
public:
    // A non-passive card carrying the passive of `pass`.
    MinionC* Carrying(int slot, int pass, int attack = 4) {
        Card c = Plain(20, attack);
        c.Fix = pass;
        c.OnlyNumber = 200 + slot;
        m[static_cast<std::size_t>(slot)]->InsMinion(c);
        return m[static_cast<std::size_t>(slot)];
    }
    void Run(MinionSkill& s, hx::Task task) {
        const hx::TaskHandle h = s.startTask(std::move(task));
        ASSERT_TRUE(t.runUntil([&] { return h.done(); }, 120));
    }
};

TEST_F(MinionTrigger, TurnStartCountsTheTurnAndRunsStatesThenPasses) {
    MinionC* s = Carrying(0, 13, 4);
    Place(1, 335, 10, 2, 0);
    s->AddStates(0, 2, true, {});
    Run(*s->MinionSkill, s->MinionSkill->MinionTurnStart());
    EXPECT_EQ(s->MinionSkill->TurnNumber, 1);
    EXPECT_EQ(s->NowHealth, 18) << "poison of rank 2 hurt before it decayed";
    EXPECT_EQ(s->states[0].Rank, 1);
    // Pass 13: the shield (0) is below twice the attack, so every minion gains level + 3.
    const int gain = s->MinionSkill->GetCardLevel() + 3;
    EXPECT_EQ(s->NowShield, gain);
    EXPECT_EQ(m[1]->NowShield, gain);
}

TEST_F(MinionTrigger, Item26ShieldsTheFrontRowAtTurnStart) {
    Item(26);
    Place(1, 334);
    Place(3, 335);
    Run(*m[1]->MinionSkill, m[1]->MinionSkill->MinionTurnStart());
    Run(*m[3]->MinionSkill, m[3]->MinionSkill->MinionTurnStart());
    EXPECT_EQ(m[1]->NowShield, 3);
    EXPECT_EQ(m[3]->NowShield, 0);
}

TEST_F(MinionTrigger, QuadAndAfterHeroAttackPasses) {
    MinionC* a = Carrying(0, 1, 5);
    Run(*a->MinionSkill, a->MinionSkill->MinionQuad(4));
    EXPECT_EQ(a->NowShield, 5);
    MinionC* b = Carrying(1, 290, 5);
    Run(*b->MinionSkill, b->MinionSkill->MinionSkillAfterHeroAttack());
    EXPECT_EQ(b->NowShield, 2);
}

TEST_F(MinionTrigger, AHitRunsTheHurtPassOneFrameLater) {
    MinionC* s = Carrying(2, 180);
    fight->HurtEffects(2, 3, true, false);
    EXPECT_EQ(s->MinionSkill->GetStatesNumber(32), -1);
    t.step(2);
    ASSERT_GE(s->MinionSkill->GetStatesNumber(32), 0);
    EXPECT_EQ(s->NowAttack, 4 + 2) << "state 32 of rank 1 adds its Date[0] (level + 2)";
}

// The tutorial deck's last card is 291 carrying 180's passive: in a slot it keeps its own active skill and
// reacts to a hit as 180 does.
TEST_F(MinionTrigger, TheTutorialDecksCard291CarriesThePassiveOf180) {
    g->InsTeachDate();
    ASSERT_FALSE(g->AllDeck.empty());
    Card fused = g->AllDeck.back();
    ASSERT_EQ(fused.Number, 291);
    ASSERT_EQ(fused.Fix, 180);
    fused.Health = fused.NowHealth = 30;
    m[1]->InsMinion(fused);
    EXPECT_EQ(m[1]->MinionSkill->GetPassNumber(), 180);
    EXPECT_GT(m[1]->TheCard.Power, 0) << "291's own active skill stays";
    fight->HurtEffects(1, 3, true, false);
    t.step(2);
    EXPECT_GE(m[1]->MinionSkill->GetStatesNumber(32), 0) << "180's passive answered the hit";
}

TEST_F(MinionTrigger, APlacementInTheSetUpTurnGetsNoEnterFieldTrigger) {
    Passive(9); // enter-field: state 6
    MinionC* s = Place(0, 334);
    t.step(2);
    EXPECT_EQ(s->MinionSkill->GetStatesNumber(6), -1);
    Foe(0); // an enemy, so the enemy turn lasts long enough to place a card in
    State(StateType::OurTurn);
    MinionC* later = Place(1, 335);
    t.step(2);
    EXPECT_GE(later->MinionSkill->GetStatesNumber(6), 0);
}

TEST_F(MinionTrigger, AppearTriggersOfTheHero) {
    Passive(7);
    g->NowHero.Level = 2;
    MinionC* s = Place(0, 334, 10, 3, 1);
    EXPECT_EQ(s->NowShield, 1 + 6) << "passive 7: shield hero level + 4";
    EXPECT_EQ(s->MinionSkill->TurnNumber, 0);
}

} // namespace
} // namespace miniontest
