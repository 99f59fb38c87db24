#pragma once

// Sets its emitters' rates before its first frame: emitter i takes ratenumber[i] (nothing changes for an
// empty list). Scripts give one rate by a count (Effects::RateForCount).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class ChangePsRatenumber : public hx::Component {
    HX_COMPONENT(ChangePsRatenumber)

public:
    std::vector<float> ratenumber;
    std::vector<hx::Handle<hx::ParticleSystem>> PSs;
    HX_FIELDS(ratenumber, PSs)

    void start() override;
};
