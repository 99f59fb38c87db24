/*
 * Shows a text from the layout table while the pointer is on a button and takes it down again.
 * Entering picks the box: the map's tip when there is a map that has one, otherwise the battle's
 * tooltip. The boxes are shared between buttons, so shown_ marks that this button opened one and
 * onMap_ tells which, and Hide closes just that one. Pointer exit, disabling and a left press all
 * end in Hide.
 */
#include "game/views/ButtonShowC.h"

#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/data/GridDateBase.h"
#include "game/hero/TipsC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridTipsC.h"

#include <cstddef>

namespace {

// On unless the player turned it off: the settings panel's default.
constexpr int kShowButtonDefault = 1;

MapGridTipsC* MapTip() {
    BMapC* map = BMapC::Ins();
    return map ? map->ButtonShowTipsC.get() : nullptr;
}

::TipsC* BattleTip() {
    GameFightC* fight = GameFightC::Ins();
    return fight ? fight->TipsC.get() : nullptr;
}

} // namespace

const GridDateBase* ButtonShowC::Table() {
    if (const BMapC* map = BMapC::Ins(); map && map->GridDateBase) {
        return map->GridDateBase.get();
    }
    const Globle* g = Globle::Ins();
    return g ? g->entity()->getComponentInChildren<GridDateBase>(true) : nullptr;
}

const std::string* ButtonShowC::Text(int type) {
    const GridDateBase* table = Table();
    if (!table || type < 0 || static_cast<std::size_t>(type) >= table->ButtonShow.size()) {
        return nullptr;
    }
    // The pointer leads into the table's own list, so use it at once and don't keep it.
    return &table->ButtonShow[static_cast<std::size_t>(type)];
}

void ButtonShowC::onPointerEnter(const hx::PointerEvent&) {
    if (hx::Settings::getInt("ShowButton", kShowButtonDefault) != 1) {
        return;
    }
    const std::string* text = Text(Type);
    if (!text || text->empty()) {
        return;
    }
    const auto* rt = getComponent<hx::ui::RectTransform>();
    if (MapGridTipsC* tip = MapTip()) {
        hx::Vec3 at = transform().position();
        float left = kLeft;
        if (rt) {
            const auto c = rt->worldCorners();
            at = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, c[0].z};
            // Canvas units to the units of the corners (pixels or world units).
            const float w = rt->rect().w;
            // With c[1].x - c[0].x at 100 and a rect 200 wide, the factor is 0.5 and the 21 units
            // become 10.5. A rect without width keeps 21, which also avoids dividing by zero.
            left *= w > 0 ? (c[1].x - c[0].x) / w : 1;
        }
        tip->SetShow(*text, at.x - left, at.y, at.z);
        shown_ = true;
        onMap_ = true;
        return;
    }
    ::TipsC* box = BattleTip();
    // A field button under an open window or panel gets no tip.
    if (!box || (!rt && Globle::IsPointerOverUIObject())) {
        return;
    }
    box->SetShow(true, transform().position() + ::TipsC::kCallerOffset, *text);
    shown_ = true;
    onMap_ = false;
}

void ButtonShowC::Hide() {
    // Each button sees the mouse press in its own update; without this test a button that shows
    // nothing would blank another's tip.
    if (!shown_) {
        return;
    }
    shown_ = false;
    if (onMap_) {
        if (MapGridTipsC* tip = MapTip()) {
            tip->SetShow("", 0, 0, 0);
        }
    } else if (::TipsC* box = BattleTip()) {
        box->SetShow(false, {}, "");
    }
}

void ButtonShowC::onPointerExit(const hx::PointerEvent&) {
    Hide();
}

void ButtonShowC::onDisable() {
    // A button switched off under the pointer must not leave its tip standing.
    Hide();
}

void ButtonShowC::update() {
    if (hx::Input::getMouseButtonDown(0)) {
        Hide();
    }
}
