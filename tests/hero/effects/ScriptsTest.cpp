// The small effect scripts and the number pop-ups, from their content templates, on the headless clock.

#include "EffectFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hero/BeShield.h"
#include "game/hero/HurtC.h"
#include "game/hero/PopupTemplates.h"
#include "game/hero/StealMoneyC.h"
#include "game/hero/ThrowBurst.h"
#include "game/hero/TidesC.h"
#include "game/hero/effects/BlizzardC.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/BooomC.h"
#include "game/hero/effects/BurstFade.h"
#include "game/hero/effects/ChangePsRatenumber.h"
#include "game/hero/effects/DefenceC.h"
#include "game/hero/effects/EffectParts.h"
#include "game/hero/effects/Effects.h"
#include "game/hero/effects/EffsC.h"
#include "game/hero/effects/ImmuneC.h"
#include "game/hero/effects/LoopFire.h"
#include "game/hero/effects/ManaBurn.h"
#include "game/hero/effects/RiderCharge.h"
#include "game/hero/effects/SkillSound.h"

#include <cmath>
#include <gtest/gtest.h>

namespace effecttest {
namespace {

// Checks timed effect components by spawning a template, or building an entity by hand, setting
// fields on the component and then stepping the fixture's clock. Fields are set before the first
// step, so the component's first frame already sees them. Durations come from TimeUntil, which
// runs frames until a condition holds, and sounds are counted by Plays from the audio log. Where
// an effect destroys itself, the test keeps an hx::Handle, which turns false once the entity is
// gone. The two plain TEST cases check pure functions and need no board.
class Scripts : public EffectFixture {
protected:
    // Frames until `cond` holds, and the game time it took from now.
    double TimeUntil(const std::function<bool()>& cond, int maxFrames = 600) {
        // Time is measured from the call, so successive calls give successive intervals and not
        // times since the spawn. A condition that never holds within maxFrames is recorded as a
        // failure, but the elapsed time is still returned and the test goes on. The result can
        // only land on a frame boundary, which is why callers allow 0.034, about two frames of
        // 1/60 s.
        const double from = hx::Time::timeAsDouble();
        EXPECT_TRUE(t.runUntil(cond, maxFrames));
        return hx::Time::timeAsDouble() - from;
    }
    // Counts over the whole play log, so the number accumulates through a test: a second play of
    // the same clip is expected as 2, not as 1 again.
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const auto& entry : hx::AudioSystem::current()->playLog()) {
            n += entry.clip == clip ? 1 : 0;
        }
        return n;
    }
};

// Zero is the boundary case: it takes the plus sign like a gain, while a negative number brings
// its own minus and gets nothing added.
TEST(HurtLabel, APlusForNoughtOrMoreAndTheSignOtherwise) {
    EXPECT_EQ(HurtC::Label(-7), "-7");
    EXPECT_EQ(HurtC::Label(0), "+0");
    EXPECT_EQ(HurtC::Label(5), "+5");
}

// The steps after the first frame add up to 0.1 + 0.8 = 0.9 s, when the number must still exist,
// and a further 0.15 s takes it past one second, when the handle must be empty.
TEST_F(Scripts, TheDamageNumberShowsItsBackdropFadesAFiftiethPerFixedStepAndGoesAfterASecond) {
    hx::Handle<hx::Entity> pop = PopupTemplates::ShowHurt(Effects::SlotPoint(true, 0), -7);
    auto* hurt = pop->getComponent<HurtC>();
    t.step();
    EXPECT_EQ(hurt->Text->text, "-7");
    EXPECT_TRUE(hurt->di->entity()->activeSelf());
    const float before = hurt->Text->color.a;
    t.step(1, 0.1); // five fixed steps
    // Each fixed step takes 0.05 off the alpha, so five of them take 0.25. The tolerance is just
    // over one step's fade, which allows for the frame boundary falling one fixed step early or
    // late.
    EXPECT_NEAR(hurt->Text->color.a, before - 5 * 0.05f, 0.051f);
    EXPECT_NEAR(hurt->di->color.a, hurt->Text->color.a, 0.06f);
    t.stepSeconds(0.8);
    EXPECT_TRUE(pop);
    t.stepSeconds(0.15);
    EXPECT_FALSE(pop);
}

// Spawns the fight's own template directly instead of going through ShowHurt, so that IsHurt and
// Number can be set by hand before the first frame reads them.
TEST_F(Scripts, AHitWithoutBackdropHidesIt) {
    hx::Entity* e = Effects::Spawn(fight->HurtGo, {0, 0, 0});
    auto* hurt = e->getComponent<HurtC>();
    hurt->IsHurt = false;
    hurt->Number = 0;
    t.step();
    EXPECT_FALSE(hurt->di->entity()->activeSelf());
    EXPECT_EQ(hurt->Text->text, "+0");
}

TEST_F(Scripts, TheGainNumberShowsItsAmountAtTheUnitForEightTenthsOfASecond) {
    Place(0, 334);
    hx::Handle<hx::Entity> pop = PopupTemplates::ShowGain(*m[0]->entity(), 6, false);
    EXPECT_EQ(pop->parent(), m[0]->entity());
    t.step();
    EXPECT_EQ(pop->getComponent<BeShield>()->Text->text, "6");
    // The wait starts after one frame has already run, so the measured time may fall a frame short
    // of 0.8; the tolerance covers that.
    EXPECT_NEAR(TimeUntil([&] { return !pop; }), 0.8, 0.034);
}

TEST_F(Scripts, TheEnemyShieldRisesAfterThreeTenthsShowsItsNumberAndIsGoneAt135) {
    hx::Handle<hx::Entity> e = Effects::Spawn(fight->DefenceGo, Effects::SlotPoint(true, 1));
    auto* shield = e->getComponent<DefenceC>();
    shield->Number = 6;
    t.step(); // its first frame
    EXPECT_FALSE(shield->ToShield);
    EXPECT_FALSE(shield->ShieldPS->entity()->activeSelf());
    EXPECT_NEAR(TimeUntil([&] { return shield->ToShield; }), 0.3, 0.034);
    EXPECT_TRUE(shield->ShieldPS->entity()->activeSelf());
    EXPECT_TRUE(shield->ShieldSPS->entity()->activeSelf());
    EXPECT_FALSE(shield->Text->entity()->activeSelf());
    t.stepSeconds(0.07);
    EXPECT_TRUE(shield->Text->entity()->activeSelf());
    EXPECT_EQ(shield->Text->text, "6");
    // The whole life is 1.35 s: 0.3 until the shield rises, the 0.07 already stepped, and the
    // remaining 1.0 - 0.07 + 0.05 = 0.98 measured here.
    EXPECT_NEAR(TimeUntil([&] { return !e; }), 1.0 - 0.07 + 0.05, 0.05);
    EXPECT_FALSE(e); // (the component went with it: nothing of it may be read now)
}

TEST_F(Scripts, TheStreamRaisesToendAfterItsTwoWaitsPullsItsParticlesHomeAndGoes) {
    Place(2, 334);
    hx::Handle<hx::Entity> e =
        Effects::Spawn("AB/oneshot.wenjian:StealMoneyC.json", Effects::SlotPoint(true, 0));
    auto* stream = e->getComponent<StealMoneyC>();
    stream->AuTime = 0.5f;
    stream->ToEndTime = 1.0f;
    stream->IntoDate(2, false);
    // IntoDate takes a slot and a side and fills both the end point and the handle of the unit
    // standing there. Slot 2 on the non-enemy side is where Place put the minion.
    EXPECT_EQ(stream->EndPos, BoardSlotPositions::Of(false, 2));
    EXPECT_EQ(stream->End.get(), m[2]->entity());
    stream->IntoDate(7, true); // outside 0..3: aimed where it was
    EXPECT_EQ(stream->EndPos, BoardSlotPositions::Of(false, 2));
    t.step();
    // The two waits run one after the other: AuTime 0.5 plus ToEndTime 1.0 gives 1.5 s before
    // Toend is raised.
    EXPECT_NEAR(TimeUntil([&] { return stream->Toend; }), 1.5, 0.05);
    EXPECT_EQ(Plays("chime"), 1);
    const hx::Vec3 home = stream->EndPos;
    // Sums the distance of the particles to the end point, then does the same three frames later.
    // The total must shrink, which shows the pull without following single particles.
    float before = 0;
    for (const hx::Particle& p : stream->PS->particles()) {
        before += EffectParts::Distance(p.position, home);
    }
    t.step(3);
    float after = 0;
    for (const hx::Particle& p : stream->PS->particles()) {
        after += EffectParts::Distance(p.position, home);
    }
    EXPECT_LT(after, before);
    // The stream goes 0.3 s after Toend; the three frames stepped above have used 3/60 = 0.05 of
    // that, leaving 0.25.
    EXPECT_NEAR(TimeUntil([&] { return !e; }), 0.3 - 3.0 / 60.0, 0.05);
}

// The component is added to a bare entity, so no particle system is assigned. Toend must still
// come after 0.2 + 0.2 = 0.4 s, so the timing may not depend on an emitter.
TEST_F(Scripts, AStreamWithoutAnEmitterKeepsItsTiming) {
    hx::Entity* e = hx::Entity::create("Stream");
    auto* stream = e->addComponent<StealMoneyC>();
    stream->AuTime = 0.2f;
    stream->ToEndTime = 0.2f;
    t.step();
    EXPECT_NEAR(TimeUntil([&] { return stream->Toend; }), 0.4, 0.05);
}

// Tests both edges of each band: up to 5 gives 10, 6 to 10 gives 30, 11 to 15 gives 50, 16 to 20
// gives 70, and from 21 on it is 90.
TEST(RateForCount, TheStepsOfACount) {
    struct Case {
        int count, rate;
    };
    for (const Case c : {Case{25, 90}, Case{21, 90}, Case{20, 70}, Case{16, 70}, Case{15, 50}, Case{11, 50},
                         Case{10, 30}, Case{6, 30}, Case{5, 10}, Case{0, 10}}) {
        EXPECT_EQ(Effects::RateForCount(c.count), c.rate) << "count " << c.count;
    }
}

TEST_F(Scripts, TheRateSetterGivesEachEmitterItsRateOrLeavesItWithoutOne) {
    hx::Entity* set = Effects::Spawn("AB/oneshot.wenjian:ChangePsRatenumber.json", {0, 0, 0});
    auto* rates = set->getComponent<ChangePsRatenumber>();
    const float authored = rates->PSs[0]->rateOverTime;
    // A count of 16 falls in the band that gives 70, and the list's first entry goes to the first
    // emitter. The second copy, spawned below, gets no list and must keep the rate of its
    // template.
    rates->ratenumber = {static_cast<float>(Effects::RateForCount(16))};
    hx::Entity* keep = Effects::Spawn("AB/oneshot.wenjian:ChangePsRatenumber.json", {0, 0, 0});
    t.step();
    EXPECT_EQ(rates->PSs[0]->rateOverTime, 70.0f);
    EXPECT_EQ(keep->getComponent<ChangePsRatenumber>()->PSs[0]->rateOverTime, authored);
}

TEST_F(Scripts, TheSkillSoundPlaysEachTimeItsObjectIsShown) {
    hx::Entity* e = Effects::Spawn("AB/oneshot.wenjian:SkillSound.json", {0, 0, 0});
    t.step();
    EXPECT_EQ(Plays("whoosh"), 1);
    // Hiding and showing happen with no frame between them, yet the sound must play again, so the
    // trigger is the activation itself and not a check made once per frame.
    e->setActive(false);
    e->setActive(true);
    t.step();
    EXPECT_EQ(Plays("whoosh"), 2);
}

TEST_F(Scripts, TheSwapsShowTheirEndPartsAfterTheirTime) {
    hx::Entity* a = Effects::Spawn("AB/oneshot.wenjian:BooomC.json", {0, 0, 0});
    hx::Entity* b = Effects::Spawn("AB/oneshot.wenjian:ImmuneC.json", {0, 0, 0});
    auto* boom = a->getComponent<BooomC>();
    auto* immune = b->getComponent<ImmuneC>();
    t.step();
    EXPECT_FALSE(boom->EndGo[0]->activeSelf());
    EXPECT_FALSE(immune->EndPS[0]->entity()->activeSelf());
    EXPECT_NEAR(TimeUntil([&] { return boom->EndGo[0]->activeSelf(); }), boom->time, 0.034);
    EXPECT_FALSE(boom->StartGo[0]->activeSelf());
    // Both swaps started in the same frame, but this wait begins only when the first has happened,
    // so boom's time is subtracted from immune's.
    EXPECT_NEAR(TimeUntil([&] { return immune->EndPS[0]->entity()->activeSelf(); }),
                immune->times - boom->time, 0.034);
    EXPECT_FALSE(immune->GoPS[0]->entity()->activeSelf());
    EXPECT_TRUE(immune->EndPS[0]->isPlaying());
}

TEST_F(Scripts, TheFlameTurnsToEachTargetInTurnAndShowsItsBurstForLooptime) {
    Army();
    hx::Entity* flame = Effects::Spawn("AB/oneshot.wenjian:LoopFire.json", Effects::SlotPoint(false, 0));
    auto* fire = flame->getComponent<LoopFire>();
    fire->Target = {e[0]->entity(), e[3]->entity()};
    t.step();
    EXPECT_NEAR(TimeUntil([&] { return fire->EndGo[0]->activeSelf(); }), fire->Boomtime, 0.034);
    const float toFirst =
        EffectParts::HeadingDegrees(flame->transform().position(), Effects::SlotPoint(true, 0));
    // The heading is brought into 0 to 360 before it is compared with the Euler angle: -90, for
    // example, becomes 270, while 45 stays 45.
    EXPECT_NEAR(flame->transform().eulerAngles().z, std::fmod(toFirst + 360.0f, 360.0f), 0.5f);
    EXPECT_FALSE(fire->StartGo[0]->activeSelf());
    // One cycle is Boomtime of flame, then Looptime of burst. The next wait of Boomtime therefore
    // belongs to the second target, and the heading is checked again there.
    EXPECT_NEAR(TimeUntil([&] { return !fire->EndGo[0]->activeSelf(); }), fire->Looptime, 0.034);
    EXPECT_NEAR(TimeUntil([&] { return fire->EndGo[0]->activeSelf(); }), fire->Boomtime, 0.034);
    const float toSecond =
        EffectParts::HeadingDegrees(flame->transform().position(), Effects::SlotPoint(true, 3));
    EXPECT_NEAR(flame->transform().eulerAngles().z, std::fmod(toSecond + 360.0f, 360.0f), 0.5f);
}

TEST_F(Scripts, TheManaStreamRunsFromItsTargetBackToTheCaster) {
    const hx::Vec3 caster = Effects::SlotPoint(false, 1);
    hx::Entity* e = Effects::Spawn("AB/havetarget.wenjian:ManaBurn.json", caster);
    // The effect is spawned at the caster and aimed at enemy slot 3 before its first frame. The
    // stream object must then sit on the target and point back, the reverse of a projectile.
    Effects::Aim(*e, true, 3);
    t.step();
    hx::Entity* stream = e->getComponent<ManaBurn>()->PsGo.get();
    EXPECT_NEAR(stream->transform().position().x, Effects::SlotPoint(true, 3).x, 1e-4f);
    EXPECT_NEAR(stream->transform().position().y, Effects::SlotPoint(true, 3).y, 1e-4f);
    const float back = EffectParts::HeadingDegrees(Effects::SlotPoint(true, 3), caster);
    EXPECT_NEAR(stream->transform().eulerAngles().z, std::fmod(back + 360.0f, 360.0f), 0.5f);
}

TEST_F(Scripts, TheBlizzardSoundsOnTheBoardWhileItsSnowFalls) {
    hx::Entity* e = Effects::Spawn("AB/oneshot.wenjian:BlizzardC.json", {0, 0, 0});
    auto* blizzard = e->getComponent<BlizzardC>();
    t.step();
    // Every draw below a quarter: a shot sound each fixed step.
    hx::Random::script(std::vector<double>(5, 0.1));
    // A single frame of 0.1 s runs five fixed steps of 0.02 s, which matches the five scripted
    // draws and gives five sounds.
    t.step(1, 0.1);
    EXPECT_EQ(Plays("frost"), 5);
    // The script is cleared before time runs on, so the later draws do not depend on it.
    hx::Random::clearScript();
    t.stepSeconds(2.5);
    const float ran = blizzard->time;
    t.stepSeconds(0.5);
    EXPECT_EQ(blizzard->time, ran) << "it stops counting after its snow's duration";
}

TEST_F(Scripts, TheHolderMakesItsEntriesByIndex) {
    hx::Entity* e = Effects::Spawn("AB/oneshot.wenjian:EffsC.json", {0, 0, 0});
    auto* holder = e->getComponent<EffsC>();
    // The arguments are the entry's index, the place and the lifetime in seconds: the object made
    // with 2.0 must be gone after 2.05. Index 2 yields no object, and callers get null.
    hx::Handle<hx::Entity> hit = holder->Spawn(1, {1, 1, 0}, 2.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "HitBurst");
    EXPECT_EQ(holder->Spawn(2, {0, 0, 0}, 0), nullptr);
    t.stepSeconds(2.05);
    EXPECT_FALSE(hit);
}

// The clip name is built from side and row: M or E for the side, then F for slots 0 and 1 or B for
// slots 2 and 3. The clip plays on the minion's animator, not on the effect's, and that animator
// must leave the charge state by itself.
TEST_F(Scripts, ARiderChargesOnItsOwnAnimatorWithTheClipOfItsSideAndRow) {
    EXPECT_EQ(RiderCharge::StateOf(false, 1), "MFCharge");
    EXPECT_EQ(RiderCharge::StateOf(false, 3), "MBCharge");
    EXPECT_EQ(RiderCharge::StateOf(true, 0), "EFCharge");
    EXPECT_EQ(RiderCharge::StateOf(true, 2), "EBCharge");
    Place(2, 334);
    hx::Entity* e = Effects::Spawn("AB/ridercharge.wenjian:RiderCharge.json", Effects::SlotPoint(false, 2));
    auto* animator = m[2]->entity()->getComponent<hx::Animator>();
    ASSERT_TRUE(e->getComponent<RiderCharge>()->PlayOn(*animator, false, 2));
    EXPECT_EQ(animator->currentStateName(), "MBCharge");
    t.stepSeconds(0.8);
    EXPECT_NE(animator->currentStateName(), "MBCharge") << "back to its own states after the charge";
}

TEST_F(Scripts, ABurstPictureGrowsFadesAndHidesWhileItsProjectileStaysForItsParticles) {
    // Made at its end point: it bursts in its first frame.
    hx::Handle<hx::Entity> shot =
        Effects::Shoot("AB/havetarget.wenjian:ThrowBurst.json", Effects::SlotPoint(true, 0), true, 0);
    auto* projectile = shot->getComponent<ThrowBurst>();
    // toend turning false marks the arrival. Only then is the burst in EndGo looked up and
    // measured, so its size and alpha are taken at the start of the fade.
    ASSERT_TRUE(t.runUntil([&] { return !projectile->toend; }, 5));
    hx::Entity* burst = projectile->EndGo.at(0).get();
    auto* fade = burst->getComponent<BurstFade>();
    ASSERT_NE(fade, nullptr);
    const auto* sprite = burst->getComponent<hx::SpriteRenderer>();
    ASSERT_TRUE(burst->activeSelf());
    const float shown = burst->transform().localScale().x;
    const float opaque = sprite->color.a;
    t.stepSeconds(fade->time / 2);
    EXPECT_GT(burst->transform().localScale().x, shown);
    EXPECT_LT(sprite->color.a, opaque);
    EXPECT_GT(sprite->color.a, 0.0f);
    t.stepSeconds(fade->time / 2 + 0.05);
    EXPECT_FALSE(burst->activeSelf());
    // Only the burst picture is hidden when its fade ends; the projectile that owns it is still
    // alive, and that lets the same burst be shown again below.
    EXPECT_TRUE(shot);
    // Shown again, it starts over from its authored size and alpha, not from where the last fade ended.
    burst->setActive(true);
    // (within the one frame of fading that may have run before the first look)
    EXPECT_NEAR(burst->transform().localScale().x, shown, 0.03f);
    EXPECT_NEAR(sprite->color.a, opaque, 0.06f);
}

// The rain emitter is a child that is not listed in Go, so Delete has to find it through the
// hierarchy. Stopping the emitter and hiding the cloud happen at once, while the entity stays
// until five seconds have passed: present at 4.9, gone at 5.1.
TEST_F(Scripts, TheBattlefieldsEffectStopsItsEmittersHidesItsPartsAndGoesFiveSecondsLater) {
    hx::Entity* e = hx::Entity::create("Tide");
    auto* ps = e->createChild("Rain")->addComponent<hx::ParticleSystem>();
    hx::Entity* cloud = e->createChild("Cloud");
    auto* tides = e->addComponent<TidesC>();
    tides->Go = {cloud};
    hx::Handle<hx::Entity> held = e;
    tides->Delete();
    EXPECT_EQ(ps->rateOverTime, 0.0f);
    EXPECT_FALSE(cloud->activeSelf());
    t.stepSeconds(4.9);
    EXPECT_TRUE(held);
    t.stepSeconds(0.2);
    EXPECT_FALSE(held);
}

} // namespace
} // namespace effecttest
