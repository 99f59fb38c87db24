/*
 * Gives a box its point test for ray casts and its world corners for trigger overlap.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace hx {

bool BoxCollider::containsLocal(Vec2 local) const {
    // Edges count as inside. A negative size acts like a positive one: -2 allows x from -1 to 1.
    return std::fabs(local.x) <= std::fabs(size.x) * 0.5f && std::fabs(local.y) <= std::fabs(size.y) * 0.5f;
}

Shape2D BoxCollider::worldShape2D() const {
    ColliderFrame f = frame();
    Vec2 hx = f.axisX.xy() * (size.x * 0.5f);
    Vec2 hy = f.axisY.xy() * (size.y * 0.5f);
    Vec2 c = f.centre.xy();
    Shape2D s;
    s.centre = c;
    s.corners = {c - hx - hy, c + hx - hy, c + hx + hy, c - hx + hy};
    return s;
}

} // namespace hx
