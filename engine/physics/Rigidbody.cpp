/*
 * Collects forces, impulses and one requested position between fixed steps, then spends them in
 * step(). Impulses and velocity changes take effect at once, while plain forces add up in force_
 * until the next step uses and clears them. A pending move replaces that step's integration of the
 * position.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace hx {

namespace {
bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

float Rigidbody::effectiveMass() const {
    return std::isfinite(mass) && mass > 1e-4f ? mass : 1e-4f;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!finite(force)) {
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Impulse:
        if (!isKinematic) {
            velocity += force / effectiveMass();
        }
        break;
    case ForceMode::VelocityChange:
        if (!isKinematic) {
            velocity += force;
        }
        break;
    }
}

void Rigidbody::movePosition(Vec3 position) {
    if (!finite(position)) {
        return;
    }
    moveTarget_ = position;
    hasMove_ = true;
}

void Rigidbody::step(float dt, Vec3 gravity) {
    Transform& t = transform();
    Vec3 position = t.position();
    if (!finite(velocity)) {
        velocity = {};
    }
    if (!isKinematic) {
        velocity += (gravity * gravityScale + force_ / effectiveMass()) * dt;
        if (drag > 0) {
            // Dividing keeps a large drag from reversing the motion: drag 50 with dt 0.02 halves
            // the velocity.
            velocity *= 1.0f / (1.0f + drag * dt);
        }
    }
    // Cleared for kinematic bodies too, so forces added meanwhile do not fire later.
    force_ = {};
    if (hasMove_) {
        hasMove_ = false;
        if (isKinematic && dt > 0) {
            velocity = (moveTarget_ - position) / dt;
        }
        t.setPosition(moveTarget_);
        return;
    }
    if (!isKinematic) {
        t.setPosition(position + velocity * dt);
    }
}

} // namespace hx
