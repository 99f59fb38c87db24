#include "game/map/MapPanels.h"

#include "game/map/BMAmybaseC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMCityC.h"
#include "game/map/BMDeckShowC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMMapC.h"
#include "game/map/BMStatsC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridTipsC.h"
#include "game/map/MapPanelKit.h"
#include "game/map/TopC.h"

namespace {

constexpr int kCity = 0, kAmyBase = 1, kStats = 6, kMiniMap = 8, kDeckShow = 11, kChoiceDeck = 14,
              kWindows = 17;
// The tooltip boxes lie over every panel and the top bar.
constexpr int kTipsOrder = 60;

void Put(BMEventC& events, int index, hx::Entity* window) {
    if (events.UiWindows.size() < static_cast<std::size_t>(kWindows)) {
        events.UiWindows.resize(kWindows);
    }
    events.UiWindows[static_cast<std::size_t>(index)] = window;
}

} // namespace

namespace MapPanels {

TopC* Place(BMapC& map) {
    hx::Entity* canvas = MapPanelKit::ScreenCanvas("MapPanels", kCanvasOrder);
    if (auto* events = map.getComponent<BMEventC>()) {
        Put(*events, kCity, BMCityC::Create(*canvas)->entity());
        Put(*events, kAmyBase, BMAmybaseC::Create(*canvas)->entity());
        Put(*events, kStats, BMStatsC::Create(*canvas)->entity());
        Put(*events, kMiniMap, BMMapC::Create(*canvas)->entity());
        Put(*events, kDeckShow, BMDeckShowC::Create(*canvas)->entity());
        Put(*events, kChoiceDeck, BMChoicDeckC::Create(*canvas)->entity());
    }
    hx::Entity* tips = MapPanelKit::ScreenCanvas("MapTips", kTipsOrder);
    // Top-bar tips hang from the element's corner; mini-map cell tips stand over the cell; button hints
    // open to the left of the button.
    map.TopFoodTipsC = MapGridTipsC::Create(*tips, "TopFoodTipsC", {0, 1});
    map.MapGridsTipsC = MapGridTipsC::Create(*tips, "MapGridsTipsC", {0, 0});
    map.ButtonShowTipsC = MapGridTipsC::Create(*tips, "ButtonShowTipsC", {1, 0.5f});
    return TopC::Create();
}

} // namespace MapPanels
