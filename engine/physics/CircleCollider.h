#pragma once

#include "engine/physics/Collider.h"

namespace hx {

// A disc of `radius` (local units) centred on the offset. Under a non-uniform scale ray casts see the
// ellipse it becomes; trigger tests use a circle of the larger scaled radius.
class CircleCollider : public Collider {
    HX_COMPONENT(CircleCollider)
public:
    float radius = 0.5f;
    HX_FIELDS_EXTEND(Collider, radius)

    bool containsLocal(Vec2 local) const override;
    Shape2D worldShape2D() const override;
};

} // namespace hx
