#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hx {

enum class ForceMode {
    Force,         // mass * units/s^2, acting for the next fixed step only
    Impulse,       // mass * units/s, applied to the velocity at once
    VelocityChange // units/s, applied to the velocity at once, whatever the mass
};

// A body moved by the physics system in fixed steps (semi-implicit Euler: velocity first, then
// position with the new velocity). Only translation is simulated; the body writes its object's world
// position and leaves rotation alone. Kinematic bodies ignore forces and gravity and move only by
// movePosition (or by code setting the transform).
class Rigidbody : public Component {
    HX_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;
    // Velocity loss per second: each step divides the velocity by (1 + drag * dt).
    float drag = 0.0f;
    float gravityScale = 1.0f;
    bool isKinematic = false;
    Vec3 velocity;
    HX_FIELDS(mass, drag, gravityScale, isKinematic, velocity)

    // Non-finite values are ignored (one bad frame must not poison the body for good).
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Puts the body at `position` (world) at the next fixed step; a kinematic body's velocity then
    // reads as the move per second.
    void movePosition(Vec3 position);
    bool hasPendingMove() const { return hasMove_; }
    Vec3 pendingForce() const { return force_; }

    // Engine side: one fixed step of `dt` seconds under `gravity`.
    void step(float dt, Vec3 gravity);

private:
    float effectiveMass() const;

    Vec3 force_;
    Vec3 moveTarget_;
    bool hasMove_ = false;
};

} // namespace hx
