#pragma once

// Where a unit's hover panel stands: beside the unit's card, level with its top, on the side that
// covers the least of what must stay in sight (the units an aimed skill may take, the unit's own card
// preview, the unit itself), pushed back inside the view. The rule knows nothing of the scene: the
// slot views measure the boxes and move the panel.

#include <vector>

namespace PanelPlacement {

// An axis-aligned box in world units.
struct Box {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

// The area two boxes share (0 when apart or only touching).
float Overlap(const Box& a, const Box& b);

// Beside the unit on the right or the left, or under it (left edges level).
enum class Side { Right, Left, Below };

struct Placed {
    Side side = Side::Right;
    Box box; // where the panel goes
};

// The panel of `width` x `height` beside `unit` with `gap` between them (its top level with the unit's
// top, or under the unit), moved inside `view`. Of the `sides` (in order of preference) the one covering
// the least area of `keepClear` and of `unit` wins; a tie keeps the earlier side.
Placed Beside(const Box& unit, float width, float height, float gap, const Box& view,
              const std::vector<Box>& keepClear, const std::vector<Side>& sides);

} // namespace PanelPlacement
