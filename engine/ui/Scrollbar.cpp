/*
 * Converts between the bar's value and the handle's place, both measured as fractions. A press
 * stores grab_, and follow() then turns the pointer into a value on each update until the drag
 * ends; setValue() moves the handle before notifying listeners.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace hx::ui {

void Scrollbar::setValue(float v, bool notify) {
    v = std::isfinite(v) ? clamp01(v) : 0.0f;
    // Stops here when unchanged, so repeated syncing raises no event.
    if (v == value_) {
        return;
    }
    value_ = v;
    updateVisuals();
    if (notify) {
        onValueChanged.invoke(v);
    }
}

void Scrollbar::setSize(float s) {
    size_ = std::isfinite(s) ? clamp01(s) : 1.0f;
    updateVisuals();
}

float Scrollbar::along(Vec2 p) const {
    auto* rt = getComponent<RectTransform>();
    if (!rt) {
        return 0;
    }
    UiRect r = rt->rect();
    float len = axis() == 0 ? r.w : r.h;
    float t = len > 0 ? (axis() == 0 ? p.x - r.x : p.y - r.y) / len : 0;
    return reversed() ? 1 - t : t;
}

void Scrollbar::onPointerDown(const PointerEvent& ev) {
    Selectable::onPointerDown(ev);
    auto p = toCanvas(ev.position);
    if (ev.button != 0 || !isInteractable() || !p) {
        return;
    }
    float t = along(*p);
    // With value 0.5 and size 0.2 the handle covers 0.4 to 0.6; a press at 0.55 sets grab_ to
    // 0.05, so follow() gets 0.5 again and nothing jumps.
    float start = value_ * (1 - size_);
    bool onHandle = t >= start && t <= start + size_;
    grab_ = onHandle ? t - (start + size_ * 0.5f) : 0.0f;
    dragging_ = true;
    follow(ev.position);
}

void Scrollbar::follow(Vec2 pixel) {
    auto p = toCanvas(pixel);
    if (!p) {
        return;
    }
    float centre = along(*p) - grab_;
    // The handle can travel only 1 - size_; one that fills the track has no room, and the division
    // is skipped.
    float room = 1 - size_;
    setValue(room > 0 ? (centre - size_ * 0.5f) / room : 0.0f);
}

void Scrollbar::update() {
    if (!dragging_) {
        return;
    }
    if (!held() || !isInteractable()) {
        dragging_ = false;
        return;
    }
    follow(Input::mousePosition());
}

void Scrollbar::updateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) {
        return;
    }
    float a = value_ * (1 - size_), b = a + size_;
    // Mirrors the span: 0..0.2 becomes 0.8..1, the swap keeping a below b.
    if (reversed()) {
        std::swap(a, b);
        a = 1 - a;
        b = 1 - b;
    }
    Vec2 mn = h->anchorMin, mx = h->anchorMax;
    (axis() == 0 ? mn.x : mn.y) = a;
    (axis() == 0 ? mx.x : mx.y) = b;
    (axis() == 0 ? mn.y : mn.x) = 0;
    (axis() == 0 ? mx.y : mx.x) = 1;
    h->anchorMin = mn;
    h->anchorMax = mx;
    // No extra size or offset, so the handle fills its anchor box exactly.
    h->sizeDelta = {0, 0};
    h->anchoredPosition = {0, 0};
}

void Scrollbar::lateUpdate() {
    Selectable::lateUpdate();
    updateVisuals();
}

} // namespace hx::ui
