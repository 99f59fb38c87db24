/*
 * Opens, hides and restores the map's windows. An opener usually goes through Open, which has Show
 * hide the other windows and activate the wanted one, then finds the panel component that the
 * opener fills with city, event or card numbers. When no panel is found, the fill is skipped.
 * NowWindow and LastWindow are the shared state behind ToSmall, ToBig and ToBack, so an opener
 * that leaves them alone does not change where those lead. Tutorial pages start a frame later
 * through OpenTeach, and only if Globle's UnBlockTeach is waiting for that page.
 */
#include "game/map/BMEventC.h"

#include "engine/platform/Log.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/map/BMAmybaseC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMCityC.h"
#include "game/map/BMDeckShowC.h"
#include "game/map/BMMapC.h"
#include "game/map/BMStatsC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapGridTipsC.h"
#include "game/map_events/BMEventsC.h"
#include "game/map_events/BMFixAmyC.h"
#include "game/map_events/BMMarketAmyC.h"
#include "game/map_events/BMMarketItemC.h"
#include "game/map_events/BMMarketSellC.h"
#include "game/map_events/BMMassageC.h"
#include "game/map_events/BMTrainAmyC.h"
#include "game/map_events/BMTrainChoice.h"
#include "game/map_events/BMTrainHeroC.h"
#include "game/map_events/BMUpdateAmyC.h"
#include "game/views/ItemTipsC.h"

#include <array>

namespace {

// Indexed by the Window enum, so the order must match it. A window added there needs a name here
// too: a missing last entry would be a null pointer, which WindowObject would hand to a %s.
constexpr std::array<const char*, BMEventC::kWindowCount> kWindowNames = {
    "city panel",    "army base",    "army market", "item market",   "training choice", "army training",
    "hero stats",    "event window", "mini map",    "city messages", "hero training",   "deck view",
    "selling panel", "upgrade",      "deck choice", "fusion choice", "fusion"};

void OpenTip(int number) {
    if (Globle* g = Globle::Ins()) {
        g->OpenBigTips(number);
    }
}

TeachC* Pages(hx::Entity* teach) {
    return teach ? teach->getComponentInChildren<TeachC>(true) : nullptr;
}

} // namespace

// Checks the range first because the index is also used on missingNoted_, which has exactly
// kWindowCount entries.
hx::Entity* BMEventC::WindowObject(int window) {
    if (!IsWindow(window)) {
        return nullptr;
    }
    // UiWindows is a resizable field and can hold fewer than seventeen entries, so its own size is
    // checked as well. A short list and an empty handle both end in the note below.
    if (static_cast<std::size_t>(window) < UiWindows.size()) {
        if (hx::Entity* e = UiWindows[static_cast<std::size_t>(window)].get()) {
            return e;
        }
    }
    // One flag per window keeps the log to a single line, although openers and navigation may ask
    // for the same absent window many times.
    if (!missingNoted_[static_cast<std::size_t>(window)]) {
        missingNoted_[static_cast<std::size_t>(window)] = true;
        hx::Log::warning("BMEventC: window %d (the %s) is not in this scene yet; the map goes on without it",
                         window, kWindowNames[static_cast<std::size_t>(window)]);
    }
    return nullptr;
}

// Only the objects are switched off. NowWindow stays as it is, which is what lets ToSmall hide a
// window and ToBig find it again.
void BMEventC::HideWindows() {
    for (const hx::Handle<hx::Entity>& window : UiWindows) {
        if (window) {
            window->setActive(false);
        }
    }
}

void BMEventC::HideTips() {
    BMapC* map = BMapC::Ins();
    if (!map) {
        return;
    }
    for (const hx::Handle<MapGridTipsC>& tip : {map->ButtonShowTipsC, map->MapGridsTipsC}) {
        if (tip) {
            tip->entity()->setActive(false);
        }
    }
    if (map->ItemTipsC) {
        map->ItemTipsC->SetShow(0, 0, 0, 0);
    }
    CloseCellTexts();
}

void BMEventC::CloseCellTexts() {
    if (BMapC* map = BMapC::Ins()) {
        for (const hx::Handle<MapGridC>& cell : map->Grids) {
            if (cell) {
                cell->CloseShow();
            }
        }
    }
}

void BMEventC::HideAll() {
    HideWindows();
    if (ToBigButton) {
        ToBigButton->setActive(false);
    }
}

bool BMEventC::AnyWindowShown() const {
    for (const hx::Handle<hx::Entity>& window : UiWindows) {
        // activeInHierarchy also looks at the parents, so a window switched on under a hidden
        // parent does not count as shown.
        if (window && window->activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

hx::Entity* BMEventC::Show(int window, bool hideOthers) {
    // Must come before the activation below, since HideWindows also hides the requested window.
    // The others are hidden even when the requested one turns out to be absent, which leaves the
    // map clear.
    if (hideOthers) {
        HideWindows();
    }
    hx::Entity* e = WindowObject(window);
    if (e) {
        e->setActive(true);
        CloseCellTexts(); // a cell's hover text would stay drawn over the window
    }
    return e;
}

// The window is activated before its panel is looked up, so an opener fills a panel whose object
// is already switched on. The null result is why callers wrap the fill in an if.
template <class Panel> Panel* BMEventC::Open(int window, bool hideOthers) {
    hx::Entity* e = Show(window, hideOthers);
    if (!e) {
        return nullptr;
    }
    Panel* panel = e->getComponentInChildren<Panel>(true);
    if (!panel) {
        hx::Log::warning("BMEventC: window %d has no panel to fill", window);
    }
    return panel;
}

void BMEventC::StartTeach(int TeachType) {
    // Without this check an opener called on an inactive object would still start the task; here
    // the tutorial page is simply not requested.
    if (entity()->activeInHierarchy()) {
        startTask(OpenTeach(TeachType));
    }
}

void BMEventC::CityEvent(int CityNumber) {
    // Both are set to the city, so ToBack from here shows the city again instead of an older
    // window.
    NowWindow = kCity;
    LastWindow = kCity;
    if (auto* city = Open<BMCityC>(kCity)) {
        city->InsCity(CityNumber);
    }
    StartTeach(15);
}

void BMEventC::AmyBaseEvent(int CityNumber) {
    NowWindow = kAmyBase;
    // The way back is fixed to the city, whichever window was open before.
    LastWindow = kCity;
    if (auto* base = Open<BMAmybaseC>(kAmyBase)) {
        base->InsAmyBase(CityNumber);
    }
    // Stands outside the panel check, so DayOver(2) is called even when the army base window is
    // absent.
    if (Globle* g = Globle::Ins()) {
        g->DayOver(2);
    }
}

void BMEventC::MarketAmyEvent(int CityNumber) {
    // Has to run before NowWindow is overwritten. Coming from the city, LastWindow becomes 0 and
    // NowWindow 2; in the other order both would be 2 and ToBack would reopen the market.
    LastWindow = NowWindow;
    NowWindow = kMarketAmy;
    if (auto* market = Open<BMMarketAmyC>(kMarketAmy)) {
        market->InsMarketAmy(CityNumber);
    }
    OpenTip(25);
}

void BMEventC::MarketItemEvent(int CityNumber) {
    NowWindow = kMarketItem;
    LastWindow = kCity;
    if (auto* market = Open<BMMarketItemC>(kMarketItem)) {
        market->InsMarketItem(CityNumber);
    }
    StartTeach(2);
    OpenTip(26);
}

void BMEventC::TrainChoicEvent(int CityNumber) {
    LastWindow = NowWindow;
    NowWindow = kTrainChoice;
    if (auto* choice = Open<BMTrainChoice>(kTrainChoice)) {
        choice->InsTrainChoice(CityNumber);
    }
}

// Shares window 4 with TrainChoicEvent. Only the fill call differs, so NowWindow alone does not
// tell which of the two uses is on screen.
void BMEventC::UpdateAmyChoiceEvent(int CityNumber) {
    LastWindow = NowWindow;
    NowWindow = kTrainChoice;
    if (auto* choice = Open<BMTrainChoice>(kTrainChoice)) {
        choice->InsUpdateAmy(CityNumber);
    }
    OpenTip(33);
}

// Refreshes the cards of the choice already set up rather than passing a city again. LastWindow is
// untouched, so the back button still leads to where the choice was opened from.
void BMEventC::BackTrainChoice() {
    NowWindow = kTrainChoice;
    if (auto* choice = Open<BMTrainChoice>(kTrainChoice)) {
        choice->CardRefresh();
    }
}

void BMEventC::TrainAmyEvent(int CityNumber, int TrainType, const std::vector<int>& CardsNumber) {
    // LastWindow is kept on purpose of the path back: city, choice, training gives LastWindow 0
    // and NowWindow 5, so ToBack goes to the city while BackTrainChoice returns to the choice.
    NowWindow = kTrainAmy;
    if (auto* train = Open<BMTrainAmyC>(kTrainAmy)) {
        train->InsTrainAmy(CityNumber, TrainType, CardsNumber);
    }
    OpenTip(24);
}

// Changes neither NowWindow nor LastWindow, so after ToSmall the restore button brings back the
// window that was current before the stats.
void BMEventC::HeroStatsEvent() {
    if (auto* stats = Open<BMStatsC>(kHeroStats)) {
        stats->InsStats();
    }
}

void BMEventC::EventShow(int EventNumber, int Eventact) {
    NowWindow = kEvent;
    if (auto* events = Open<BMEventsC>(kEvent)) {
        events->InsDate(EventNumber, Eventact);
    }
    if (EventNumber != 2) {
        OpenTip(50);
    }
}

void BMEventC::MapEvent() {
    // The mini map and the deck view both open without hiding other windows, so each closes the
    // other first; DeckShow does the same in reverse.
    if (hx::Entity* deck = WindowObject(kDeckShow)) {
        if (auto* view = deck->getComponentInChildren<BMDeckShowC>(true)) {
            view->ColseDeckShow();
        }
    }
    if (auto* mini = Open<BMMapC>(kMiniMap, false)) {
        mini->InsLMap();
    }
    OpenTip(30);
}

void BMEventC::MassageEvent(int CityNumber) {
    LastWindow = NowWindow;
    NowWindow = kMassage;
    if (auto* messages = Open<BMMassageC>(kMassage)) {
        messages->InsMassage(CityNumber);
    }
}

void BMEventC::TrainHero(int CityNumber) {
    LastWindow = NowWindow;
    NowWindow = kTrainHero;
    if (auto* train = Open<BMTrainHeroC>(kTrainHero)) {
        train->InsTrainHero(CityNumber);
    }
}

void BMEventC::DeckShow() {
    if (hx::Entity* mini = WindowObject(kMiniMap)) {
        if (auto* map = mini->getComponentInChildren<BMMapC>(true)) {
            map->ColseMap();
        }
    }
    if (auto* view = Open<BMDeckShowC>(kDeckShow, false)) {
        view->CardRefresh();
    }
}

void BMEventC::MarketSellEvent(int CityNumber, int EventNumber) {
    LastWindow = NowWindow;
    NowWindow = kMarketSell;
    if (auto* sell = Open<BMMarketSellC>(kMarketSell)) {
        sell->InsMarketSell(CityNumber, EventNumber);
    }
    OpenTip(47);
}

void BMEventC::UpdateAmyEvent(int CityNumber, const std::vector<int>& CardsNumber) {
    NowWindow = kUpdateAmy;
    if (auto* update = Open<BMUpdateAmyC>(kUpdateAmy)) {
        update->InsUpdateAmy(CityNumber, CardsNumber);
    }
}

// NowWindow is not set, so ToBig and ToBack do not treat the fusion window as current.
void BMEventC::FixAmyEvent(const std::vector<int>& CardsNumber) {
    if (auto* fix = Open<BMFixAmyC>(kFixAmy)) {
        fix->InsFixAmy(CardsNumber);
    }
}

bool BMEventC::ChoiceDeckEvent() {
    auto* choice = Open<BMChoicDeckC>(kChoiceDeck, false);
    if (!choice) {
        return false;
    }
    choice->InsChoiceDeck();
    return true;
}

// NowWindow is left set while its object is hidden, and ToBig relies on that. Tutorial type 5
// belongs to this minimising step rather than to a window being opened.
void BMEventC::ToSmall() {
    HideWindows();
    if (ToBigButton) {
        ToBigButton->setActive(true);
    }
    HideTips();
    StartTeach(5);
}

void BMEventC::ToBig() {
    if (ToBigButton) {
        ToBigButton->setActive(false);
    }
    // The button is only offered while there is a window to bring back.
    if (!IsWindow(NowWindow)) {
        return;
    }
    Show(NowWindow, false);
    // Show only activates the object, so this market is told to refresh explicitly; the other
    // windows get no refresh call here.
    if (NowWindow == kMarketAmy) {
        if (hx::Entity* e = WindowObject(kMarketAmy)) {
            if (auto* market = e->getComponentInChildren<BMMarketAmyC>(true)) {
                market->RefreshMarket();
            }
        }
    }
    const Globle* g = Globle::Ins();
    // The page for step 1 is started at once, without the one-frame wait that OpenTeach has.
    if (g && g->UnBlockTeach == std::array<int, 4>{0, 1, 1, 0}) {
        if (TeachC* pages = Pages(Teach.get())) {
            pages->InsTeachDate(1, 1);
        }
    }
}

void BMEventC::ToClose() {
    HideWindows();
    HideTips();
}

void BMEventC::ToBack() {
    if (!IsWindow(LastWindow)) {
        return;
    }
    HideWindows();
    // LastWindow itself does not change, so a second ToBack leads to the same window.
    NowWindow = LastWindow;
    if (hx::Entity* e = Show(LastWindow, false); e && LastWindow == kCity) {
        if (auto* city = e->getComponentInChildren<BMCityC>(true)) {
            // Refills the panel with the city number it already holds, so changes made in the
            // window just left can show.
            city->InsCity(city->CityNumber);
        }
    }
    HideTips();
}

hx::Task BMEventC::OpenTeach(int TeachType) {
    auto wait = hx::nextFrame();
    co_await wait;
    const Globle* g = Globle::Ins();
    // Tested after the wait, so it sees the tutorial state of the next frame. For type 15 the
    // array must be exactly {0, 1, 15, 0}; a difference in one entry ends the task.
    if (!g || g->UnBlockTeach != std::array<int, 4>{0, 1, TeachType, 0}) {
        co_return;
    }
    TeachC* pages = Pages(Teach.get());
    switch (TeachType) {
    case 2:
        if (pages) {
            pages->InsTeachDate(2, 1);
        }
        break;
    case 5:
        if (pages) {
            pages->InsTeachDate(6, 0);
        }
        break;
    case 8:
    case 15:
        // Types 8 and 15 switch the overlay on themselves before choosing the page; types 2 and 5
        // only call InsTeachDate.
        if (Teach) {
            Teach->setActive(true);
        }
        if (pages) {
            pages->InsTeachDate(TeachType, 1);
        }
        break;
    default:
        break;
    }
}
