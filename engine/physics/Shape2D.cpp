/*
 * Tests two outlines for overlap by looking for an axis on which their projections leave a gap;
 * convex shapes with such an axis cannot touch. overlap() answers two circles by distance alone,
 * otherwise tries the edge normals of each polygon and, for a mixed pair, one more axis. The first
 * gap found ends the test.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <limits>

namespace hx {

namespace {

struct Interval {
    float min, max;
};

Interval project(const Shape2D& s, Vec2 axis) {
    if (s.circle) {
        float c = Vec2::dot(s.centre, axis);
        // Axes are not normalised, so dot products are scaled by the axis length and the radius
        // must be too: radius 2 on axis (3, 4) reaches 10.
        float r = s.radius * axis.length();
        return {c - r, c + r};
    }
    Interval out{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (Vec2 p : s.corners) {
        float d = Vec2::dot(p, axis);
        out.min = std::min(out.min, d);
        out.max = std::max(out.max, d);
    }
    return out;
}

bool separatedOn(const Shape2D& a, const Shape2D& b, Vec2 axis) {
    if (Vec2::dot(axis, axis) < 1e-12f) {
        return false; // degenerate edge: no information
    }
    Interval ia = project(a, axis);
    Interval ib = project(b, axis);
    // Strict comparisons make intervals that share an end, such as [0, 1] and [1, 2], count as
    // overlapping.
    return ia.max < ib.min || ib.max < ia.min;
}

bool separatedByEdges(const Shape2D& poly, const Shape2D& a, const Shape2D& b) {
    for (std::size_t i = 0; i < poly.corners.size(); ++i) {
        Vec2 e = poly.corners[(i + 1) % poly.corners.size()] - poly.corners[i];
        if (separatedOn(a, b, {-e.y, e.x})) {
            return true;
        }
    }
    return false;
}

Vec2 closestCornerDirection(const Shape2D& poly, Vec2 point) {
    Vec2 best = poly.corners[0] - point;
    for (Vec2 c : poly.corners) {
        Vec2 d = c - point;
        if (Vec2::dot(d, d) < Vec2::dot(best, best)) {
            best = d;
        }
    }
    return best;
}

} // namespace

bool Shape2D::overlap(const Shape2D& a, const Shape2D& b) {
    if (a.circle && b.circle) {
        float r = a.radius + b.radius;
        Vec2 d = a.centre - b.centre;
        return Vec2::dot(d, d) <= r * r;
    }
    if (!a.circle && separatedByEdges(a, a, b)) {
        return false;
    }
    if (!b.circle && separatedByEdges(b, a, b)) {
        return false;
    }
    // Circle against polygon: the edge normals are not enough, the axis toward the nearest corner
    // decides the corner regions.
    if (a.circle != b.circle) {
        const Shape2D& c = a.circle ? a : b;
        const Shape2D& p = a.circle ? b : a;
        // A centre exactly on a corner gives a zero axis, which separatedOn() treats as no gap.
        if (separatedOn(a, b, closestCornerDirection(p, c.centre))) {
            return false;
        }
    }
    return true;
}

} // namespace hx
