#pragma once

#include "engine/core/Math.h"

namespace hx {

// What a pointer callback is told: where the pointer is (pixels, origin bottom left), which button
// (0 left, 1 right, 2 middle; touches report 0) and which finger (-1 for the mouse).
struct PointerEvent {
    Vec2 position;
    Vec2 delta;
    int button = 0;
    int pointerId = -1;
    int clickCount = 1;
};

} // namespace hx
