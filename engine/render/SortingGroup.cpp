/*
 * Resolves the group's layer name to its index in SortingLayers.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/SortingLayers.h"

namespace hx {

int SortingGroup::sortingLayerId() const {
    return SortingLayers::id(sortingLayerName);
}

} // namespace hx
