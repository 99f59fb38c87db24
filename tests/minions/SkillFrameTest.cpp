// The frame of a minion's active skill: readiness, the click and the keys, aiming and its cancel, the
// refused target, the bookkeeping of a used skill, the use caps, the backlash of enemy 273, and a caster
// that dies while its skill waits. The proving scripts are the starting cards' (336: a fireball at an
// enemy, 334: an attack at once, 16: a skill strike that then adds swords).

#include "MinionFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/battle/UIC.h"
#include "game/hero/HeroVisuals.h"

namespace miniontest {
namespace {

// These tests drive a minion's active skill from readiness to its bookkeeping and read the results
// off the live fight. Each seats its units first, then starts the skill through simulated mouse
// and key input, through ClickSkillMode, or by passing SkillFire with a target entity to
// StartSkill. Effects arrive over later frames, so a test steps the clock before it reads health,
// charge or use counts. The helpers turn a unit's place into a screen click and read the overlay
// and draw order that aiming changes.
class SkillFrame : public MinionFixture {
public:
    hx::Vec2 Pixel(hx::Vec3 world) const {
        const hx::Vec3 p = hx::Camera::main()->worldToScreenPoint(world);
        return {p.x, p.y};
    }

    // The pointer rests on the unit for a frame before the click and is parked at pixel (4, 4)
    // afterwards, so later frames and sorting checks don't run with it still over the unit.
    void ClickOn(const hx::Entity& e, hx::MouseButton button = hx::MouseButton::Left) {
        const hx::Vec2 p = Pixel(e.transform().position());
        t.moveMouse(p.x, p.y);
        t.step();
        t.click(p.x, p.y, button);
        t.step();
        t.moveMouse(4, 4);
        t.step();
    }

    bool Overlay() const { return HeroVisuals::Shown(fight->UIC->BlackDi.get()); }
    static int Group(const hx::Entity& e) { return e.getComponent<hx::SortingGroup>()->sortingOrder; }
};

TEST_F(SkillFrame, AnAimedSkillRaisesItsTargetsAndFiresOnTheClickedEnemy) {
    MinionC* s = Ready(0, 336, 4);
    EnemyC* foe = Foe(1, 334, 20);
    ClickOn(*s->entity());
    ASSERT_TRUE(s->MinionSkill->SkillMode);
    EXPECT_TRUE(Overlay());
    EXPECT_EQ(Group(*foe->entity()), 31) << "the enemies the skill may take are drawn above the overlay";
    EXPECT_EQ(Group(*s->entity()), 9) << "an enemy skill leaves the minions at rest";

    ClickOn(*foe->entity());
    // The hit lands some frames after the click, so the wait ends on the first health loss and the
    // checks below describe the moment of impact.
    ASSERT_TRUE(t.runUntil([&] { return foe->NowHealth < 20; }, 600));
    EXPECT_EQ(foe->NowHealth, 10) << "2.5 x magic 4";
    EXPECT_FALSE(s->MinionSkill->SkillMode);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Group(*foe->entity()), 9);
    EXPECT_EQ(s->NowPower, s->TheCard.Power) << "the charge starts again";
    EXPECT_EQ(s->TheCard.SkillTimes, 1);
    EXPECT_EQ(Counter(23), 1) << "the fight counter of minion skills";
}

TEST_F(SkillFrame, ARightClickEndsAimingAndTheSkillStaysReady) {
    MinionC* s = Ready(0, 336);
    EnemyC* foe = Foe(1, 334, 20);
    ClickOn(*s->entity());
    ASSERT_TRUE(s->MinionSkill->SkillMode);
    ClickOn(*s->entity(), hx::MouseButton::Right);
    EXPECT_FALSE(s->MinionSkill->SkillMode);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Group(*foe->entity()), 9);
    EXPECT_TRUE(s->MinionSkill->SkillPerper);
    // NowPower counts down to 0 when charged. A spent skill would have put it back to
    // TheCard.Power, so 0 here shows the charge was kept.
    EXPECT_EQ(s->NowPower, 0);
}

TEST_F(SkillFrame, ARefusedTargetSpendsNothingAndMeetsNoBacklash) {
    MinionC* s = Ready(0, 336);
    EnemyC* striker = Foe(2, 273, 20);
    // A high magic makes an unwanted backlash visible: in the next test, magic 10 costs a caster
    // with magic 4 seven health.
    striker->NowMagic = 10;
    // An aimed click on the empty enemy slot 1.
    s->MinionSkill->StartSkill(s->MinionSkill->SkillFire(e[1]->entity()));
    t.stepSeconds(1);
    EXPECT_EQ(s->NowPower, 0);
    EXPECT_EQ(s->TheCard.SkillTimes, 0);
    EXPECT_TRUE(s->MinionSkill->SkillPerper);
    EXPECT_EQ(s->NowHealth, 20) << "enemy 273 punishes only a skill that was spent";
}

// Both cases start at 20 health: enemy magic 10 against caster magic 4 leaves 13, and enemy magic
// 4 against caster magic 6 leaves 14. The units are seated anew for each case, so the losses don't
// add up.
TEST_F(SkillFrame, ASpentSkillCostsItsCasterTheLargerOfTheTwoMagics) {
    struct Case {
        int enemyMagic, casterMagic, loss;
    };
    for (const Case c : {Case{10, 4, 7}, Case{4, 6, 6}}) {
        MinionC* s = Ready(0, 334, c.casterMagic);
        EnemyC* striker = Foe(1, 273, 20); // not in the caster's lane: its attack does not touch it
        striker->NowMagic = c.enemyMagic;
        s->MinionSkill->StartSkill(s->MinionSkill->SkillFire({}));
        t.stepSeconds(1.5);
        EXPECT_EQ(s->NowHealth, 20 - c.loss)
            << "enemy magic " << c.enemyMagic << ", caster magic " << c.casterMagic;
    }
}

TEST_F(SkillFrame, NoSkillInTheSetUpTurnNorUnderStates37And33) {
    MinionC* s = Place(0, 334, 20, 3);
    // The charge is set by hand while the fight is still in FightStart, so the turn is what holds
    // the first click back.
    s->NowPower = 0;
    s->RefreshStats();
    ASSERT_EQ(fight->FSM->CurrentType(), StateType::FightStart);
    s->MinionSkill->ClickSkillMode();
    EXPECT_EQ(s->TheCard.SkillTimes, 0) << "a ready skill waits for the player's turn";
    State(StateType::OurTurn);
    t.step();
    for (int blocking : {37, 33}) {
        s->AddStates(blocking, 2, true, {});
        s->MinionSkill->ClickSkillMode();
        EXPECT_EQ(s->TheCard.SkillTimes, 0) << "state " << blocking;
        // CloseStates takes the index that GetStatesNumber finds, not the state's number. Each
        // state must go before the next is tried, and the last click succeeds only because neither
        // remains.
        s->MinionSkill->CloseStates(s->MinionSkill->GetStatesNumber(blocking));
    }
    s->MinionSkill->ClickSkillMode();
    EXPECT_EQ(s->TheCard.SkillTimes, 1);
}

TEST_F(SkillFrame, Skill04FiresSlotZeroExceptOnAGuidedTutorialPage) {
    // Both slots are ready, so a key that reached the wrong minion would show in the other one's
    // count.
    MinionC* s = Ready(0, 334);
    MinionC* other = Ready(3, 334);
    // The blocked press comes first because a successful one would spend the charge and leave
    // nothing to block.
    g->UnBlockTeach[1] = 1;
    t.tapKey(hx::Key::Alpha4);
    t.step(2);
    EXPECT_EQ(s->TheCard.SkillTimes, 0);
    g->UnBlockTeach[1] = 0;
    t.tapKey(hx::Key::Alpha4);
    t.step(2);
    EXPECT_EQ(s->TheCard.SkillTimes, 1);
    EXPECT_EQ(other->TheCard.SkillTimes, 0) << "Skill01 is slot 3's";
}

TEST_F(SkillFrame, ACapClosesTheSkillForTheFightOnceItWasUsedThatOften) {
    MinionC* s = Ready(0, 334);
    // One use is below a cap of 3, so the first call leaves Power alone; it meets a cap of 1, so
    // the second sets Power to 0.
    s->TheCard.SkillTimes = 1;
    s->MinionSkill->SkillClose(3);
    EXPECT_NE(s->TheCard.Power, 0);
    s->MinionSkill->SkillClose(1);
    EXPECT_EQ(s->TheCard.Power, 0);
    EXPECT_FALSE(s->Power->activeSelf()) << "the charge badge is hidden";
    EXPECT_FALSE(s->MinionSkill->SkillPerper);
}

// Card 16's strike lands, then it waits 0.4 s before adding swords: a caster killed in that wait, by a
// hit whose reaction took its nowCor, adds nothing, also after the next card took its slot.
TEST_F(SkillFrame, ACasterThatDiesWhileItsSkillWaitsActsNoFurther) {
    // The surviving run is the control: it shows that swords do get added, which gives the
    // unchanged count of the other run its meaning.
    for (const bool dies : {false, true}) {
        MinionC* s = Ready(0, 16);
        Foe(0, 334, 50);
        const hx::TaskHandle skill = s->MinionSkill->StartSkill(s->MinionSkill->SkillFire(e[0]->entity()));
        // 0.3 s falls inside the script's 0.4 s wait, so the count is taken before any swords are
        // added, and the further second below runs well past it.
        t.stepSeconds(0.3);
        const int swords = Script::Count(Chess::Attack_Sword);
        if (dies) {
            fight->HurtEffects(0, 100, true, false);
            ASSERT_EQ(s->TheCard.Number, 0);
            // The slot's MinionC outlives its card, so the waiting script finds an occupied slot
            // again and must notice that the occupant is a different one.
            Place(0, 335);
        }
        t.stepSeconds(1);
        // The task has to finish in both runs; a caster's death must not leave it pending.
        EXPECT_TRUE(skill.done());
        if (dies) {
            EXPECT_EQ(Script::Count(Chess::Attack_Sword), swords) << "the rest of the script never ran";
        } else {
            EXPECT_GT(Script::Count(Chess::Attack_Sword), swords);
        }
    }
}

TEST_F(SkillFrame, AUnitRemembersItsOccupantAcrossARefill) {
    Foe(0, 334, 5);
    const Script::Unit aimed = Script::EnemyAt(0);
    EXPECT_TRUE(Script::Present(aimed));
    // The list supplies the enemy that refills the slot: 50 damage kills the occupant with 5
    // health, and enemy 1 takes its place.
    g->EnemyNumbersList = {1};
    fight->DamageEffects(0, 50, true, false);
    ASSERT_EQ(e[0]->TheCard.Number, 1) << "the wave refill stepped in";
    EXPECT_FALSE(Script::Present(aimed)) << "a rider aimed at the killed enemy skips the newcomer";
    EXPECT_TRUE(Script::Present(Script::EnemyAt(0)));
    // The newcomer's own starting values are the baseline, since the calls through the old unit
    // must leave them exactly as they are.
    const int cold = e[0]->ColdNumber;
    const int health = e[0]->NowHealth;
    const int shield = e[0]->NowShield;
    Script::AddState(aimed, 1, 3, false);
    Script::Cooldown(aimed, 1);
    Script::Heal(aimed, 1);
    Script::GainShield(aimed, 5);
    EXPECT_LT(e[0]->GetStatesNumber(1), 0) << "no state on the newcomer";
    EXPECT_EQ(e[0]->ColdNumber, cold);
    EXPECT_EQ(e[0]->NowHealth, health);
    EXPECT_EQ(e[0]->NowShield, shield);
    // The same call through a freshly taken unit works, so the earlier refusal came from the stale
    // occupant and not from the state or the enemy.
    Script::AddState(Script::EnemyAt(0), 1, 3, false);
    EXPECT_GE(e[0]->GetStatesNumber(1), 0) << "the newcomer taken anew takes it";
}

} // namespace
} // namespace miniontest
