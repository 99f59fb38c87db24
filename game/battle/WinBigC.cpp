#include "game/battle/WinBigC.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"

#include <algorithm>

namespace {

// A guided tutorial page is up: its own buttons lead, Escape must not close the window under it.
bool teachPageUp() {
    const Globle* g = Globle::Ins();
    return g && g->UnBlockTeach[1] == 1;
}

} // namespace

void WinBigC::onEnable() {
    float scale = 0;
    switch (hx::Settings::getInt("WinBig")) {
    case 0:
        scale = 1.0f;
        break;
    case 1:
        scale = 1.2f;
        break;
    case 2:
        scale = 1.3f;
        break;
    default:
        return; // any other value keeps the scale the window has in the scene
    }
    if (scale > 1) {
        if (const auto* rt = entity()->getComponent<hx::ui::RectTransform>()) {
            scale = FitScale(rt->rect(), rt->pivot, rt->parentRect(), topMargin, scale);
        }
    }
    entity()->transform().setLocalScale({scale, scale, 0});
}

float WinBigC::FitScale(const hx::ui::UiRect& window, hx::Vec2 pivot, const hx::ui::UiRect& parent,
                        float topMargin, float wanted) {
    const float px = window.x + pivot.x * window.w;
    const float py = window.y + pivot.y * window.h;
    float fit = wanted;
    // Each edge's distance from the pivot grows with the scale; the room on that side bounds it.
    auto bound = [&fit](float extent, float room) {
        if (extent > 0) {
            fit = std::min(fit, room / extent);
        }
    };
    bound(px - window.x, px - parent.x);
    bound(window.xMax() - px, parent.xMax() - px);
    bound(py - window.y, py - parent.y);
    bound(window.yMax() - py, parent.yMax() - topMargin - py);
    return std::max(fit, 1.0f);
}

void WinBigC::update() {
    if (!hx::Input::getButtonDown("Cancel") || teachPageUp()) {
        return;
    }
    if (esc && esc->entity()->activeInHierarchy()) {
        esc->onClick.invoke();
    }
}
