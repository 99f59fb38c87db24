#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

#include <functional>
#include <memory>
#include <span>

namespace hx {
class DrawList;
class Image;
} // namespace hx

namespace hx::ui {

// Turns canvas-space shapes into the frame's DrawList: clips them to the current mask rectangle (on
// the CPU, like the render module's masks, so every backend agrees), multiplies the alpha of the
// enclosing canvas groups and maps canvas points to the list's space (pixels for a screen canvas,
// world points for a world canvas).
class UiPainter {
public:
    UiPainter(DrawList& list, std::function<Vec3(Vec2)> map) : list_(list), map_(std::move(map)) {}

    // Texture coordinates are 0..1 with v down, as DrawList takes them.
    void quad(const std::shared_ptr<const hx::Image>& image, const UiRect& r, Vec2 uvBottomLeft,
              Vec2 uvTopRight, Color colour);
    // A convex polygon (points in order) with one uv per point.
    void polygon(const std::shared_ptr<const hx::Image>& image, std::span<const Vec2> points,
                 std::span<const Vec2> uvs, Color colour);

    float alpha = 1.0f;
    // The scales of the object being painted and its ancestors (RectTransform::displayScale), applied
    // to every point before clipping: the clip rectangle is in displayed canvas units.
    UiScale placement;
    // Target pixels per canvas unit, so text is rasterised at the size it shows.
    float rasterScale = 1.0f;
    bool clipping = false;
    UiRect clip;

private:
    DrawList& list_;
    std::function<Vec3(Vec2)> map_;
};

} // namespace hx::ui
