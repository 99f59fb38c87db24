#pragma once

// A volley: child projectiles (each a ThrowBurst or a ThrowBurstCurve, hidden at first) released one by
// one, `times` seconds apart, the wait coming before every child. `toend[i]` mirrors child i's flight;
// the volley's creator goes on when the first child has burst. Children holding neither projectile are
// shown in turn and never counted. The creator sets IsEnemy and Target, which every child takes when it
// is released.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <vector>

class ChimeraC : public hx::Component {
    HX_COMPONENT(ChimeraC)

public:
    bool IsEnemy = false;
    int Target = 0;
    std::vector<bool> toend;                   // one per child: true until it has burst
    std::vector<hx::Handle<hx::Entity>> truns; // the children, hidden at first
    float times = 0.2f;                        // the wait before each release
    HX_FIELDS(IsEnemy, Target, toend, truns, times)

    void awake() override;
    void start() override;
    void update() override;

    // True while child i is still on its way (or not released yet).
    bool InFlight(std::size_t i) const { return i < toend.size() && toend[i]; }

private:
    void Arm();
    hx::Task Release();
};
