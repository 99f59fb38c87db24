/*
 * Steers the particle by physics: ToEnd sets the goal and strength, fixedUpdate pushes or glides
 * the body, and update destroys the object near End or beyond 15 units on x or y.
 */
#include "game/battle/TrailC.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>

void TrailC::awake() {
    rb = getComponent<hx::Rigidbody>();
}

void TrailC::ToEnd(hx::Vec3 newend) {
    End = newend;
    Sudu = 20;
    // Taken once from the current frame and kept as the glide's share per physics step: a 0.02 s
    // frame gives 0.6, so each step covers 60% of the remaining way.
    step = hx::Time::deltaTime() * 30;
    invoke("goend", 0.1f, [this] { goend(); });
}

void TrailC::goend() {
    toend = true;
}

void TrailC::fixedUpdate() {
    hx::Rigidbody* body = rb.get();
    if (!body) {
        return;
    }
    const hx::Vec3 pos = transform().position();
    if (toend) {
        body->addForce((End - pos) * Sudu);
    } else {
        // A scattered rise before the homing starts.
        const int c = hx::Random::range(-5, 5);
        body->addForce({Sudu * static_cast<float>(c), Sudu * 10, 0});
    }
    // Distance alone starts the glide, even before goend has run.
    if (hx::Vec3::distance(pos, End) < 5) {
        FixPos = true;
        Sudu = 10;
    }
    if (FixPos) {
        const float t = std::clamp(step, 0.0f, 1.0f);
        body->movePosition({pos.x + (End.x - pos.x) * t, pos.y + (End.y - pos.y) * t, 0});
    }
}

void TrailC::update() {
    const hx::Vec3 pos = transform().position();
    if (hx::Vec3::distance(pos, End) < 1.8f || std::fabs(pos.x) > 15 || std::fabs(pos.y) > 15) {
        hx::destroy(entity());
    }
}
