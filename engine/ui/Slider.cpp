/*
 * Maps a pointer position along the track to a value between minValue and maxValue, and maps the
 * value back to anchors for the fill and the handle. A press and each later step of the drag go
 * through follow() and setNormalizedValue() to setValue(), which moves the visuals before
 * notifying.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace hx::ui {

void Slider::setValue(float v, bool notify) {
    // The limits may be given in either order; std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) {
        v = lo;
    }
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        v = std::round(v);
    }
    if (v == value_) {
        return;
    }
    value_ = v;
    updateVisuals();
    if (notify) {
        onValueChanged.invoke(v);
    }
}

float Slider::normalizedValue() const {
    // Works for reversed limits too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25. Equal
    // limits would divide by zero, hence the 0.
    return maxValue == minValue ? 0.0f : clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * clamp01(t));
}

void Slider::onPointerDown(const PointerEvent& ev) {
    Selectable::onPointerDown(ev);
    if (ev.button == 0 && isInteractable()) {
        dragging_ = true;
        follow(ev.position);
    }
}

void Slider::update() {
    if (!dragging_) {
        return;
    }
    if (!held() || !isInteractable()) {
        dragging_ = false;
        return;
    }
    follow(Input::mousePosition());
}

void Slider::follow(Vec2 pixel) {
    auto p = toCanvas(pixel);
    auto* rt = getComponent<RectTransform>();
    if (!p || !rt) {
        return;
    }
    UiRect r = rt->rect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    float len = vertical ? r.h : r.w;
    float t = len > 0 ? (vertical ? (p->y - r.y) : (p->x - r.x)) / len : 0;
    // On a track 200 long, 50 from the low edge is 0.25, or 0.75 when reversed;
    // setNormalizedValue() clamps positions beyond the ends.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1 - t;
    }
    setNormalizedValue(t);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const int axis =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // Writes only the sliding axis, so the other axis keeps its own anchors.
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.get()) {
        set(f->anchorMin, reversed ? 1 - t : 0);
        set(f->anchorMax, reversed ? 1 : t);
    }
    // Both anchors meet at one point, leaving the handle's length to its own sizeDelta.
    if (RectTransform* h = handleRect.get()) {
        set(h->anchorMin, reversed ? 1 - t : t);
        set(h->anchorMax, reversed ? 1 - t : t);
    }
}

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    updateVisuals();
}

} // namespace hx::ui
