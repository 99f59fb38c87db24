#pragma once

// The tower's item market (tower window 2). Seam: what the item views call; the market comes with the
// tower.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class PataMarketItemC : public hx::Component {
    HX_COMPONENT(PataMarketItemC)

public:
    // Redraws the bag side from Globle.PackItems (1 also clears the items marked for sale).
    void WaitSellRefresh(int ClearChoice) {
        hx::Log::warning("PataMarketItemC::WaitSellRefresh(%d): the tower market is not built yet",
                         ClearChoice);
    }
};
