#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace hx {

// A region for masked renderers: the opaque pixels (alpha above the cutoff) of a sprite placed by this
// object. It draws nothing itself. By default it applies to every renderer whose mask interaction is
// not None; with a custom range only to those whose (layer, order) lies within back..front, inclusive.
class SpriteMask : public Component {
    HX_COMPONENT(SpriteMask)
public:
    std::string spriteName;
    float alphaCutoff = 0.2f;
    bool customRange = false;
    std::string backSortingLayer = "Default";
    int backSortingOrder = 0;
    std::string frontSortingLayer = "Default";
    int frontSortingOrder = 0;
    HX_FIELDS(spriteName, alphaCutoff, customRange, backSortingLayer, backSortingOrder, frontSortingLayer,
              frontSortingOrder)

    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    std::shared_ptr<Sprite> sprite() const;
    bool affects(int layerId, int order) const;

private:
    mutable std::shared_ptr<Sprite> sprite_;
    mutable std::string loadedName_;
};

} // namespace hx
