#pragma once

#include "engine/core/Fields.h"

namespace hx::ui {

// Where content sits in a rectangle: text alignment and layout groups' child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
HX_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
              LowerLeft, LowerCenter, LowerRight)

// 0 left / 0.5 centre / 1 right.
inline float anchorX(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
// 0 top / 0.5 middle / 1 bottom (distance from the top, as a fraction of the free space).
inline float anchorFromTop(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

} // namespace hx::ui
