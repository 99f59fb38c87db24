#pragma once

// An arcing projectile. Each frame it turns towards its slot's point, tilted off the straight line by
// `rotationAngle` times the share of its starting distance still to go (at most 42 degrees either way),
// and flies forward `speed` units a second; within 0.5 of the point it bursts as ThrowBurst does and the
// object goes 1 second later. A positive angle bows the path upwards, a negative one downwards. Its
// creator sets IsEnemy and Target (and may set rotationAngle) right after making it.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class ThrowBurstCurve : public hx::Component {
    HX_COMPONENT(ThrowBurstCurve)

public:
    bool IsEnemy = false;
    int Target = 0;
    std::vector<hx::Handle<hx::ParticleSystem>> GoPS;
    std::vector<hx::Handle<hx::ParticleSystem>> EndPS;
    std::vector<hx::Handle<hx::Entity>> GoGo;
    std::vector<hx::Handle<hx::Entity>> EndGo;
    float speed = 12.0f;    // units per second
    int rotationAngle = 30; // degrees
    float distanceToTarget = 0;
    bool toend = true;
    HX_FIELDS(IsEnemy, Target, GoPS, EndPS, GoGo, EndGo, speed, rotationAngle, distanceToTarget, toend)

    static constexpr float kBurstDistance = 0.5f;
    static constexpr float kMaxTilt = 42.0f;
    static constexpr float kLinger = 1.0f;

    void start() override;

    hx::Vec3 End() const;
    void Burst();

    // The heading in degrees for a flight from `from` towards `end`, tilted by `angle` times `share`
    // (limited to 42 degrees either way), upwards for a positive angle.
    static float Heading(hx::Vec3 from, hx::Vec3 end, float share, int angle);

private:
    hx::Task Fly();
};
