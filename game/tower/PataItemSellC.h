#pragma once

// A bag view of the tower market's sell side. Seam: the mark the item icon reads; the view comes with the
// tower.

#include "engine/core/Component.h"

class PataItemSellC : public hx::Component {
    HX_COMPONENT(PataItemSellC)

public:
    bool IsChoice = false; // marked for sale: the icon keeps its highlight
    HX_FIELDS(IsChoice)
};
