#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace hx::ui {

// A rectangle in canvas units, from its bottom-left corner.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Vec2 size() const { return {w, h}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    UiRect intersect(const UiRect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const UiRect&) const = default;
};

// Where an object's own rectangle shows in its canvas: canvas = offset + scale * layout point, per axis.
// Built from the local scales of the object and its ancestors below the canvas, each about its pivot.
struct UiScale {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};

    Vec2 apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    UiRect apply(const UiRect& r) const;
    // The layout point shown at canvas point `p`; nullopt when an axis is scaled to nothing.
    std::optional<Vec2> invert(Vec2 p) const;
    // This placement followed by an object's scale `s` about `pivotPoint` (in this layout space).
    UiScale then(Vec2 pivotPoint, Vec2 s) const;
};

inline UiRect UiScale::apply(const UiRect& r) const {
    const Vec2 a = apply(Vec2{r.x, r.y}), b = apply(Vec2{r.xMax(), r.yMax()});
    // A negative scale mirrors: keep the rectangle's corners in order.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

inline std::optional<Vec2> UiScale::invert(Vec2 p) const {
    if (std::fabs(scale.x) < 1e-9f || std::fabs(scale.y) < 1e-9f) {
        return std::nullopt;
    }
    return Vec2{(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y};
}

inline UiScale UiScale::then(Vec2 pivotPoint, Vec2 s) const {
    // offset + scale * (c + s * (p - c)) = (offset + scale * c * (1 - s)) + (scale * s) * p
    return {{scale.x * s.x, scale.y * s.y},
            {offset.x + scale.x * pivotPoint.x * (1 - s.x), offset.y + scale.y * pivotPoint.y * (1 - s.y)}};
}

} // namespace hx::ui
