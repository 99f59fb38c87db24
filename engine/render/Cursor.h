#pragma once

#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>

namespace hx {

// The mouse cursor's picture. The SDL backend turns it into a colour cursor when it changes; the
// headless backend has no pointer to show, so the request is only recorded (tests read it back).
class Cursor {
public:
    // `hotSpot` in pixels from the image's top left (the point that clicks); nullptr: the system arrow.
    static void set(std::shared_ptr<const Image> image, Vec2 hotSpot = {});
    static std::shared_ptr<const Image> image();
    static Vec2 hotSpot();
    // Bumped by every set(), so backends apply a change once.
    static std::uint64_t version();
    static void reset();
};

} // namespace hx
