#pragma once

// The deck-damage effect shown when the deck loses health in a tower run.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class FoodDamageC : public hx::Component {
    HX_COMPONENT(FoodDamageC)

public:
    // Plays its damage animation and its sound once on Globle's sound source.
    void FoodDamage() { hx::Log::warning("FoodDamageC::FoodDamage: the effect is not built yet"); }
};
