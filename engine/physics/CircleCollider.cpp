/*
 * Gives a disc its point test for ray casts and its world circle for trigger overlap.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace hx {

bool CircleCollider::containsLocal(Vec2 local) const {
    return Vec2::dot(local, local) <= radius * radius;
}

Shape2D CircleCollider::worldShape2D() const {
    ColliderFrame f = frame();
    Shape2D s;
    s.circle = true;
    s.centre = f.centre.xy();
    // Radius 0.5 with axes of length 2 and 3 gives 1.5.
    s.radius = std::fabs(radius) * std::max(f.axisX.length(), f.axisY.length());
    return s;
}

} // namespace hx
