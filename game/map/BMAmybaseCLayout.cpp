// The army base window's layout, 1760 x 980: the garrison column on the left (four slot frames, the
// city's yearly food without and with the garrison, the back and Yes buttons), the deck's cards on the
// right, ten to a page.

#include "engine/ui/Image.h"
#include "game/map/BMAmybaseC.h"
#include "game/map/CardPager.h"
#include "game/map/MapPanelKit.h"
#include "game/views/ViewBuild.h"

namespace {

using hx::ui::TextAnchor;
constexpr float kW = 1760, kH = 980;
constexpr float kColumnX = 40, kColumnW = 320;
constexpr float kSlot = 136;

} // namespace

// Builds the window under `parent` and sets the handles the component works through, so InsAmyBase
// or InsDeleCard can run on the result. Positions inside the column count from the column's
// corner, not from the window's.
BMAmybaseC* BMAmybaseC::Create(hx::Entity& parent) {
    hx::ui::Text* title = nullptr;
    hx::Entity* win = MapPanelKit::Window(parent, "BMAmybaseC", kW, kH, 30, &title);
    auto* base = win->addComponent<BMAmybaseC>();
    base->WinName = title;
    // The click handlers capture this handle and test it, so a click that comes after the
    // component is gone does nothing.
    const hx::Handle<BMAmybaseC> self(base);

    hx::Entity* column = ViewBuild::Child(*win, "Garrison", kColumnX, 96, kColumnW, kH - 136);
    hx::ui::Image* di =
        ViewBuild::Picture(*column, "Di", "AB/build.wenjian:build_MainCity.png", 40, 300, 240, 240);
    // At alpha 0.18 the slots and labels that share its area, y 300 to 540, stay readable.
    // InsAmyBase shows it for city -1 alone.
    di->color = {1, 1, 1, 0.18f};
    base->Di = di->entity();
    ViewBuild::Label(*column, "Caption", 0, 0, kColumnW, 40, 26, MapPanelKit::kTitle,
                     TextAnchor::MiddleCenter)
        ->text = "驻军（点击收回）";
    // Lays the slots out two by two: slot 3 lands at x = 16 + 152 = 168 and y = 52 + 152 = 204 and
    // ends at 340, above the food labels that begin at 372.
    for (int i = 0; i < kSlots; ++i) {
        const float x = 16 + static_cast<float>(i % 2) * (kSlot + 16);
        const float y = 52 + static_cast<float>(i / 2) * (kSlot + 16);
        hx::Entity* frame = ViewBuild::Child(*column, "Slot" + std::to_string(i), x, y, kSlot, kSlot);
        auto* skin = frame->addComponent<hx::ui::Image>();
        skin->spriteName = "AB/item.tu:shadow.png";
        auto* button = frame->addComponent<hx::ui::Button>();
        button->targetGraphic = skin;
        button->onClick.addListener([self, i] {
            if (self) {
                self->BackAmyBase(i);
            }
        });
        hx::ui::Image* picture = ViewBuild::Picture(*frame, "Minion", "", 8, 8, kSlot - 16, kSlot - 16);
        picture->preserveAspect = true;
        // Pushed in slot order, because ShowSlot uses the same index as BackAmyBase and the city's
        // AmyBase list. The picture must stay a direct child of the frame, as ShowSlot switches
        // its parent.
        base->Minions.push_back(picture);
    }
    ViewBuild::Label(*column, "LastFoodTitle", 0, 372, kColumnW, 36, 22, MapPanelKit::kDim,
                     TextAnchor::MiddleLeft)
        ->text = "不计驻军的年产粮食";
    base->LastFood = ViewBuild::Label(*column, "LastFood", 0, 408, kColumnW, 44, 32, MapPanelKit::kBody,
                                      TextAnchor::MiddleLeft);
    ViewBuild::Label(*column, "NowFoodTitle", 0, 460, kColumnW, 36, 22, MapPanelKit::kDim,
                     TextAnchor::MiddleLeft)
        ->text = "当前年产粮食";
    base->NowFood = ViewBuild::Label(*column, "NowFood", 0, 496, kColumnW, 44, 32, MapPanelKit::kBody,
                                     TextAnchor::MiddleLeft);

    // Both buttons take the same place, at y = 744; each mode shows one and hides the other.
    hx::ui::Button* back =
        MapPanelKit::Button(*column, "BackButton", 20, kH - 236, 280, 64, "返回", 28, [self] {
            if (self) {
                self->DelteYes(); // in the army base it only goes back
            }
        });
    base->BackButton = back;
    base->YesButton =
        MapPanelKit::Button(*column, "YesButton", 20, kH - 236, 280, 64, "确认移除", 28, [self] {
            if (self) {
                self->DelteYes();
            }
        });

    // The list begins at 40 + 320 + 40 = 400 and is 1760 - 400 - 40 = 1320 wide, which leaves a
    // margin of 40 on the right.
    constexpr float kListX = kColumnX + kColumnW + 40;
    hx::Entity* list =
        MapPanelKit::CardGrid(*win, "List", kListX, 96, kW - kListX - 40, 744, {256, 360}, {20, 24}, 5);
    base->List = list;
    base->Pager = CardPager::Create(*win, *list, kPerPage, kListX, kH - 104, kW - kListX - 40);
    MapPanelKit::Enlarges(*win, back);
    return base;
}
