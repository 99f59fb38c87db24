#pragma once

// A straight projectile that flies to a battle slot and bursts there; its spawner waits while `toend`
// is true. The flight, the burst and their looks come with the effect objects: until then a projectile
// bursts on the frame after it is made, so what waits for it goes on at once.

#include "engine/core/Component.h"

class ThrowBurst : public hx::Component {
    HX_COMPONENT(ThrowBurst)

public:
    bool IsEnemy = false; // the target slot is on the enemy side
    int Target = 0;       // slot 0..3 (other values: the hero)
    bool toend = true;    // true from creation until the projectile bursts
    HX_FIELDS(IsEnemy, Target, toend)

    void update() override;
};
