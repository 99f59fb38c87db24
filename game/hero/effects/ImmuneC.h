#pragma once

// A timed swap of emitters: `times` seconds after its first frame the first emitters hide and the end
// emitters show and start.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class ImmuneC : public hx::Component {
    HX_COMPONENT(ImmuneC)

public:
    std::vector<hx::Handle<hx::ParticleSystem>> GoPS;
    std::vector<hx::Handle<hx::ParticleSystem>> EndPS;
    float times = 0.5f;
    HX_FIELDS(GoPS, EndPS, times)

    void start() override;

private:
    hx::Task Swap();
};
