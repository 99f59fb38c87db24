/*
 * Scrolls by moving the content's anchoredPosition and reads the scroll position back from the two
 * rectangles, so no separate offset is stored. update() turns wheel and drag input into
 * scrollBy(), which clamps, updates the scrollbars and then notifies; a scrollbar's own change
 * comes in through the listener from start() and goes to setNormalizedPosition(). lateUpdate()
 * clamps and syncs again, which covers sizes changed elsewhere, without raising onValueChanged.
 * syncing_ breaks the loop between the scroll view and its bars.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hx::ui {

namespace {

// In screen pixels, compared with raw pointer positions before any conversion to canvas units.
constexpr float kDragThresholdPixels = 6;

bool isInside(const Entity* e, const Entity* root) {
    for (; e; e = e->parent()) {
        if (e == root) {
            return true;
        }
    }
    return false;
}

} // namespace

RectTransform* ScrollRect::view() const {
    RectTransform* v = viewport.get();
    return v ? v : getComponent<RectTransform>();
}

// The length hidden on the low side over the whole hidden length. Content 300 high at y -150 in a
// view 100 high at y 0 hides 200, giving 150 / 200 = 0.75. The result is not clamped, and clamp()
// relies on that to notice overshoot.
float ScrollRect::normalizedPosition(int axis) const {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) {
        return 0;
    }
    UiRect cr = c->rect(), vr = v->rect();
    float hidden = axis == 0 ? cr.w - vr.w : cr.h - vr.h;
    // Nothing to scroll: report left or top, and avoid dividing by nearly zero.
    if (hidden <= 0.001f) {
        return axis == 0 ? 0.0f : 1.0f;
    }
    return axis == 0 ? (vr.x - cr.x) / hidden : (vr.y - cr.y) / hidden;
}

// Solves normalizedPosition() for the content's edge and shifts anchoredPosition by the
// difference. It moves the given axis whatever horizontal and vertical say, and notifies even if
// nothing moved.
void ScrollRect::setNormalizedPosition(int axis, float t) {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v || !std::isfinite(t)) {
        return;
    }
    t = clamp01(t);
    UiRect cr = c->rect(), vr = v->rect();
    float hidden = std::max(0.0f, axis == 0 ? cr.w - vr.w : cr.h - vr.h);
    float delta = axis == 0 ? (vr.x - t * hidden) - cr.x : (vr.y - t * hidden) - cr.y;
    (axis == 0 ? c->anchoredPosition.x : c->anchoredPosition.y) += delta;
    syncBars();
    onValueChanged.invoke({normalizedPosition(0), normalizedPosition(1)});
}

void ScrollRect::scrollBy(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) {
        return;
    }
    if (horizontal) {
        c->anchoredPosition.x += delta.x;
    }
    if (vertical) {
        c->anchoredPosition.y += delta.y;
    }
    clamp();
    syncBars();
    onValueChanged.invoke({normalizedPosition(0), normalizedPosition(1)});
}

void ScrollRect::clamp() {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) {
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        UiRect cr = c->rect(), vr = v->rect();
        float hidden = axis == 0 ? cr.w - vr.w : cr.h - vr.h;
        float t = normalizedPosition(axis);
        // Content smaller than the view sits at the top (or left); larger content stays inside 0..1.
        float want = hidden <= 0 ? (axis == 0 ? 0.0f : 1.0f) : clamp01(t);
        // Content that fits is realigned every time, since normalizedPosition() reports a fixed 0
        // or 1 for it wherever it lies.
        if (hidden <= 0 || t != want) {
            float target = axis == 0 ? vr.x - want * std::max(0.0f, hidden) : vr.y - want * hidden;
            if (hidden <= 0 && axis == 1) {
                target = vr.yMax() - cr.h; // top aligned
            }
            float current = axis == 0 ? cr.x : cr.y;
            (axis == 0 ? c->anchoredPosition.x : c->anchoredPosition.y) += target - current;
        }
    }
}

bool ScrollRect::pointerInside(int pointerId, Vec2 position) const {
    PointerSystem* ps = PointerSystem::current();
    // The hover test turns away a pointer over something outside this entity's subtree; the
    // rectangle test below turns away content reaching beyond the viewport.
    if (!ps || !isInside(ps->hovered(pointerId), entity())) {
        return false;
    }
    RectTransform* v = view();
    Canvas* canvas = v ? v->canvas() : nullptr;
    auto p = canvas ? canvas->screenToCanvas(position) : std::nullopt;
    return p && v->displayScale().apply(v->rect()).contains(*p);
}

ScrollRect::PointerNow ScrollRect::readPointer(int pointerId) {
    PointerNow now;
    if (pointerId == -1) {
        now.position = Input::mousePosition();
        now.held = Input::getMouseButton(0);
        now.pressed = Input::getMouseButtonDown(0);
        return now;
    }
    // A finger that is gone (or ended this frame) reads as released, as the mouse button does.
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::getTouch(i);
        if (touch.fingerId == pointerId) {
            now.position = touch.position;
            now.held = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
            now.pressed = touch.phase == TouchPhase::Began;
        }
    }
    return now;
}

void ScrollRect::start() {
    // A nonzero id means the bar is already linked. The listener goes through a Handle and does
    // nothing when that gives null; it also ignores the changes syncBars() makes itself.
    auto link = [this](Scrollbar* bar, int axis, std::uint32_t& id) {
        if (bar && !id) {
            id = bar->onValueChanged.addListener([h = Handle<ScrollRect>(this), axis](float value) {
                ScrollRect* s = h.get();
                if (s && !s->syncing_) {
                    s->setNormalizedPosition(axis, value);
                }
            });
        }
    };
    link(horizontalScrollbar.get(), 0, hBarListener_);
    link(verticalScrollbar.get(), 1, vBarListener_);
}

void ScrollRect::update() {
    const bool inside = pointerInside(-1, Input::mousePosition());
    float wheel = Input::getAxis("Mouse ScrollWheel");
    if (inside && wheel != 0) {
        // 0.1 per notch; the wheel pushed away shows what is above.
        float step = wheel / 0.1f * scrollSensitivity;
        // The wheel drives the horizontal axis only when vertical is off. A reading of 0.1 at the
        // default sensitivity gives (0, -40), lowering the content.
        scrollBy(vertical ? Vec2{0, -step} : Vec2{step, 0});
    }
    if (dragPointer_ == kNoPointer) {
        // The first press inside the view this frame takes the drag: the mouse, then fingers in
        // the order they touched.
        std::vector<int> candidates{-1};
        for (int i = 0; i < Input::touchCount(); ++i) {
            candidates.push_back(Input::getTouch(i).fingerId);
        }
        for (int id : candidates) {
            PointerNow now = readPointer(id);
            // The view is tested only at the press, so a drag continues after the pointer leaves
            // it.
            if (now.pressed && now.held && pointerInside(id, now.position)) {
                dragPointer_ = id;
                dragging_ = false;
                pressAt_ = lastPointer_ = now.position;
                break;
            }
        }
        if (dragPointer_ == kNoPointer) {
            return;
        }
    }
    const PointerNow now = readPointer(dragPointer_);
    if (!now.held) {
        dragPointer_ = kNoPointer;
        dragging_ = false;
        return;
    }
    if (!dragging_ && Vec2::distance(now.position, pressAt_) >= kDragThresholdPixels) {
        dragging_ = true;
    }
    if (dragging_) {
        RectTransform* v = view();
        Canvas* canvas = v ? v->canvas() : nullptr;
        auto a = canvas ? canvas->screenToCanvas(lastPointer_) : std::nullopt;
        auto b = canvas ? canvas->screenToCanvas(now.position) : std::nullopt;
        if (a && b) {
            scrollBy(*b - *a);
        }
    }
    // Updated below the threshold too, so when dragging starts the content moves by the last
    // frame's step instead of jumping the whole distance from pressAt_.
    lastPointer_ = now.position;
}

void ScrollRect::syncBars() {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) {
        return;
    }
    // setValue() notifies the bar's listeners, including the one from start(); the flag keeps that
    // one from calling setNormalizedPosition() and coming back here.
    syncing_ = true;
    UiRect cr = c->rect(), vr = v->rect();
    if (Scrollbar* b = horizontalScrollbar.get()) {
        b->setSize(cr.w > 0 ? std::min(1.0f, vr.w / cr.w) : 1.0f);
        b->setValue(normalizedPosition(0));
    }
    if (Scrollbar* b = verticalScrollbar.get()) {
        b->setSize(cr.h > 0 ? std::min(1.0f, vr.h / cr.h) : 1.0f);
        b->setValue(normalizedPosition(1));
    }
    syncing_ = false;
}

void ScrollRect::lateUpdate() {
    clamp();
    syncBars();
}

} // namespace hx::ui
