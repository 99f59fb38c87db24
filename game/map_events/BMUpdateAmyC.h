#pragma once

// The army upgrade (map window 13). Seam: what the window switcher calls; the panel comes with the city
// services.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

#include <vector>

class BMUpdateAmyC : public hx::Component {
    HX_COMPONENT(BMUpdateAmyC)

public:
    void InsUpdateAmy(int citynumber, const std::vector<int>& CardsNumber) {
        NotBuiltYet("BMUpdateAmyC::InsUpdateAmy(%d, %zu cards): the upgrade is not built yet", citynumber,
                    CardsNumber.size());
    }
};
