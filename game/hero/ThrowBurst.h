#pragma once

// A straight projectile. Each fixed step it covers the same share (`step`) of the way left to its slot's
// point, facing the unit there; closer than 1.8 to the point (or once it strays past 15 from the middle
// on either axis) it bursts: `toend` turns false, it jumps onto the point, its flight pictures and
// emitters hide, the burst's show and start, and the object goes 2 seconds later. Its creator sets
// IsEnemy and Target right after making it and applies the hit once `toend` is false.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class ThrowBurst : public hx::Component {
    HX_COMPONENT(ThrowBurst)

public:
    std::vector<hx::Handle<hx::ParticleSystem>> GoPS;  // shown in flight
    std::vector<hx::Handle<hx::ParticleSystem>> EndPS; // shown and started at the burst
    std::vector<hx::Handle<hx::Entity>> GoGo;          // shown in flight
    std::vector<hx::Handle<hx::Entity>> EndGo;         // shown at the burst
    hx::Handle<hx::Collider> Collider;                 // kept with the template; no hit test is made
    hx::Handle<hx::Rigidbody> rb;                      // the body, moved kinematically
    bool IsEnemy = false;                              // the target slot is on the enemy side
    int Target = 0;                                    // slot 0..3 (other values: the hero)
    bool toend = true;                                 // true from creation until the burst
    float speed = 6.0f;                                // authored
    float step = 0;                                    // share of the way left covered per fixed step
    HX_FIELDS(GoPS, EndPS, GoGo, EndGo, Collider, rb, IsEnemy, Target, toend, speed, step)

    // How close to its point a projectile bursts, and the square it may not leave.
    static constexpr float kBurstDistance = 1.8f;
    static constexpr float kBound = 15.0f;
    static constexpr float kLinger = 2.0f;

    void awake() override;
    void fixedUpdate() override;
    void update() override;

    // The point of the target slot, read afresh each time.
    hx::Vec3 End() const;
    void Burst();
};
