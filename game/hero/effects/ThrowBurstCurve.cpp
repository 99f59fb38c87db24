/*
 * Steers a projectile frame by frame from a coroutine: start() measures the starting distance
 * once, Fly() turns it into a shrinking tilt and a step forward, and Burst() ends the flight by
 * clearing toend, the flag the loop runs on. End() is asked again each frame.
 */
#include "game/hero/effects/ThrowBurstCurve.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/EffectParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

hx::Vec3 ThrowBurstCurve::End() const {
    return BoardSlotPositions::Of(IsEnemy, Target);
}

void ThrowBurstCurve::start() {
    distanceToTarget = EffectParts::Distance(transform().position(), End());
    startTask(Fly());
}

float ThrowBurstCurve::Heading(hx::Vec3 from, hx::Vec3 end, float share, int angle) {
    const float straight = EffectParts::HeadingDegrees(from, end);
    // A share of 0.5 with angle 30 tilts by 15 degrees, while angle 60 at full share is cut from
    // 60 to 42.
    const float tilt = std::clamp(std::min(share, 1.0f) * static_cast<float>(angle), -kMaxTilt, kMaxTilt);
    // The tilt lifts the nose towards the screen's top whichever way the shot flies.
    const bool leftwards = std::cos(straight * std::numbers::pi_v<float> / 180.0f) < 0;
    // A shot heading 180 degrees with tilt 15 flies at 165, whose sine is positive, so it still
    // rises.
    return leftwards ? straight - tilt : straight + tilt;
}

hx::Task ThrowBurstCurve::Fly() {
    while (toend) {
        const hx::Vec3 e = End();
        const hx::Vec3 p = transform().position();
        const hx::Vec3 flat{e.x, e.y, 0};
        // A start right on the target gives share 0 here instead of a division by zero.
        const float share = distanceToTarget > 0 ? EffectParts::Distance(p, flat) / distanceToTarget : 0;
        const float heading = Heading(p, flat, share, rotationAngle);
        transform().setEulerAngles({0, 0, heading});
        const float d = EffectParts::Distance(p, e);
        if (d < kBurstDistance) {
            Burst();
            co_return;
        }
        const float move = std::min(speed * hx::Time::deltaTime(), d);
        const float rad = heading * std::numbers::pi_v<float> / 180.0f;
        transform().setPosition(p + hx::Vec3{std::cos(rad), std::sin(rad), 0} * move);
        co_await hx::nextFrame();
    }
}

void ThrowBurstCurve::Burst() {
    // A second call stops here, so the end effects start once.
    if (!toend) {
        return;
    }
    toend = false;
    transform().setPosition(End());
    EffectParts::Show(GoPS, false);
    EffectParts::Show(GoGo, false);
    EffectParts::Start(EndPS);
    EffectParts::Show(EndGo, true);
    hx::destroy(entity(), kLinger);
}
