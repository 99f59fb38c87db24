#pragma once

// The scene effect of a battlefield environment state.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

#include <vector>

class TidesC : public hx::Component {
    HX_COMPONENT(TidesC)

public:
    int StateType = 0;                          // set when the effect is made, used to find it
    std::vector<hx::Handle<hx::Entity>> Extras; // parts hidden at once when the state ends
    HX_FIELDS(StateType, Extras)

    // Particles stop emitting (live ones fade out), the extras hide, the object goes 5 seconds later.
    void Delete();
};
