#pragma once

// Three laser shots (damage set by the creator): after `time` the start pictures hide; then for each
// slot of PosNumbers in order the beams turn to it and show, 0.2 seconds later the slot takes
// DammageNumber as a magic hit, 0.8 seconds later the beams hide. Slots are not checked for a unit (the
// routing ignores an empty one). The creator removes the object 6 seconds after making it.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <vector>

class LaserGunsC : public hx::Component {
    HX_COMPONENT(LaserGunsC)

public:
    std::vector<hx::Handle<hx::Entity>> StartGo;
    std::vector<hx::Handle<hx::Entity>> EndGo;
    float time = 0.5f; // authored delay
    int DammageNumber = 0;
    bool IsEnemy = false; // side of the targets
    std::vector<int> PosNumbers;
    HX_FIELDS(StartGo, EndGo, time, DammageNumber, IsEnemy, PosNumbers)

    static constexpr float kAim = 0.2f;
    static constexpr float kHold = 0.8f;

    void start() override;

private:
    hx::Task Fire();
};
