#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace hx {

// A polyline through `points` (world space, or the object's local space with useWorldSpace off),
// `width` units wide in the xy plane, its colour running from startColor to endColor along its length.
// Drawn as a triangle strip with mitred joints.
class LineRenderer : public Renderer {
    HX_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> points;
    float width = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    HX_FIELDS_EXTEND(Renderer, points, width, startColor, endColor, useWorldSpace)

    void emit(DrawList& list, const RenderContext& context) override;
};

} // namespace hx
