#pragma once

// The read-only view of the whole run deck (map window 11; the tower and the battle show it too). Seam:
// the members the battle's deck button calls; the view comes with the map's panels.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class BMDeckShowC : public hx::Component {
    HX_COMPONENT(BMDeckShowC)

public:
    // One card face per card of Globle.AllDeck, in deck order, with no click.
    void CardRefresh() { hx::Log::warning("BMDeckShowC::CardRefresh: the deck view is not built yet"); }
    void ColseDeckShow() { hx::Log::warning("BMDeckShowC::ColseDeckShow: the deck view is not built yet"); }
};
