#include "game/hero/TipsC.h"

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace {

// Room kept between the frame and the edges of the view, in world units.
constexpr float kViewMargin = 0.1f;

// The frame: the box's first child with a rectangle (the root is the canvas itself).
hx::ui::RectTransform* frameOf(hx::Entity& box) {
    for (std::size_t i = 0; i < box.childCount(); ++i) {
        if (auto* rt = box.child(i)->getComponent<hx::ui::RectTransform>()) {
            return rt;
        }
    }
    return nullptr;
}

} // namespace

void TipsC::start() {
    TakeText();
    transform().setPosition({0, kParkedY, 0});
}

void TipsC::TakeText() {
    if (!text) {
        text = entity()->getComponentInChildren<hx::ui::Text>(true);
    }
}

std::string TipsC::Framed(const std::string& talk) {
    return "<size=2>  </size> \n" + talk + "<size=2> \n </size>";
}

void TipsC::SetShow(bool IsShow, hx::Vec3 pos, std::string talk) {
    if (!IsShow) {
        transform().setPosition({0, kParkedY, 0});
        return;
    }
    TakeText();
    transform().setPosition(pos);
    if (text) {
        text->text = Framed(talk);
    }
    if (auto* rt = getComponent<hx::ui::RectTransform>()) {
        hx::ui::LayoutRebuilder::rebuildNow(*rt);
    }
    KeepInView();
}

// The box itself stays at the asked position; only its frame is slid back inside the main camera's view
// when it would stick out (the pieces of the rightmost columns, the top row).
void TipsC::KeepInView() {
    hx::ui::RectTransform* frame = frameOf(*entity());
    const hx::Camera* cam = hx::Camera::main();
    const float unit = transform().lossyScale().x; // world units per canvas unit
    if (!frame || !cam || !cam->orthographic || unit <= 0) {
        return;
    }
    frame->anchoredPosition = {0, 0};
    const std::array<hx::Vec3, 4> c = frame->worldCorners(); // bottom left, ..., top right, top left
    const hx::Vec3 eye = cam->transform().position();
    const float halfH = cam->orthographicSize;
    const float halfW = halfH * cam->aspect();
    const float right = eye.x + halfW - kViewMargin;
    const float left = eye.x - halfW + kViewMargin;
    const float top = eye.y + halfH - kViewMargin;
    float dx = 0, dy = 0;
    if (c[2].x > right) {
        dx = right - c[2].x;
    }
    if (c[0].x + dx < left) {
        dx = left - c[0].x;
    }
    if (c[2].y > top) {
        // Under the pointed thing instead: the top edge one lift below its centre.
        dy = -(2 * TipsC::kCallerOffset.y + (c[2].y - c[0].y));
    }
    frame->anchoredPosition = {dx / unit, dy / unit};
}
