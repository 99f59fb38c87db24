#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiPassive.h"
#include "engine/ui/UiRect.h"

namespace hx::ui {

class UiPainter;

// Base of everything an interface object draws (Image, Text, BitmapText). Drawn by its canvas in
// hierarchy order (later siblings over earlier ones), inside its object's rectangle. raycastTarget
// makes the element take pointer hits (and block what is behind it on an interface canvas).
class Graphic : public Component, public UiPassive {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    HX_FIELDS(color, raycastTarget)

    virtual void paint(UiPainter& painter, const UiRect& rect) = 0;
    // What the layout asks for along an axis (0 width, 1 height); -1: no opinion.
    virtual float preferredSize(int axis) { return axis < 0 ? 0 : -1.0f; }
    virtual float minSize(int) { return -1.0f; }

    // Multiplies color when drawing; selectables set it for their hover/press tints.
    Color tint = Color::white();
};

} // namespace hx::ui
