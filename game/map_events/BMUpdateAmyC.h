#pragma once

// The army upgrade (map window 13). Seam: what the window switcher calls; the panel comes with the city
// services.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

#include <vector>

class BMUpdateAmyC : public hx::Component {
    HX_COMPONENT(BMUpdateAmyC)

public:
    void InsUpdateAmy(int citynumber, const std::vector<int>& CardsNumber) {
        hx::Log::warning("BMUpdateAmyC::InsUpdateAmy(%d, %zu cards): the upgrade is not built yet", citynumber,
                         CardsNumber.size());
    }
};
