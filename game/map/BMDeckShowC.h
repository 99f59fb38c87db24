#pragma once

// The deck view (map window 11). Seam: what the window switcher calls; the panel comes with the map's
// panels.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class BMDeckShowC : public hx::Component {
    HX_COMPONENT(BMDeckShowC)

public:
    // One card face per deck card, in deck order.
    void CardRefresh() { hx::Log::warning("BMDeckShowC::CardRefresh: the deck view is not built yet"); }
    void ColseDeckShow() { hx::Log::warning("BMDeckShowC::ColseDeckShow: the deck view is not built yet"); }
};
