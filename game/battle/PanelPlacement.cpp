#include "game/battle/PanelPlacement.h"

#include <algorithm>

namespace PanelPlacement {

namespace {

// `start` moved so that [start, start + size] lies inside [low, high]; a size wider than the range keeps
// its low end (the panel's title side) in view.
float Inside(float start, float size, float low, float high) {
    return std::max(low, std::min(start, high - size));
}

} // namespace

float Overlap(const Box& a, const Box& b) {
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    return w > 0 && h > 0 ? w * h : 0;
}

Placed Beside(const Box& unit, float width, float height, float gap, const Box& view,
              const std::vector<Box>& keepClear, const std::vector<Side>& sides) {
    Placed best;
    float bestCost = -1;
    for (Side side : sides) {
        const float wanted = side == Side::Right  ? unit.right + gap
                             : side == Side::Left ? unit.left - gap - width
                                                  : unit.left;
        const float top = side == Side::Below ? unit.bottom - gap : unit.top;
        Box box;
        box.left = Inside(wanted, width, view.left, view.right);
        box.right = box.left + width;
        // A panel that would reach below the view is lifted to end at its bottom, never past its top.
        box.top = std::min(view.top, std::max(top, view.bottom + height));
        box.bottom = box.top - height;
        float cost = Overlap(box, unit);
        for (const Box& keep : keepClear) {
            cost += Overlap(box, keep);
        }
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = {side, box};
        }
    }
    return best;
}

} // namespace PanelPlacement
