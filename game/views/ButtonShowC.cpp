#include "game/views/ButtonShowC.h"

#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GridDateBase.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridTipsC.h"

#include <cstddef>

namespace {

MapGridTipsC* Tip() {
    BMapC* map = BMapC::Ins();
    return map ? map->ButtonShowTipsC.get() : nullptr;
}

} // namespace

void ButtonShowC::onPointerEnter(const hx::PointerEvent&) {
    if (hx::Settings::getInt("ShowButton", 0) != 1) {
        return;
    }
    MapGridTipsC* tip = Tip();
    const BMapC* map = BMapC::Ins();
    const GridDateBase* table = map ? map->GridDateBase.get() : nullptr;
    if (!tip || !table || Type < 0 || static_cast<std::size_t>(Type) >= table->ButtonShow.size()) {
        return;
    }
    hx::Vec3 at = transform().position();
    float left = kLeft;
    if (const auto* rt = getComponent<hx::ui::RectTransform>()) {
        const auto c = rt->worldCorners();
        at = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, c[0].z};
        // Canvas units to the units of the corners (pixels or world units).
        const float w = rt->rect().w;
        left *= w > 0 ? (c[1].x - c[0].x) / w : 1;
    }
    tip->SetShow(table->ButtonShow[static_cast<std::size_t>(Type)], at.x - left, at.y, at.z);
    shown_ = true;
}

void ButtonShowC::Hide() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    if (MapGridTipsC* tip = Tip()) {
        tip->SetShow("", 0, 0, 0);
    }
}

void ButtonShowC::onPointerExit(const hx::PointerEvent&) {
    Hide();
}

void ButtonShowC::update() {
    if (hx::Input::getMouseButtonDown(0)) {
        Hide();
    }
}
