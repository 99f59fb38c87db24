#pragma once

// On a window: scales it by the stored setting "WinBig" each time it is shown (no further than keeps it
// on screen), and lets the "Cancel" button (Escape) press the window's close button.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"

class WinBigC : public hx::Component {
    HX_COMPONENT(WinBigC)

public:
    hx::Handle<hx::ui::Button> esc; // the close button, or none
    // Canvas units kept free along the parent's top edge (a bar over the scene): the enlarged window
    // stays below it.
    float topMargin = 0;
    HX_FIELDS(esc, topMargin)

    void onEnable() override;
    void update() override;

    // The largest scale up to `wanted` at which `window` (scaled about its pivot) stays inside `parent`
    // less `topMargin` at the top; never above `wanted`, never below the scale at which it already
    // overflows at 1 (a window larger than its parent is not shrunk below its authored size).
    static float FitScale(const hx::ui::UiRect& window, hx::Vec2 pivot, const hx::ui::UiRect& parent,
                          float topMargin, float wanted);
};
