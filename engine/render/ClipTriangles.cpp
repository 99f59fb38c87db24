/*
 * Cuts indexed triangles to an axis-aligned box, one box edge at a time (the Sutherland-Hodgman
 * method). ClipTriangles sends each triangle through clipEdge up to four times, the polygon left
 * by one edge being the input for the next, and splits what remains into triangles again.
 * AnyVertexOutside only reads positions, so it can tell cheaply whether cutting is needed.
 */
#include "engine/render/ClipTriangles.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace hx {

namespace {

// A triangle cut by four edges has at most seven corners.
using Polygon = std::array<DrawVertex, 9>;

std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    // The bytes are promoted to int before subtracting, so falling channels work: 200 to 100 at t
    // = 0.25 gives 175.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

DrawVertex lerp(const DrawVertex& a, const DrawVertex& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, mix(a.r, b.r, t),      mix(a.g, b.g, t),
            mix(a.b, b.b, t),      mix(a.a, b.a, t),      a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// One edge of the box: the signed distance of a vertex to it, positive inside.
float inside(const DrawVertex& v, int edge, const ClipBox& box) {
    switch (edge) {
    case 0:
        return v.x - box.x0;
    case 1:
        return box.x1 - v.x;
    case 2:
        return v.y - box.y0;
    default:
        return box.y1 - v.y;
    }
}

// Walks the sides a to b, the last one wrapping round to the first corner, and writes kept corners
// and crossings in walking order, so the winding survives. Returns the new corner count, 0 when
// the polygon lies wholly outside this edge.
int clipEdge(const Polygon& in, int n, int edge, const ClipBox& box, Polygon& out) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const DrawVertex& a = in[static_cast<std::size_t>(i)];
        const DrawVertex& b = in[static_cast<std::size_t>((i + 1) % n)];
        const float da = inside(a, edge, box), db = inside(b, edge, box);
        if (da >= 0) {
            out[static_cast<std::size_t>(m++)] = a;
        }
        if ((da >= 0) != (db >= 0)) {
            // The two distances differ in sign here, so the divisor cannot be zero. With da = 3
            // and db = -1 the cut lies at t = 3 / 4 of the way from a to b.
            out[static_cast<std::size_t>(m++)] = lerp(a, b, da / (da - db));
        }
    }
    return m;
}

} // namespace

bool AnyVertexOutside(const std::vector<DrawVertex>& vertices, const int* indices, int count, ClipBox box) {
    for (int i = 0; i < count; ++i) {
        const DrawVertex& v = vertices[static_cast<std::size_t>(indices[i])];
        // A vertex exactly on the border counts as inside, as it does in clipEdge.
        if (v.x < box.x0 || v.x > box.x1 || v.y < box.y0 || v.y > box.y1) {
            return true;
        }
    }
    return false;
}

void ClipTriangles(const std::vector<DrawVertex>& vertices, const int* indices, int count, ClipBox box,
                   std::vector<DrawVertex>& out) {
    for (int t = 0; t + 2 < count; t += 3) {
        Polygon a{}, b{};
        for (int k = 0; k < 3; ++k) {
            a[static_cast<std::size_t>(k)] = vertices[static_cast<std::size_t>(indices[t + k])];
        }
        int n = 3;
        for (int edge = 0; edge < 4 && n > 0; ++edge) {
            n = clipEdge(a, n, edge, box, b);
            a = b;
        }
        // The clipped polygon is convex, so a fan from corner 0 covers it: five corners give
        // (0,1,2), (0,2,3) and (0,3,4), and n = 0 gives nothing.
        for (int k = 1; k + 1 < n; ++k) {
            out.push_back(a[0]);
            out.push_back(a[static_cast<std::size_t>(k)]);
            out.push_back(a[static_cast<std::size_t>(k + 1)]);
        }
    }
}

} // namespace hx
