// The city panel's layout, 1280 x 800: the building's picture and name on the left with its owner, the
// yearly money and food and the garrison; the service buttons in a grid of three columns on the right
// (the hidden ones leave no gap), a close button at the top right.

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/frontend/TeachGoC.h"
#include "game/map/BMCityC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapPanelKit.h"
#include "game/views/ViewBuild.h"

#include <array>

namespace {

using hx::ui::TextAnchor;
constexpr float kW = 1280, kH = 800;

// One row per entry of Buttons. The order is a contract with BMCityC.cpp, where ShownButtons,
// kButtonWindow, kLootButton and kMassageButton address buttons by index, so a moved row would
// show or hide the wrong service.
struct Service {
    const char* name;
    const char* caption;
    void (BMCityC::*run)();
};

// Buttons[0..10]: the boat (to sea, to land), then services 1..9.
constexpr std::array<Service, BMCityC::kServices + 1> kServiceButtons = {{
    {"BoatStart", "出海", &BMCityC::BoatStart},
    {"BoatEnd", "靠岸", &BMCityC::BoatEnd},
    {"AmyBase", "军营", &BMCityC::OpenAmyBase},
    {"MarketItem", "物资市场", &BMCityC::OpenMarketItem},
    {"MarketAmy", "招募军队", &BMCityC::OpenMarketAmy},
    {"Massage", "城中消息", &BMCityC::OpenMassage},
    {"TrainChoic", "训练军队", &BMCityC::OpenTrainChoic},
    {"TrainHero", "英雄训练", &BMCityC::OpenTrainHero},
    {"Loot", "掠夺", &BMCityC::Loot},
    {"UpdateAmy", "升级军队", &BMCityC::OpenUpdateAmy},
    {"GoNextAct", "前往下一幕", &BMCityC::GoNextAct},
}};

// Lays out one line of the stock part: icon from 0 to 44, caption from 56 to 206, value from 210.
// Only the value label is returned, since InsCity rewrites just that text; the caption is fixed
// here.
hx::ui::Text* Row(hx::Entity& part, const char* name, const char* caption, const char* icon, float y) {
    MapPanelKit::Icon(part, std::string(name) + "Icon", icon, 0, y, 44);
    ViewBuild::Label(part, std::string(name) + "Caption", 56, y, 150, 44, 24, MapPanelKit::kDim,
                     TextAnchor::MiddleLeft)
        ->text = caption;
    return ViewBuild::Label(part, name, 210, y, 200, 44, 28, MapPanelKit::kBody, TextAnchor::MiddleLeft);
}

} // namespace

// Builds the panel without any city in it and stores the handles that InsCity fills later.
BMCityC* BMCityC::Create(hx::Entity& parent) {
    hx::Entity* win = MapPanelKit::Window(parent, "BMCityC", kW, kH, 20);
    auto* city = win->addComponent<BMCityC>();
    const hx::Handle<BMCityC> self(city);

    hx::ui::Image* picture = ViewBuild::Picture(*win, "Tu", "", 60, 60, 240, 240);
    // Keeps the shape of building pictures that are not square inside the 240 x 240 box.
    picture->preserveAspect = true;
    city->Tu = picture;
    city->Name =
        ViewBuild::Label(*win, "Name", 320, 70, 420, 60, 44, MapPanelKit::kTitle, TextAnchor::MiddleLeft);
    city->Mine =
        ViewBuild::Label(*win, "Mine", 320, 136, 420, 44, 28, MapPanelKit::kBody, TextAnchor::MiddleLeft);

    // Icons, captions and values hang under one parent, so InsCity can hide the whole stock block
    // through a single handle. The garrison block below works the same way.
    hx::Entity* stock = ViewBuild::Child(*win, "FoodMoneyPart", 60, 330, 420, 110);
    city->Money = Row(*stock, "Money", "年产金钱", "stat_money", 0);
    city->Food = Row(*stock, "Food", "年产粮食", "stat_food", 60);
    city->FoodMoneyPart = stock;

    hx::Entity* garrison = ViewBuild::Child(*win, "AmyBasePart", 60, 470, 460, 260);
    ViewBuild::Label(*garrison, "AmyCaption", 0, 0, 460, 40, 24, MapPanelKit::kDim, TextAnchor::MiddleLeft)
        ->text = "驻军";
    city->Amy =
        MapPanelKit::Fitted(*garrison, "Amy", 0, 44, 460, 200, 26, MapPanelKit::kBody, TextAnchor::UpperLeft);
    city->AmyBasePart = garrison;

    hx::Entity* grid = ViewBuild::Child(*win, "Buttons", 560, 130, 660, 600);
    auto* layout = grid->addComponent<hx::ui::GridLayoutGroup>();
    // Three columns take 3 * 206 + 2 * 18 = 654 of the 660 units. Even all eleven buttons need
    // only four rows, 4 * 84 + 3 * 22 = 402 of 600.
    layout->cellSize = {206, 84};
    layout->spacing = {18, 22};
    layout->constraint = hx::ui::GridConstraint::FixedColumnCount;
    layout->constraintCount = 3;
    for (const Service& s : kServiceButtons) {
        const auto run = s.run;
        // The position 0, 0 is a placeholder, as the grid layout places the buttons. The handle is
        // tested at the click, before the member function is called on it.
        hx::ui::Button* b = MapPanelKit::Button(*grid, s.name, 0, 0, 206, 84, s.caption, 30, [self, run] {
            if (self) {
                (self.get()->*run)();
            }
        });
        // Pushing in table order makes the index here match the row. The tutorial mark below takes
        // the last entry, so GoNextAct must stay last, and the "Day" marker goes on entry 5, where
        // InsCity looks for it by that name.
        city->Buttons.push_back(b->entity());
    }
    // The tutorial's last page points at the next act.
    TeachGoC::Mark(*city->Buttons.back(), {{23, 0}});
    // The messages button's marker: a message not read yet.
    hx::Entity* day =
        ViewBuild::Picture(*city->Buttons[5], "Day", "AB/bigmap.tu:icon_message.png", 160, -14, 52, 52)
            ->entity();
    (void)day;

    // Looks the map up at the click instead of capturing it, and does nothing if the map or its
    // BMEventC is absent.
    hx::ui::Button* close = MapPanelKit::Button(*win, "Close", kW - 220, 30, 170, 60, "离开", 28, [] {
        BMapC* map = BMapC::Ins();
        if (BMEventC* events = map ? map->getComponent<BMEventC>() : nullptr) {
            events->ToSmall();
        }
    });
    MapPanelKit::Enlarges(*win, close);
    TeachGoC::Mark(*close->entity(), {{5, 0}});
    return city;
}
