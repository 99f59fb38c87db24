#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace hx {

// Makes every renderer below its object sort as one unit at the group's layer, order and place in the
// hierarchy; inside the group they sort by their own keys. A unit's sprites stay together this way
// while the unit as a whole interleaves with other units and their canvases.
class SortingGroup : public Component {
    HX_COMPONENT(SortingGroup)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    HX_FIELDS(sortingLayerName, sortingOrder)

    int sortingLayerId() const;
};

} // namespace hx
