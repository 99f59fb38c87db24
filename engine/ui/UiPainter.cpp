/*
 * Turns rectangles and convex polygons into draw-list entries. quad only builds corners and
 * texture coordinates; polygon does the work in a fixed order: fade, place, clip, map, submit.
 * Clipping has to come before map_, because map_ leaves the canvas space in which the clip
 * rectangle is given.
 */
#include "engine/ui/UiPainter.h"

#include "engine/render/DrawList.h"

#include <cmath>
#include <vector>

namespace hx::ui {

namespace {

// Position and texture coordinate travel together so that a cut interpolates both.
struct Vert {
    Vec2 p, uv;
};

// One Sutherland-Hodgman pass against the half plane sign * (coord - edge) >= 0.
void clipAgainst(std::vector<Vert>& poly, int axis, float edge, float sign) {
    std::vector<Vert> out;
    out.reserve(poly.size() + 2);
    // Points on the edge itself count as inside.
    auto inside = [&](const Vert& v) { return sign * ((axis == 0 ? v.p.x : v.p.y) - edge) >= 0; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vert& a = poly[i];
        const Vert& b = poly[(i + 1) % poly.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) {
            out.push_back(a);
        }
        if (ia != ib) {
            float ca = axis == 0 ? a.p.x : a.p.y, cb = axis == 0 ? b.p.x : b.p.y;
            // The ends lie on different sides, so cb - ca is not zero. Cutting an edge from x 0 to
            // 10 at 4 gives t = 0.4, and the texture coordinate moves by the same fraction.
            float t = (edge - ca) / (cb - ca);
            out.push_back({Vec2::lerp(a.p, b.p, t), Vec2::lerp(a.uv, b.uv, t)});
        }
    }
    poly.swap(out);
}

bool isUprightRect(std::span<const Vert> q) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    // A mirrored placement fails the greater-than tests and is drawn as triangles.
    return same(q[0].p.y, q[1].p.y) && same(q[1].p.x, q[2].p.x) && same(q[2].p.y, q[3].p.y) &&
           same(q[3].p.x, q[0].p.x) && q[1].p.x > q[0].p.x && q[2].p.y > q[1].p.y &&
           same(q[0].uv.y, q[1].uv.y) && same(q[1].uv.x, q[2].uv.x) && same(q[2].uv.y, q[3].uv.y) &&
           same(q[3].uv.x, q[0].uv.x);
}

} // namespace

void UiPainter::quad(const std::shared_ptr<const hx::Image>& image, const UiRect& r, Vec2 uv0, Vec2 uv1,
                     Color colour) {
    if (r.w <= 0 || r.h <= 0) {
        return;
    }
    const Vec2 pts[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    polygon(image, pts, uvs, colour);
}

void UiPainter::polygon(const std::shared_ptr<const hx::Image>& image, std::span<const Vec2> points,
                        std::span<const Vec2> uvs, Color colour) {
    // Group alpha is applied before the visibility test, so a faded-out group costs no geometry.
    colour.a *= alpha;
    if (points.size() < 3 || uvs.size() != points.size() || colour.a <= 0.001f) {
        return;
    }
    std::vector<Vert> poly;
    poly.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        poly.push_back({placement.apply(points[i]), uvs[i]});
    }
    if (clipping) {
        clipAgainst(poly, 0, clip.x, 1);
        clipAgainst(poly, 0, clip.xMax(), -1);
        clipAgainst(poly, 1, clip.y, 1);
        clipAgainst(poly, 1, clip.yMax(), -1);
        if (poly.size() < 3) {
            return;
        }
    }
    std::vector<Vec3> world;
    std::vector<Vec2> uv;
    std::vector<int> idx;
    for (const Vert& v : poly) {
        world.push_back(map_(v.p));
        uv.push_back(v.uv);
    }
    // An upright rectangle (corners bottom left, bottom right, top right, top left, as rect() makes
    // them and clipping keeps them) goes down as a quad, so the renderer can blit it instead of
    // rasterising two triangles whose texture mapping may not meet exactly along the diagonal.
    if (poly.size() == 4 && isUprightRect(poly)) {
        const Vec3 corners[4] = {world[0], world[1], world[2], world[3]};
        list_.addQuad(image, corners, poly[0].uv, poly[2].uv, colour);
        return;
    }
    // A fan from corner 0 works because clipping keeps a convex polygon convex: five corners give
    // 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
        idx.insert(idx.end(), {0, i, i + 1});
    }
    const Color colours[1] = {colour};
    list_.addTriangles(image, world, uv, colours, idx);
}

} // namespace hx::ui
