/*
 * Looks up a mask's sprite when its name changes, and tests a renderer's sort key against the
 * mask's range.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/SortingLayers.h"

#include <utility>

namespace hx {

std::shared_ptr<Sprite> SpriteMask::sprite() const {
    if (!spriteName.empty() && spriteName != loadedName_) {
        loadedName_ = spriteName;
        sprite_ = Sprites::get(spriteName);
    }
    return sprite_;
}

bool SpriteMask::affects(int layerId, int order) const {
    if (!customRange) {
        return true;
    }
    // Pairs compare by layer first, then order: in the range (1, 5) to (2, 0), (1, 9) lies inside
    // and (2, 1) does not.
    auto key = std::make_pair(layerId, order);
    return key >= std::make_pair(SortingLayers::id(backSortingLayer), backSortingOrder) &&
           key <= std::make_pair(SortingLayers::id(frontSortingLayer), frontSortingOrder);
}

} // namespace hx
