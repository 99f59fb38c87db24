#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace hx {

// What colour, alpha and sprite tracks need of a drawn component. Sprite and text renderers implement
// it; a track applies to the first component of its target object that does.
class AnimatedVisual {
public:
    virtual ~AnimatedVisual() = default;
    virtual Color animColor() const = 0;
    virtual void setAnimColor(Color color) = 0;
    virtual void setAnimSprite(std::string_view spriteName) = 0;
};

} // namespace hx
