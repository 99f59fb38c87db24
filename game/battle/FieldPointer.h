#pragma once

// Pointer helpers shared by the battle's field objects (minion drag, hand, piles).

#include "engine/core/Math.h"

#include <cstdint>

namespace hx {
class Entity;
}

namespace FieldPointer {

// Desktop: the pointer is not over an interface element. Touch devices (Globle.IsAndroid): the first
// touch is not over one; false with no touch.
bool IsFree();
// The pointer's world position on the main camera's z 0 plane (the origin without a camera).
hx::Vec3 WorldPoint();
// The object on `layer` under the pointer whose z is greatest (the first hit on ties), or null.
hx::Entity* TopHit(int layer);
// The nearest object on `layer` under the pointer, or null.
hx::Entity* NearestHit(int layer);

} // namespace FieldPointer
