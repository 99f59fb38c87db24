#pragma once

// The item tooltip of a scene. Seam: the battle wires it; its drawing comes with the item views.

#include "engine/core/Component.h"

class ItemTipsC : public hx::Component {
    HX_COMPONENT(ItemTipsC)
};
