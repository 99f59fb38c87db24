#pragma once

// The map event window (map window 7). Seam: what the map calls; the window comes with the map events.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

class BMEventsC : public hx::Component {
    HX_COMPONENT(BMEventsC)

public:
    // Fills the window for an event at a stage; the window holds the map (BMapC.IsOnEvent) while open.
    void InsDate(int eventnumber, int eventact) {
        NotBuiltYet("BMEventsC::InsDate(%d, %d): the event window is not built yet", eventnumber, eventact);
    }
};
