/*
 * Fills the LineRenderer with endnumber points of a quadratic curve, flattened to z 0, afresh on
 * each DrawLine call.
 */
#include "game/battle/TestLine.h"

#include "engine/core/Entity.h"

#include <algorithm>

void TestLine::start() {
    lineRenderer = getComponent<hx::LineRenderer>();
    StartPoint = p1 = EndPoint = hx::Vec3{};
}

void TestLine::DrawLine(hx::Vec3 startpoint, hx::Vec3 endpoint) {
    StartPoint = {startpoint.x, startpoint.y, 0};
    EndPoint = {endpoint.x, endpoint.y, 0};
    // Looked up again here, so a call made before start() still draws.
    hx::LineRenderer* lr = lineRenderer ? lineRenderer.get() : getComponent<hx::LineRenderer>();
    if (!lr || endnumber <= 0) {
        return;
    }
    lr->points.assign(static_cast<std::size_t>(endnumber), hx::Vec3{});
    for (int k = 0; k < endnumber; ++k) {
        // The first point is already one step along the curve; the last is the end.
        const float t = std::clamp(static_cast<float>(k + 1) / static_cast<float>(endnumber), 0.0f, 1.0f);
        const float u = 1 - t;
        // The weights sum to 1: with 20 points, k = 9 gives t = 0.5 and weights 0.25, 0.5, 0.25.
        result = StartPoint * (u * u) + p1 * (2 * t * u) + EndPoint * (t * t);
        timeLerp = t;
        lr->points[static_cast<std::size_t>(k)] = result;
    }
}
