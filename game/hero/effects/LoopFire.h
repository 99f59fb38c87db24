#pragma once

// A flame that turns to each target in turn: for every target it waits Boomtime, faces the target, shows
// its burst (EndGo instead of StartGo) for Looptime, then goes back to its start look. No damage: the
// creator deals it and removes the object after 4 seconds.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <vector>

class LoopFire : public hx::Component {
    HX_COMPONENT(LoopFire)

public:
    float Boomtime = 0.3f;
    float Looptime = 0.5f;
    std::vector<hx::Handle<hx::Entity>> StartGo;
    std::vector<hx::Handle<hx::Entity>> EndGo;
    std::vector<hx::Handle<hx::Entity>> Target; // set by the creator: one or three unit objects
    HX_FIELDS(Boomtime, Looptime, StartGo, EndGo, Target)

    void start() override;

private:
    hx::Task Loop();
};
