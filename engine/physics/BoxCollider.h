#pragma once

#include "engine/physics/Collider.h"

namespace hx {

// A rectangle of `size` (local units) centred on the offset.
class BoxCollider : public Collider {
    HX_COMPONENT(BoxCollider)
public:
    Vec2 size{1, 1};
    HX_FIELDS_EXTEND(Collider, size)

    bool containsLocal(Vec2 local) const override;
    Shape2D worldShape2D() const override;
};

} // namespace hx
