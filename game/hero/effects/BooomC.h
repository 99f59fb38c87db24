#pragma once

// A timed swap inside an effect: `time` seconds after its first frame the start pictures hide and the end
// pictures show.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <vector>

class BooomC : public hx::Component {
    HX_COMPONENT(BooomC)

public:
    float time = 0.5f;
    std::vector<hx::Handle<hx::Entity>> StartGo;
    std::vector<hx::Handle<hx::Entity>> EndGo;
    HX_FIELDS(time, StartGo, EndGo)

    void start() override;

private:
    hx::Task Swap();
};
