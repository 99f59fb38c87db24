#pragma once

// The scene effect of a battlefield environment state, found by StateType.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class TidesC : public hx::Component {
    HX_COMPONENT(TidesC)

public:
    int StateType = 0; // set when the effect is made, used to find it
    // The emitters that stop when the state ends; with none listed, every emitter of the object's tree.
    std::vector<hx::Handle<hx::ParticleSystem>> PSs;
    std::vector<hx::Handle<hx::Entity>> Go; // parts hidden at once when the state ends
    HX_FIELDS(StateType, PSs, Go)

    // The emitters stop (live particles fade out), the parts hide, the object goes 5 seconds later.
    void Delete();
};
