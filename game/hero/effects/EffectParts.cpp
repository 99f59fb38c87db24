/*
 * Small helpers for effect scripts: switching and restarting lists of handles, and the geometry of
 * flight. The list functions skip handles that give null, so a partly filled list is fine.
 * Headings and facing use x and y alone, while Distance also counts z.
 */
#include "game/hero/effects/EffectParts.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace EffectParts {

void Show(const Objects& objects, bool shown) {
    for (const auto& o : objects) {
        if (hx::Entity* e = o.get()) {
            e->setActive(shown);
        }
    }
}

void Show(const Emitters& emitters, bool shown) {
    for (const auto& ps : emitters) {
        if (hx::ParticleSystem* p = ps.get()) {
            p->entity()->setActive(shown);
        }
    }
}

void Start(const Emitters& emitters) {
    for (const auto& ps : emitters) {
        if (hx::ParticleSystem* p = ps.get()) {
            p->entity()->setActive(true);
            // Cleared before playing, so particles left from an earlier run do not show in the new
            // one.
            p->clear();
            p->play();
        }
    }
}

void SetRate(hx::ParticleSystem& emitter, float rate) {
    emitter.rateOverTime = rate;
}

float HeadingDegrees(hx::Vec3 from, hx::Vec3 to) {
    // Counter-clockwise from the positive x axis: from (0, 0) to (0, 2) gives 90, to (-1, 0) gives
    // 180.
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
}

void Face(hx::Transform& t, hx::Vec3 point) {
    const hx::Vec3 p = t.position();
    // When the points coincide atan2 would give 0 and turn the object to face right, so the old
    // rotation stays.
    if (std::abs(point.x - p.x) < 1e-6f && std::abs(point.y - p.y) < 1e-6f) {
        return;
    }
    t.setEulerAngles({0, 0, HeadingDegrees(p, point)});
}

float StepOf(float speed) {
    const float dt = hx::Time::deltaTime();
    // A zero frame time falls back to the fixed step, so movement still advances; speed 10 at 0.02
    // seconds gives 0.2.
    return speed * (dt > 0 ? dt : hx::Time::fixedDeltaTime());
}

float Distance(hx::Vec3 a, hx::Vec3 b) {
    const hx::Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace EffectParts
