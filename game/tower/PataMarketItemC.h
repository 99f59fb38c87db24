#pragma once

// The tower's item market (tower window 2). Seam: what the item views call; the market comes with the
// tower.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

class PataMarketItemC : public hx::Component {
    HX_COMPONENT(PataMarketItemC)

public:
    // Redraws the bag side from Globle.PackItems (1 also clears the items marked for sale).
    void WaitSellRefresh(int ClearChoice) {
        NotBuiltYet("PataMarketItemC::WaitSellRefresh(%d): the tower market is not built yet", ClearChoice);
    }
};
