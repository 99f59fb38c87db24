#pragma once

#include "engine/core/Math.h"

#include <array>

namespace hx {

// A collider's outline projected onto the world xy plane, for trigger overlap tests (z is ignored):
// a convex quadrilateral (a box, possibly rotated, sheared or seen tilted) or a circle.
struct Shape2D {
    bool circle = false;
    Vec2 centre;
    float radius = 0;
    std::array<Vec2, 4> corners{}; // in order around the outline

    // Touching counts as overlapping, so a thing that just reaches a collider triggers it.
    static bool overlap(const Shape2D& a, const Shape2D& b);
};

} // namespace hx
