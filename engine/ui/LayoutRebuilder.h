#pragma once

namespace hx::ui {

class RectTransform;

// Runs the layout (groups, fitters, layout elements, texts' preferred sizes) of the canvas that holds
// `rect` (or of its topmost rectangle if it is on no canvas), immediately: widths bottom up then top
// down, then heights the same way. Canvases also run it every frame after the late updates.
class LayoutRebuilder {
public:
    static void rebuildNow(RectTransform& rect);
};

} // namespace hx::ui
