#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiPassive.h"

namespace hx::ui {

// Clips what its children draw to its object's rectangle (scroll views' viewports); hits outside it
// miss the children too.
class RectMask2D : public Component, public UiPassive {
    HX_COMPONENT(RectMask2D)
public:
    // Shrinks the clip rectangle on every side (canvas units).
    float padding = 0;
    HX_FIELDS(padding)
};

} // namespace hx::ui
