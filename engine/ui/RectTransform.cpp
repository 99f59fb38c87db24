/*
 * Works out rectangles from anchors, pivot, size and position relative to the parent's rectangle.
 * A rectangle is not stored: each request climbs through the parents to a root canvas or to the
 * last RectTransform in the chain, so changed fields take effect at the next call. The offset and
 * size setters run the same formula backwards. Scale is kept out of the rectangles and applied
 * separately when corners are asked for.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

#include <cmath>

namespace hx::ui {

namespace {

float along(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& alongRef(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

UiRect RectTransform::rectIn(const UiRect& p) const {
    if (Canvas* c = getComponent<Canvas>(); c && c->screenSpace() && c->isRootCanvas()) {
        return c->rootParentRect(); // a screen canvas covers the target whatever its fields say
    }
    // Holds x, y, width, height, so axis a fills slots a and a + 2.
    float r[4];
    for (int a = 0; a < 2; ++a) {
        float origin = a == 0 ? p.x : p.y;
        float extent = a == 0 ? p.w : p.h;
        float a0 = origin + along(anchorMin, a) * extent;
        float a1 = origin + along(anchorMax, a) * extent;
        float size = a1 - a0 + along(sizeDelta, a);
        // In a parent from 0 to 200, anchors 0.25 and 0.75 give 50 and 150. With a sizeDelta of 20
        // the size is 120; a pivot of 0.5 and no offset sit at 100, so the left edge is 40.
        float pivotAt = a0 + (a1 - a0) * along(pivot, a) + along(anchoredPosition, a);
        r[a] = pivotAt - along(pivot, a) * size;
        r[a + 2] = size;
    }
    return {r[0], r[1], r[2], r[3]};
}

UiRect RectTransform::parentRect() const {
    if (Canvas* c = getComponent<Canvas>(); c && c->isRootCanvas()) {
        return c->rootParentRect();
    }
    Entity* parent = entity()->parent();
    if (parent) {
        if (auto* rt = parent->getComponent<RectTransform>()) {
            return rt->rect();
        }
    }
    // With no parent rectangle the extent is zero, so the anchors have no effect and sizeDelta
    // alone gives the size.
    return {};
}

UiRect RectTransform::rect() const {
    if (Canvas* c = getComponent<Canvas>(); c && c->isRootCanvas() && c->screenSpace()) {
        return c->rootParentRect();
    }
    return rectIn(parentRect());
}

// The lower left corner measured from the anchorMin point; the anchor span cancels out of the
// formula. offsetMax does the same for the upper right corner and anchorMax.
Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
    // Read before the fields change, so the opposite corner stays in place while this one moves.
    Vec2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    setOffsetMin({left, bottom});
    // Right and top are insets, hence the signs. Insets of 10 all round end with a sizeDelta of
    // -20 on both axes.
    setOffsetMax({-right, -top});
}

void RectTransform::setSize(int axis, float size) {
    float parentExtent = axis == 0 ? parentRect().w : parentRect().h;
    // Takes off what the anchors already span: a size of 150 with anchors 0 and 1 in a parent of
    // 200 needs -50. The pivot point stays put and the edges move around it.
    alongRef(sizeDelta, axis) = size - (along(anchorMax, axis) - along(anchorMin, axis)) * parentExtent;
}

UiScale RectTransform::displayScale() const {
    if (Canvas* c = getComponent<Canvas>(); c && c->isRootCanvas()) {
        return {}; // the canvas's own transform is the canvas's business (world canvases)
    }
    Entity* parent = entity()->parent();
    auto* prt = parent ? parent->getComponent<RectTransform>() : nullptr;
    UiScale base = prt ? prt->displayScale() : UiScale{};
    const Vec3 s = transform().localScale();
    if (s.x == 1 && s.y == 1) {
        return base;
    }
    const UiRect r = rect();
    // The object's own scale is applied about its pivot point, on top of what its parents
    // contribute.
    return base.then({r.x + r.w * pivot.x, r.y + r.h * pivot.y}, {s.x, s.y});
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    UiRect r = displayScale().apply(rect());
    // The order is lower left, lower right, upper right, upper left. Without a canvas these points
    // are returned unconverted.
    Vec2 pts[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    std::array<Vec3, 4> out;
    Canvas* c = canvas();
    for (int i = 0; i < 4; ++i) {
        out[i] = c ? c->canvasToWorld(pts[i]) : Vec3(pts[i]);
    }
    return out;
}

Canvas* RectTransform::canvas() const {
    for (Entity* e = entity(); e; e = e->parent()) {
        // The search begins at this object and passes over canvases that are not root ones.
        if (auto* c = e->getComponent<Canvas>(); c && c->isRootCanvas()) {
            return c;
        }
    }
    return nullptr;
}

void RectTransform::forceRebuild() {
    LayoutRebuilder::rebuildNow(*this);
}

} // namespace hx::ui
