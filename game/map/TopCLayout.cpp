// The top bar's layout: one screen canvas tagged "Top", a strip of 80 canvas units along the top edge.
// From the left: the job, money, food, date and the difficulty badge; from the right: settings, map and
// deck buttons. The tips panel hangs under the bar's right end.

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/map/BigTipsC.h"
#include "game/map/MapPanelKit.h"
#include "game/map/TopC.h"
#include "game/map/TopTips.h"
#include "game/views/ButtonSound.h"
#include "game/views/ViewBuild.h"

namespace {

using hx::ui::TextAnchor;
constexpr float kRowY = 8, kRowH = 56;
constexpr hx::Color kMoneyColour{1, 0.88f, 0.5f, 1};
// In battle the tips panel's top-left corner, from the bar's bottom-left: over the grass between the
// draw pile and the refresh button, above the hand.
constexpr hx::Vec2 kBattleTipsAt{200, -664};

// A group of the bar: an icon and a number or word beside it, hovered as one (a clear picture takes the
// pointer).
hx::Entity* Group(hx::Entity& bar, const char* name, float x, float w, const char* icon, int tipType,
                  hx::ui::Text** label, int size, hx::Color colour) {
    hx::Entity* g = ViewBuild::Child(bar, name, x, kRowY, w, kRowH);
    g->addComponent<hx::ui::Image>()->color = {0, 0, 0, 0};
    MapPanelKit::Icon(*g, "Icon", icon, 0, 2, 52);
    *label = ViewBuild::Label(*g, "Text", 60, 0, w - 60, kRowH, size, colour, TextAnchor::MiddleLeft);
    if (tipType >= 0) {
        g->addComponent<TopTips>()->ShowType = tipType;
    }
    return g;
}

// A button at the bar's right end, `right` units from it.
hx::ui::Button* RightButton(hx::Entity& bar, const char* name, float right, float w, const char* icon,
                            const std::string& caption, int tipType, std::function<void()> onClick) {
    hx::ui::Button* b = MapPanelKit::Button(bar, name, 0, kRowY, w, kRowH, caption, 26, std::move(onClick));
    auto* rt = b->getComponent<hx::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->anchoredPosition = {-right, -kRowY};
    MapPanelKit::Icon(*b->entity(), "Icon", icon, 8, 6, 44);
    if (hx::ui::Text* text = MapPanelKit::Caption(*b)) {
        auto* trt = text->getComponent<hx::ui::RectTransform>();
        trt->anchoredPosition.x = 52;
        trt->sizeDelta.x = w - 60;
    }
    b->entity()->addComponent<TopTips>()->ShowType = tipType;
    return b;
}

} // namespace

TopC* TopC::Create() {
    hx::Entity* root = MapPanelKit::ScreenCanvas("Top", 40);
    root->setTag(kTag);
    hx::Entity* bar = root->createChild("Bar");
    auto* rt = bar->addComponent<hx::ui::RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, kBarHeight};
    auto* skin = bar->addComponent<hx::ui::Image>();
    skin->spriteName = MapPanelKit::kBarSkin;
    skin->type = hx::ui::ImageType::Sliced;
    auto* top = root->addComponent<TopC>();

    hx::ui::Text* label = nullptr;
    Group(*bar, "HeroJob", 24, 290, "stat_rank", 5, &label, 28, MapPanelKit::kTitle);
    top->HeroJob = label;
    top->MoneyGo = Group(*bar, "MoneyGo", kMoneyX, 200, "stat_money", -1, &label, 30, kMoneyColour);
    top->Money = label;
    top->FoodGo = Group(*bar, "FoodGo", 550, 200, "stat_food", 0, &label, 30, hx::Color::white());
    top->Food = label;
    top->DayGo = Group(*bar, "DayGo", kDayX, 300, "stat_date", -1, &label, 26, MapPanelKit::kBody);
    top->Day = label;

    hx::Entity* badge = ViewBuild::Child(*bar, "difficulty", 1130, kRowY + 4, 200, kRowH - 8);
    auto* banner = badge->addComponent<hx::ui::Image>();
    banner->spriteName = "AB/ui.tu:skin/button_disabled.png";
    banner->type = hx::ui::ImageType::Sliced;
    ViewBuild::Label(*badge, "Text", 10, 0, 180, kRowH - 8, 24, MapPanelKit::kTitle,
                     TextAnchor::MiddleCenter);
    badge->addComponent<TopTips>()->ShowType = 4;
    top->difficulty = badge;

    const hx::Handle<TopC> self(top);
    top->Setting = RightButton(*bar, "Setting", 20, 64, "stat_setting", "", 3, nullptr);
    top->Setting->entity()->addComponent<ButtonSound>()->Type = 0;
    RightButton(*bar, "Map", 100, 150, "stat_map", "地图", 1, [self] {
        if (self) {
            self->OpenMap();
        }
    });
    hx::ui::Button* deck = RightButton(*bar, "Deck", 266, 150, "stat_deck", "0", 2, [self] {
        if (self) {
            self->OpenDeck();
        }
    });
    deck->entity()->addComponent<ButtonSound>()->Type = 0;
    top->Amy = MapPanelKit::Caption(*deck);

    top->BigTipsC = BigTipsC::Create(*bar);
    top->ShowRunNow();
    return top;
}

TopC* TopC::PlaceInBattle(std::vector<hx::Handle<hx::Entity>> windows) {
    TopC* top = Create();
    top->NowWindows = std::move(windows);
    if (top->BigTipsC) {
        top->BigTipsC->Places.clear(); // the grass beside the hand is clear of the battle's buttons
        auto* rt = top->BigTipsC->getComponent<hx::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 1};
        rt->anchoredPosition = kBattleTipsAt;
    }
    return top;
}
