/*
 * Turns a polyline into a flat ribbon of triangles. Points are first brought to world space, then
 * their distances along the line are summed for the colour ramp, and last each point is widened
 * into a left and a right vertex joined to the next pair. The width is applied after the
 * transform, so the object's scale doesn't change it.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Entity.h"
#include "engine/render/DrawList.h"

#include <algorithm>

namespace hx {

namespace {
// The left-hand unit normal; repeated points have no direction and get a fixed one instead of a
// division by zero.
Vec2 perpendicular(Vec2 d) {
    float len = d.length();
    return len > 1e-9f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
}
} // namespace

void LineRenderer::emit(DrawList& list, const RenderContext&) {
    const std::size_t n = points.size();
    if (n < 2 || width <= 0) {
        return;
    }
    std::vector<Vec3> world(n);
    for (std::size_t i = 0; i < n; ++i) {
        world[i] = useWorldSpace ? points[i] : transform().transformPoint(points[i]);
    }
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        along[i] = along[i - 1] + Vec3::distance(world[i - 1], world[i]);
    }
    // If the points all coincide, 1 avoids dividing by zero below.
    const float total = along.back() > 0 ? along.back() : 1.0f;
    std::vector<Vec3> strip;
    std::vector<Color> colours;
    std::vector<int> indices;
    strip.reserve(n * 2);
    const float half = width * 0.5f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 in = i > 0 ? (world[i] - world[i - 1]).xy() : (world[1] - world[0]).xy();
        Vec2 out = i + 1 < n ? (world[i + 1] - world[i]).xy() : in;
        Vec2 nIn = perpendicular(in), nOut = perpendicular(out);
        // The mitre runs along the mean of the two normals; its length keeps the strip's width at a turn,
        // limited so a sharp turn cannot run away.
        Vec2 sum = nIn + nOut;
        Vec2 miter = sum.length() > 1e-6f ? sum * (1.0f / sum.length()) : nIn;
        // A right-angle turn gives 0.71, so the offset is 1.41 times half the width; the floor of
        // 0.25 caps it at 4 times.
        float cosHalf = std::max(0.25f, Vec2::dot(miter, nIn));
        Vec2 offset = miter * (half / cosHalf);
        strip.push_back(world[i] + Vec3(offset));
        strip.push_back(world[i] - Vec3(offset));
        Color c = Color::lerp(startColor, endColor, along[i] / total);
        colours.push_back(c);
        colours.push_back(c);
        if (i + 1 < n) {
            const int a = static_cast<int>(i * 2);
            // Point i owns vertices 2i and 2i + 1, so the first segment becomes triangles 0 1 2
            // and 1 3 2.
            indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    list.addTriangles(nullptr, strip, {}, colours, indices);
}

} // namespace hx
