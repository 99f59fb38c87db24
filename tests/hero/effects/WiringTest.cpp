// Where the battle's own code makes the library's effects: the minion passes 42 and 286 land their hits
// when their projectiles burst, an enemy's defence gains its shield when the shield shows, the debug keys
// of the test fight make each kind, and every effect template of the content reads with its component.

#include "EffectFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "game/data/CardDateBase.h"
#include "game/hero/ThrowBurst.h"
#include "game/hero/effects/DefenceC.h"
#include "game/hero/effects/EffectDebugKeys.h"
#include "game/hero/effects/EffectLibrary.h"
#include "game/hero/effects/Effects.h"
#include "game/hero/effects/FirebirdC.h"
#include "game/hero/effects/ThrowBurstCurve.h"

#include <gtest/gtest.h>

namespace effecttest {
namespace {

// Runs the battle's own skill, defence and debug-key code on the fixture's scene and checks which
// effects appear and when their results land. The skill and defence tests start a task, find the
// effect component it made, then step frame by frame, asserting that health or shield stays
// unchanged until the effect reaches its moment. Only then do they let the task finish and compare
// the final numbers. The remaining tests cover the templates the fight holds, the debug keys and
// the showcase's kinds.
class Wiring : public EffectFixture {
protected:
    // A plain card carrying the passive of `pass`.
    MinionC* Carrying(int slot, int pass, int attack) {
        miniontest::Card c = Plain(20, attack);
        c.Fix = pass;
        // Gives each slot's card its own number: slot 0 gets 300, slot 1 gets 301.
        c.OnlyNumber = 300 + slot;
        m[static_cast<std::size_t>(slot)]->InsMinion(c);
        return m[static_cast<std::size_t>(slot)];
    }
    // Runs `task` on the slot until the first frame a projectile of `card` has burst, then until the end.
    void RunWatchingTheShot(MinionSkill& s, hx::Task task, int enemy, int before) {
        // No frame is stepped between starting the task and looking for the projectile, so the
        // skill must have made it by the time startTask returns.
        const hx::TaskHandle h = s.startTask(std::move(task));
        ThrowBurst* shot = t.findComponent<ThrowBurst>();
        ASSERT_NE(shot, nullptr) << "the card's projectile flies";
        EXPECT_TRUE(shot->IsEnemy);
        EXPECT_EQ(shot->Target, enemy);
        // A set toend means the projectile has not burst yet. Health is compared before each step,
        // so the hit may land in the very frame of the burst but not in an earlier one.
        while (shot->toend) {
            EXPECT_EQ(e[static_cast<std::size_t>(enemy)]->NowHealth, before) << "no hit before the burst";
            t.step();
        }
        ASSERT_TRUE(t.runUntil([&] { return h.done(); }, 10));
    }
};

TEST_F(Wiring, Pass42HitsARandomEnemyWhenItsBloodShotBurstsAndHealsAsMuch) {
    MinionC* bat = Carrying(0, 42, 10);
    // Wounding the bat first makes the heal visible: the 7 taken from the foe, 30 to 23, lifts it
    // from 12 to 19. The foe in slot 3 is the only one placed here, so the random pick has a known
    // result.
    bat->NowHealth = 12;
    Foe(3, 334, 30);
    RunWatchingTheShot(*bat->MinionSkill, bat->MinionSkill->MinionQuad(4), 3, 30);
    EXPECT_EQ(e[3]->NowHealth, 30 - 7);
    EXPECT_EQ(bat->NowHealth, 12 + 7);
}

TEST_F(Wiring, Pass286ThrowsItsSpearAtItsLanesBackEnemyAndHitsOnTheBurst) {
    MinionC* thrower = Carrying(1, 286, 6);
    // Two foes are needed to tell the targets apart: the spear must pass over slot 1, which stays
    // at 30, and take the thrower's 6 from slot 3, leaving 24.
    Foe(1, 334, 30);
    Foe(3, 334, 30);
    RunWatchingTheShot(*thrower->MinionSkill, thrower->MinionSkill->MinionSkillAfterHeroAttack(), 3, 30);
    EXPECT_EQ(e[3]->NowHealth, 24);
    EXPECT_EQ(e[1]->NowHealth, 30);
}

TEST_F(Wiring, AnEnemysDefenceGainsItsShieldWhenTheShieldShows) {
    e[0]->IntoDate(6);
    t.step();
    // Read after the step that follows IntoDate, so the comparison starts from the shield the
    // enemy has before it defends.
    const int before = e[0]->NowShield;
    const hx::TaskHandle h = e[0]->startTask(e[0]->Defence());
    DefenceC* shield = t.findComponent<DefenceC>();
    ASSERT_NE(shield, nullptr);
    // Without an amount above zero the last comparison would also hold for a defence that adds
    // nothing.
    EXPECT_GT(shield->Number, 0);
    // ToShield marks the moment the shield shows; until it is set, the enemy's own value must not
    // move.
    while (!shield->ToShield) {
        EXPECT_EQ(e[0]->NowShield, before);
        t.step();
    }
    ASSERT_TRUE(t.runUntil([&] { return h.done(); }, 5));
    EXPECT_EQ(e[0]->NowShield, before + shield->Number);
}

TEST_F(Wiring, TheFightTakesItsNumbersShieldAndAttackTemplatesFromTheCardTable) {
    // The list holds the addresses of the fight's own fields, so the loop tests whether each one
    // is set without copying it.
    for (const auto* tpl : {&fight->HurtGo, &fight->DefenceGo, &fight->BeShieldGo, &fight->BeHealthGo,
                            &fight->EatGo, &fight->Bow, &fight->Through, &fight->Sweep, &fight->Boom}) {
        EXPECT_TRUE(*tpl);
    }
    EXPECT_NE(fight->Bow->getComponent<ThrowBurst>(), nullptr);
    EXPECT_NE(fight->DefenceGo->getComponent<DefenceC>(), nullptr);
    EXPECT_NE(Effects::CardTemplate(FirebirdC::kCard)->getComponent<FirebirdC>(), nullptr);
}

TEST_F(Wiring, TheDebugKeysChooseAKindAndMakeItOnlyInTheTestFight) {
    auto* keys = t.findComponent<EffectDebugKeys>();
    ASSERT_NE(keys, nullptr);
    Army();
    // The locked case comes first, while no projectile exists, so finding none proves that Return
    // made nothing.
    g->IsTest = false;
    t.tapKey(hx::Key::Return);
    t.step();
    EXPECT_EQ(t.findComponent<ThrowBurst>(), nullptr);
    EXPECT_FALSE(keys->Label->entity()->activeSelf());
    g->IsTest = true;
    // A step follows each tap so that every press is handled in a frame of its own. Three presses
    // end at index 3, so the choice began at 0.
    t.tapKey(hx::Key::PageDown);
    t.step();
    t.tapKey(hx::Key::PageDown);
    t.step();
    t.tapKey(hx::Key::PageDown);
    t.step();
    EXPECT_EQ(keys->Chosen, 3);
    EXPECT_NE(keys->Label->text.find("ThrowBurstCurve"), std::string::npos);
    t.tapKey(hx::Key::Return);
    t.step();
    EXPECT_NE(t.findComponent<ThrowBurstCurve>(), nullptr);
    // Four presses up from 3 go through 2, 1 and 0 and then wrap round to the last kind.
    t.tapKey(hx::Key::PageUp);
    t.step();
    t.tapKey(hx::Key::PageUp);
    t.step();
    t.tapKey(hx::Key::PageUp);
    t.step();
    t.tapKey(hx::Key::PageUp);
    t.step();
    EXPECT_EQ(keys->Chosen, static_cast<int>(EffectShowcase::Kinds().size()) - 1);
}

TEST_F(Wiring, EveryKindOfTheShowcaseCanBeMadeAndTheFightGoesOn) {
    Army();
    for (std::size_t i = 0; i < EffectShowcase::Kinds().size(); ++i) {
        // The two aims turn through the four slots one apart, so a kind is never aimed at equal
        // indices: i = 3 gives enemy 3 and minion 0.
        showcase->AimEnemy = static_cast<int>(i % 4);
        showcase->AimMinion = static_cast<int>((i + 1) % 4);
        hx::Entity* made = showcase->Play(static_cast<int>(i));
        const std::string_view name = EffectShowcase::Kinds()[i].name;
        // This kind is exempt from returning an entity, so a null result from it is accepted.
        if (name != "State markers") {
            EXPECT_NE(made, nullptr) << name;
        }
        // Five frames are fewer than an effect may need, so kinds can overlap. The longer wait
        // after the loop gives them time to end before the flag is checked.
        t.step(5);
    }
    t.stepSeconds(4);
    EXPECT_FALSE(fight->IsOnFireBired);
}

} // namespace
} // namespace effecttest
