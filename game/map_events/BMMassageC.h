#pragma once

// The city messages (map window 9). Seam: what the window switcher calls; the panel comes with the city
// services.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

class BMMassageC : public hx::Component {
    HX_COMPONENT(BMMassageC)

public:
    void InsMassage(int CityNumber) {
        NotBuiltYet("BMMassageC::InsMassage(%d): the city messages are not built yet", CityNumber);
    }
};
