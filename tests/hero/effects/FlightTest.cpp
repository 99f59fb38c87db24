// Projectiles, beams and the shared wait for an effect's landing, on the headless clock.

#include "EffectTestParts.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/LineRenderer.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/ChimeraC.h"
#include "game/hero/effects/EffectParts.h"
#include "game/hero/effects/Forg.h"
#include "game/hero/effects/GunNumber.h"
#include "game/hero/effects/LightingC.h"

#include <cmath>
#include <gtest/gtest.h>

namespace effecttest {
namespace {

using hx::Vec3;

// How far a shot still has to go to the point it is aimed at. The flight tests below follow this
// distance and the toend flag, which is true while an effect is under way and turns false on
// arrival. They build their effects in code, set the target before the first step and advance the
// headless clock by hand, so that arrivals, waits and removals can be checked to the frame.
float DistanceToEnd(const ThrowBurst& s) {
    return EffectParts::Distance(s.transform().position(), s.End());
}

TEST(BoardSlotPositions, EverySlotOfBothSidesAndTheHeroForAnyOtherIndex) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(BoardSlotPositions::Of(true, i), BoardSlotPositions::kEnemies[static_cast<std::size_t>(i)]);
        EXPECT_EQ(BoardSlotPositions::Of(false, i),
                  BoardSlotPositions::kMinions[static_cast<std::size_t>(i)]);
    }
    // Any index outside 0 to 3 means the hero, whichever side is asked for. Shots aimed at the
    // hero rely on this.
    for (int i : {-1, 4, 5, 99}) {
        EXPECT_EQ(BoardSlotPositions::Of(true, i), BoardSlotPositions::Hero());
        EXPECT_EQ(BoardSlotPositions::Of(false, i), BoardSlotPositions::Hero());
    }
    // Front rows face each other; lanes share their height.
    EXPECT_EQ(BoardSlotPositions::Of(false, 0).y, BoardSlotPositions::Of(true, 0).y);
    EXPECT_EQ(BoardSlotPositions::Of(false, 1).y, BoardSlotPositions::Of(true, 1).y);
    EXPECT_LT(BoardSlotPositions::Of(false, 0).x, BoardSlotPositions::Of(true, 0).x);
}

TEST(ThrowBurst, CoversTheSameShareOfTheWayLeftEveryFixedStepAndBurstsWithin18) {
    hxtest::TestEngine t;
    t.step(); // a frame of 1/60 s: 6 units a second make a tenth of the way per fixed step
    ThrowBurst* shot = MakeThrow({-8, -4, 0}, true, 0);
    // The share is 6 units x 1/60 s = 0.1, worked out when the shot is made from the length of the
    // current frame. That is why a frame has to be stepped first.
    EXPECT_FLOAT_EQ(shot->step, 0.1f);
    // The handle turns false once the entity is destroyed, so it can still be asked when the raw
    // pointer no longer may be used.
    hx::Handle<hx::Entity> e = shot->entity();
    float last = DistanceToEnd(*shot);
    int fixedSteps = 0;
    for (int frame = 0; shot->toend && frame < 100; ++frame) {
        t.step(1, 0.02); // at most one fixed step a frame
        if (!shot->toend) {
            // Burst in the first frame closer than 1.8: the step before was not yet.
            EXPECT_GE(last, ThrowBurst::kBurstDistance);
            // The last distance seen before the burst lies between 1.8 and 2.0: one more step of a
            // tenth brings it under 1.8.
            EXPECT_LT(last * 0.9f, ThrowBurst::kBurstDistance);
            break;
        }
        const float now = DistanceToEnd(*shot);
        // Frames in which no fixed step ran leave the distance as it was and are passed over.
        if (now < last - 1e-5f) {
            EXPECT_NEAR(now, last * 0.9f, 1e-3f);
            ++fixedSteps;
        }
        last = now;
    }
    EXPECT_FALSE(shot->toend);
    // Makes sure that the loop really measured a flight and did not end after a step or two.
    EXPECT_GT(fixedSteps, 5);
    // The shot jumps the rest of the way on bursting, then swaps its flight picture for the burst
    // picture. It is removed about two seconds later.
    EXPECT_EQ(shot->transform().position(), shot->End());
    EXPECT_FALSE(shot->GoGo[0]->activeSelf());
    EXPECT_TRUE(shot->EndGo[0]->activeSelf());
    t.stepSeconds(1.9);
    EXPECT_TRUE(e);
    t.stepSeconds(0.2);
    EXPECT_FALSE(e);
}

TEST(ThrowBurst, LeavingTheSquareOf15BurstsAtItsPointAtOnce) {
    hxtest::TestEngine t;
    // x = 16 is already outside the square, so the first frame ends the flight at the target's
    // point, however far away that is.
    ThrowBurst* shot = MakeThrow({16, 0, 0}, false, 2);
    t.step();
    EXPECT_FALSE(shot->toend);
    EXPECT_EQ(shot->transform().position(), BoardSlotPositions::Of(false, 2));
}

TEST(ThrowBurst, AFlightMadeInAFrameWithoutLengthStillMoves) {
    hxtest::TestEngine t;
    // A time scale of 0 makes the frame's length 0. A share taken from that alone would be 0, and
    // the shot would hang in the air for good.
    hx::Time::setTimeScale(0);
    t.step();
    ThrowBurst* shot = MakeThrow({-8, -4, 0}, true, 1);
    hx::Time::setTimeScale(1);
    EXPECT_GT(shot->step, 0.0f);
}

TEST(ThrowBurst, AimedAtTheHeroFliesToTheHerosPoint) {
    hxtest::TestEngine t;
    // Target 4 is no slot, so it stands for the hero.
    ThrowBurst* shot = MakeThrow({2, -3, 0}, true, 4);
    ASSERT_TRUE(t.runUntil([&] { return !shot->toend; }));
    EXPECT_EQ(shot->transform().position(), BoardSlotPositions::Hero());
}

TEST(Landed, GoesOnInTheFrameTheProjectileBurstsAndNotBefore) {
    hxtest::TestEngine t;
    ThrowBurst* shot = MakeThrow({-8, -4, 0}, true, 0);
    Waiter* w = MakeWaiter();
    w->Watch(shot->entity());
    std::int64_t burstFrame = -1;
    for (int i = 0; i < 200 && !w->Resumed(); ++i) {
        t.step();
        // Keeps the first frame seen after the burst. The waiter must go on in that same frame,
        // neither earlier nor one later.
        if (!shot->toend && burstFrame < 0) {
            burstFrame = hx::Time::frameCount();
        }
        if (shot->toend) {
            EXPECT_FALSE(w->Resumed());
        }
    }
    ASSERT_TRUE(w->Resumed());
    EXPECT_EQ(w->resumedFrame, burstFrame);
}

TEST(Landed, GoesOnWhenTheEffectIsDestroyedEarly) {
    hxtest::TestEngine t;
    // A speed of 0.5 keeps the shot in flight well past the three frames stepped before it is
    // destroyed.
    ThrowBurst* shot = MakeThrow({-8, -4, 0}, true, 0, 0.5f);
    Waiter* w = MakeWaiter();
    w->Watch(shot->entity());
    t.step(3);
    EXPECT_FALSE(w->Resumed());
    hx::destroy(shot->entity());
    // Two frames leave room for the destruction to take effect and for the waiter to notice it.
    t.step();
    t.step();
    EXPECT_TRUE(w->Resumed());
}

TEST(Landed, NoEffectAtAllGoesOnAtOnce) {
    hxtest::TestEngine t;
    Waiter* w = MakeWaiter();
    // An empty handle ends the wait inside the call itself; no frame is stepped before the check.
    w->Watch({});
    EXPECT_TRUE(w->Resumed());
}

TEST(Landed, AnEffectThatNeverArrivesIsLetGoAfterTheFrameCap) {
    hxtest::TestEngine t;
    // A projectile with no speed never reaches its point and never leaves the square.
    ThrowBurst* shot = MakeThrow({-8, -4, 0}, true, 0, 0);
    Waiter* w = MakeWaiter();
    // The cap has to be set before Watch, which hands its value to the task.
    w->cap = 30;
    w->Watch(shot->entity());
    const std::int64_t from = hx::Time::frameCount();
    const int warnings = hx::Log::count(hx::LogLevel::Warning);
    t.step(29);
    EXPECT_FALSE(w->Resumed());
    t.step();
    ASSERT_TRUE(w->Resumed());
    // The wait gives up on exactly the 30th frame. The shot itself is left flying, and one warning
    // is logged.
    EXPECT_EQ(w->resumedFrame - from, 30);
    EXPECT_TRUE(shot->toend);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), warnings + 1);
}

TEST(ThrowBurstCurve, MadeCloserThanHalfAUnitBurstsInItsFirstFlightStep) {
    hxtest::TestEngine t;
    const Vec3 end = BoardSlotPositions::Of(true, 3);
    // The offset of 0.3 and 0.2 is about 0.36 units long, inside the half unit at which a curve
    // bursts.
    ThrowBurstCurve* curve = MakeCurve(end + Vec3{0.3f, 0.2f, 0}, true, 3);
    EXPECT_TRUE(curve->toend);
    t.step();
    EXPECT_FALSE(curve->toend);
    EXPECT_EQ(curve->transform().position(), end);
}

TEST(ThrowBurstCurve, ArcsAboveTheStraightLineAndArrivesAtSpeed) {
    hxtest::TestEngine t;
    const Vec3 from = BoardSlotPositions::Of(false, 0);
    const Vec3 end = BoardSlotPositions::Of(true, 2);
    ThrowBurstCurve* curve = MakeCurve(from, true, 2);
    hx::Handle<hx::Entity> e = curve->entity();
    float highest = from.y;
    int frames = 0;
    while (curve->toend && frames < 400) {
        t.step();
        ++frames;
        // The top of the arc is taken from every frame, because the start and the end alone would
        // not show it.
        highest = std::max(highest, curve->transform().position().y);
    }
    EXPECT_FALSE(curve->toend);
    // Both ends lie on one lane: a straight shot would keep its height.
    EXPECT_GT(highest, from.y + 0.2f);
    // 12 units a second: the flight takes a little longer than the straight line would.
    const float straight = EffectParts::Distance(from, end) / 12.0f * 60.0f;
    // The frame count is tied to the straight line: at least its time less one frame for rounding,
    // at most 1.6 times that for the detour.
    EXPECT_GE(frames, static_cast<int>(straight) - 1);
    EXPECT_LE(frames, static_cast<int>(straight * 1.6f));
    t.stepSeconds(1.1);
    EXPECT_FALSE(e);
}

// Heading takes the share of the way left as its third argument and scales the angle by it: 30
// degrees at 0.5 become 15. Shares above 1 count as 1, and the result stays within 42 degrees
// either way. Flying left mirrors it, 180 - 30 = 150.
TEST(ThrowBurstCurve, TheTiltIsLimitedTo42DegreesAndShrinksWithTheWayLeft) {
    const Vec3 a{0, 0, 0}, right{10, 0, 0}, left{-10, 0, 0};
    EXPECT_FLOAT_EQ(ThrowBurstCurve::Heading(a, right, 1.0f, 30), 30.0f);
    EXPECT_FLOAT_EQ(ThrowBurstCurve::Heading(a, right, 0.5f, 30), 15.0f);
    EXPECT_FLOAT_EQ(ThrowBurstCurve::Heading(a, right, 1.0f, 90), 42.0f);
    EXPECT_FLOAT_EQ(ThrowBurstCurve::Heading(a, right, 1.0f, -100), -42.0f);
    EXPECT_FLOAT_EQ(ThrowBurstCurve::Heading(a, right, 3.0f, 30), 30.0f);
    // Flying left, a positive angle still lifts the nose.
    EXPECT_FLOAT_EQ(ThrowBurstCurve::Heading(a, left, 1.0f, 30), 150.0f);
}

// A volley with three straight children, released 0.2 s apart.
ChimeraC* MakeVolley() {
    auto tpl = hx::Template::create("Volley");
    hx::Entity& root = tpl->root();
    auto* volley = root.addComponent<ChimeraC>();
    volley->times = 0.2f;
    for (int i = 0; i < 3; ++i) {
        hx::Entity* child = root.createChild("Shot" + std::to_string(i));
        child->addComponent<ThrowBurst>()->speed = 6.0f;
        // The children are hidden so that each starts only when the volley releases it.
        child->setActive(false);
        volley->truns.push_back(child);
    }
    // A fourth child without a projectile is released like the others, but nobody has to wait for
    // it to land.
    hx::Entity* plain = root.createChild("Flash");
    plain->setActive(false);
    volley->truns.push_back(plain);
    hx::Entity* e = hx::instantiate(*tpl, Vec3{-6, 3, 0});
    auto* live = e->getComponent<ChimeraC>();
    // The aim is set on the volley only; the test checks that each released shot has received it.
    live->IsEnemy = true;
    live->Target = 1;
    return live;
}

TEST(ChimeraC, ReleasesEachChildAfterItsWaitAndItsCreatorGoesOnWithTheFirst) {
    hxtest::TestEngine t;
    ChimeraC* volley = MakeVolley();
    ASSERT_EQ(volley->toend.size(), 4u);
    EXPECT_TRUE(volley->toend[0]);
    EXPECT_FALSE(volley->toend[3]); // no projectile: never counted
    Waiter* w = MakeWaiter();
    w->Watch(volley->entity());
    std::vector<double> released(4, -1);
    double firstLanded = -1;
    t.step();
    // Taken after the first step, since the waits count from the volley's first frame and not from
    // when it was made.
    const double started = hx::Time::timeAsDouble(); // its first frame
    for (int i = 0; i < 300; ++i) {
        t.step();
        for (std::size_t c = 0; c < 4; ++c) {
            const hx::Entity* child = volley->truns[c].get();
            // A child can be gone after its burst, so the pointer is checked before it is used.
            if (released[c] < 0 && child && child->activeSelf()) {
                released[c] = hx::Time::timeAsDouble();
                if (const auto* shot = child->getComponent<ThrowBurst>()) {
                    EXPECT_TRUE(shot->IsEnemy);
                    EXPECT_EQ(shot->Target, 1);
                }
            }
        }
        if (firstLanded < 0 && w->Resumed()) {
            firstLanded = hx::Time::timeAsDouble();
            // At least one later shot is still open, so the waiter went on with the first landing
            // and not with the last.
            EXPECT_TRUE(volley->toend[1] || volley->toend[2]); // the others may still fly
        }
    }
    // Each wait ends on the first frame that reaches it: a frame late at most, per wait.
    for (std::size_t c = 0; c < 4; ++c) {
        // The waits follow one another, so child 2 is due at 0.6 s. Each wait may end up to a
        // frame late, and that lateness adds up to at most 3/60 s for it.
        const double due = 0.2 * static_cast<double>(c + 1);
        EXPECT_GE(released[c] - started, due - 1e-6) << "child " << c;
        EXPECT_LE(released[c] - started, due + static_cast<double>(c + 1) / 60.0 + 1e-6) << "child " << c;
    }
    ASSERT_GT(firstLanded, 0);
    EXPECT_FALSE(volley->toend[2]);
}

// A tongue from enemy slot 0 to minion slot 0. Its tip, endpos, starts at the near end, and the
// hidden End child tells the test when the tip has arrived.
Forg* MakeTongue() {
    hx::Entity* e = hx::Entity::create("Tongue");
    auto* line = e->addComponent<hx::LineRenderer>();
    hx::Entity* end = e->createChild("End");
    end->setActive(false);
    auto* tongue = e->addComponent<Forg>();
    tongue->_lineRender = line;
    tongue->endGo = end;
    tongue->StartIsEnemy = true;
    tongue->StartTarget = 0;
    tongue->IsEnemy = false;
    tongue->Target = 0;
    tongue->endpos = BoardSlotPositions::Of(true, 0);
    return tongue;
}

TEST(Forg, HoldsAtTheEndForASecondThenRunsBackAndGoes) {
    hxtest::TestEngine t;
    Forg* tongue = MakeTongue();
    hx::Handle<hx::Entity> e = tongue->entity();
    ASSERT_TRUE(t.runUntil([&] { return tongue->endGo->activeSelf(); }, 200));
    const double arrived = hx::Time::timeAsDouble();
    EXPECT_LT(EffectParts::Distance(tongue->endpos, tongue->End()), Forg::kReach);
    EXPECT_EQ(tongue->endGo->transform().position(), tongue->End());
    ASSERT_TRUE(t.runUntil([&] { return !tongue->toend; }, 200));
    // Arrival shows the End child, but toend turns false only after the one-second hold, so
    // anything waiting on that flag goes on a second after the touch.
    EXPECT_NEAR(hx::Time::timeAsDouble() - arrived, 1.0, 0.02);
    ASSERT_EQ(tongue->_lineRender->points.size(), 2u);
    EXPECT_EQ(tongue->_lineRender->points[0], tongue->Begin());
    ASSERT_TRUE(
        t.runUntil([&] { return EffectParts::Distance(tongue->endpos, tongue->Begin()) < 0.1f; }, 200));
    // Once back at its beginning, the tongue stays for about another second before it is removed.
    t.stepSeconds(0.95);
    EXPECT_TRUE(e);
    t.stepSeconds(0.1);
    EXPECT_FALSE(e);
}

TEST(LightingC, SixteenSegmentsRedrawnEveryFrameButNotWhilePaused) {
    hxtest::TestEngine t;
    hx::Entity* a = hx::Entity::create("A");
    a->transform().setPosition({-3, 2, 0});
    hx::Entity* b = hx::Entity::create("B");
    b->transform().setPosition({1, -1, 0});
    hx::Entity* e = hx::Entity::create("Bolt");
    auto* line = e->addComponent<hx::LineRenderer>();
    auto* bolt = e->addComponent<LightingC>();
    bolt->start = a;
    bolt->target = b;
    t.step();
    // Sixteen segments need 17 points, and the first and last must sit exactly on the two
    // entities.
    ASSERT_EQ(line->points.size(), 17u);
    EXPECT_EQ(line->points.front(), a->transform().position());
    EXPECT_EQ(line->points.back(), b->transform().position());
    // The points are copied because the next frame overwrites the line's own list.
    const std::vector<Vec3> first = line->points;
    t.step();
    EXPECT_NE(line->points, first);
    const std::vector<Vec3> second = line->points;
    // Frames still run at time scale 0, so the bolt has to hold its shape by itself while the game
    // is paused.
    hx::Time::setTimeScale(0);
    t.step(3);
    EXPECT_EQ(line->points, second);
    hx::Time::setTimeScale(1);
}

TEST(LightingC, AMissingEndIsTheWorldsOriginAndEachMiddleTakesThreeDraws) {
    hxtest::TestEngine t;
    std::vector<Vec3> points;
    // 15 middles with three draws each use up exactly 45 numbers. A draw of 0.5 means no shift, so
    // point 8 lies halfway between x = 2 and x = 0, at 1.
    hx::Random::script(std::vector<double>(45, 0.5));
    LightingC::Collect({2, 2, 0}, {0, 0, 0}, 15, 1, points);
    EXPECT_EQ(hx::Random::scriptedLeft(), 0u);
    hx::Random::clearScript();
    ASSERT_EQ(points.size(), 16u);
    // With every draw at the middle, the points lie on the straight line.
    EXPECT_NEAR(points[8].x, 1.0f, 1e-5f);
    hx::Entity* e = hx::Entity::create("Bolt");
    auto* line = e->addComponent<hx::LineRenderer>();
    auto* bolt = e->addComponent<LightingC>();
    hx::Entity* b = hx::Entity::create("B");
    b->transform().setPosition({1, -1, 0});
    bolt->target = b;
    // The bolt has no start entity, so it begins at the origin without the offset, while the
    // target end moves from x = 1 to 1.5.
    bolt->xOffset = 0.5f;
    t.step();
    EXPECT_EQ(line->points.front(), Vec3(0, 0, 0));
    EXPECT_EQ(line->points.back(), Vec3(1.5f, -1, 0));
}

TEST(GunNumber, ShowsOneGunPerTargetAtMostFour) {
    struct Case {
        int number;
        int shown;
    };
    for (const Case c : {Case{6, 4}, Case{4, 4}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
        // A new engine for each case, so that guns shown in one cannot be counted in the next.
        hxtest::TestEngine t;
        hx::Entity* e = hx::Entity::create("Guns");
        auto* guns = e->addComponent<GunNumber>();
        for (int i = 0; i < 4; ++i) {
            hx::Entity* g = e->createChild("Gun" + std::to_string(i));
            g->setActive(false);
            guns->Gun.push_back(g);
        }
        guns->Number = c.number;
        t.step();
        int shown = 0;
        for (const auto& g : guns->Gun) {
            shown += g->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, c.shown) << "Number " << c.number;
        // Number itself is lowered to 4 as well, not just the count of guns shown. Zero and
        // negative numbers show none.
        EXPECT_LE(guns->Number, 4);
    }
}

} // namespace
} // namespace effecttest
