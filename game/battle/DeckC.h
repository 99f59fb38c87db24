#pragma once

// The fight's piles and their counters. The piles, the hand and the trails land with the battle's pile
// code; the board writes only the refresh cool-down counter.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/TextRenderer.h"

class DeckC : public hx::Component {
    HX_COMPONENT(DeckC)

public:
    // The board-refresh cool-down counter: shown with the number while the cool-down runs.
    hx::Handle<hx::TextRenderer> Refresh;
    HX_FIELDS(Refresh)
};
