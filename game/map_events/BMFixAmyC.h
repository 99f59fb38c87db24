#pragma once

// Card fusion (map window 16). Seam: what the window switcher calls; the panel comes with the city
// services.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

#include <vector>

class BMFixAmyC : public hx::Component {
    HX_COMPONENT(BMFixAmyC)

public:
    void InsFixAmy(const std::vector<int>& CardsNumber) {
        NotBuiltYet("BMFixAmyC::InsFixAmy(%zu cards): fusion is not built yet", CardsNumber.size());
    }
};
