#pragma once

// Gives the Animator of its object a controller from the content pack when the object wakes, and plays
// a state of it: how a template file (which cannot hold a controller) brings its clips along, as the
// result panel's win and lose pictures and particles do.

#include "engine/core/Component.h"

#include <string>

class AnimatorSetup : public hx::Component {
    HX_COMPONENT(AnimatorSetup)

public:
    std::string controller; // "AB/archive:object.json"
    std::string state;      // played at once; "" keeps the controller's default state
    HX_FIELDS(controller, state)

    void start() override;
};
