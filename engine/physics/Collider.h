#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Shape2D.h"

#include <optional>

namespace hx {

class Rigidbody;

// Where a collider lies in the world: the centre of its shape and the world images of its object's
// local x and y unit axes (so scale, rotation and even a parent's shear are all accounted for).
struct ColliderFrame {
    Vec3 centre;
    Vec3 axisX{1, 0, 0};
    Vec3 axisY{0, 1, 0};
};

// A flat shape in its object's local xy plane, offset from the object's origin. Ray casts hit it
// where the ray crosses that plane inside the shape; trigger tests use its outline projected onto
// world xy. Ignored while the object is inactive or the collider disabled.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;
    HX_FIELDS(isTrigger, offset)

    ColliderFrame frame() const;
    // Distance along the ray to where it hits this shape, if it does (parallel rays never hit).
    std::optional<float> intersect(const Ray& ray) const;
    // True when the local point (relative to the shape's centre) is inside the shape.
    virtual bool containsLocal(Vec2 local) const = 0;
    virtual Shape2D worldShape2D() const = 0;

    // The active body on this object or the nearest ancestor, or nullptr.
    Rigidbody* attachedRigidbody() const;
    bool inLayerMask(std::uint32_t mask) const;

    // Leaving the simulation ends the trigger contacts at once, while both sides still exist.
    void onDisable() override;
};

} // namespace hx
