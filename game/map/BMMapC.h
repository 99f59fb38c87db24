#pragma once

// The mini map (map window 8). Seam: what the window switcher calls; the panel comes with the map's
// panels.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class BMMapC : public hx::Component {
    HX_COMPONENT(BMMapC)

public:
    // Draws the mini map of the region.
    void InsLMap() { hx::Log::warning("BMMapC::InsLMap: the mini map is not built yet"); }
    void ColseMap() { hx::Log::warning("BMMapC::ColseMap: the mini map is not built yet"); }
};
