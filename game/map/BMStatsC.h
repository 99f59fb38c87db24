#pragma once

// The hero stats panel (map window 6, tower window 3).

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class BMStatsC : public hx::Component {
    HX_COMPONENT(BMStatsC)

public:
    // Fills the panel: job, earlier jobs, hero and minion totals.
    void InsStats() { hx::Log::warning("BMStatsC::InsStats: the stats panel is not built yet"); }
    // Refills the nine equipment views and the bag views from Globle, hides the item tooltip.
    void ItemRefresh() { hx::Log::warning("BMStatsC::ItemRefresh: the stats panel is not built yet"); }
};
