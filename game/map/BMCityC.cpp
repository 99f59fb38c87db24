/*
 * Fills the city panel from the map's record of one city and carries out the services behind its
 * buttons. InsCity stores the city number, and Record looks the city up afresh by it on each call,
 * so InsCity has to run before a service is used. The Open methods pass that number on to the
 * map's BMEventC, while sailing, plunder and the next act are handled here. Sail and Loot change
 * the game state first and then call InsCity again, so that the panel shows the new state. LookOf
 * and ShownButtons hold the display rules and touch no scene object.
 */
#include "game/map/BMCityC.h"

#include "game/data/EventsDateBase.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/views/ViewBuild.h"

#include <array>

namespace {

using Build = GridDateBase::GridBuildType;

constexpr int kEmptyGarrisonWord = 7;
// Days handed to DayOver for sailing out and for plunder, and the first day of the month on which
// plunder marks the record as used.
constexpr int kBoatDays = 2, kLootDays = 3, kLootMarkDay = 23;
constexpr int kTipAmyBase = 19, kTipTrain = 23, kTipLoot = 34, kTipBoat = 39, kTipTrainHero = 42;
// Indexes into Buttons, which run one ahead of the service numbers because the boat has two
// buttons: plunder is service 7 and messages are service 4.
constexpr int kLootButton = 8, kMassageButton = 5;
// The window each button opens (Buttons[0..10]); -1: none, the button acts on the map itself.
constexpr std::array<int, BMCityC::kServices + 1> kButtonWindow = {-1, -1, 1, 3, 2, 9, 4, 10, -1, 13, -1};

// Null without a map or without the component, so callers test the result before use.
BMEventC* Events() {
    BMapC* map = BMapC::Ins();
    return map ? map->getComponent<BMEventC>() : nullptr;
}

bool GuidedPageUp(const Globle& g) {
    return g.UnBlockTeach[1] == 1;
}

void Tip(int number) {
    if (Globle* g = Globle::Ins()) {
        g->OpenBigTips(number);
    }
}

// Tip number for buildings that have one of their own; -1 tells InsCity to open none.
int BuildingTip(Build b) {
    switch (b) {
    case Build::PoolW:
    case Build::PoolE:
        return 38;
    case Build::MagicCollege:
        return 40;
    case Build::WarCollege:
        return 41;
    case Build::Island:
        return 44;
    default:
        return -1;
    }
}

} // namespace

// The values stand in the order of Look: picture, owner, army base, stock. Only City depends on
// ownership: a foreign one gives {1, true, false, true}, which hides its garrison. An unlisted
// building keeps the current picture and hides all three parts.
BMCityC::Look BMCityC::LookOf(Build building, bool ownedByHero) {
    switch (building) {
    case Build::City:
        return {1, true, ownedByHero, true};
    case Build::Town:
        return {2, false, false, false};
    case Build::MainCity:
        return {0, true, true, true};
    case Build::EndCity:
        return {1, true, true, true};
    case Build::PoolW:
    case Build::PoolE:
        return {5, false, false, false};
    case Build::GateW:
    case Build::GateE:
        return {7, true, true, true};
    case Build::WarCollege:
        return {3, false, false, false};
    case Build::MagicCollege:
        return {4, false, false, false};
    case Build::Island:
        return {6, false, true, false};
    default:
        return {};
    }
}

// Service 0 fills button 0 or 1 depending on the sea flag, and a later service i fills button i +
// 1. On land, functions {1, 0, 1} therefore show buttons 0 and 3. Services missing from a short
// list stay hidden, and entries beyond kServices are ignored.
std::vector<bool> BMCityC::ShownButtons(const CityDate& city, bool atSea) {
    std::vector<bool> shown(kServices + 1, false);
    for (std::size_t i = 0; i < city.functions.size() && i < static_cast<std::size_t>(kServices); ++i) {
        const bool on = city.functions[i] == 1;
        if (i == 0) {
            shown[0] = on && !atSea;
            shown[1] = on && atSea;
        } else {
            shown[i + 1] = on;
        }
    }
    // Nothing left to take: no plunder.
    if (city.NowFood == 0 && city.NowMoney == 0) {
        // Must follow the loop, since it overrides the record's own flag. Food or money alone is
        // enough to keep the button.
        shown[kLootButton] = false;
    }
    return shown;
}

// A city number is not an index: the map translates it, and a negative position gives null. The
// pointer leads into the map's own CityDates, so don't keep it across a change to that list.
const CityDate* BMCityC::Record() const {
    const BMapC* map = BMapC::Ins();
    const int at = map ? map->GetCityPosNumberWithCityNumber(CityNumber) : -1;
    return at < 0 ? nullptr : &map->CityDates[static_cast<std::size_t>(at)];
}

void BMCityC::InsCity(int citynumber) {
    CityNumber = citynumber;
    // The parts are hidden before the record is looked up, so a failed lookup doesn't leave the
    // previous city's parts on show.
    ViewBuild::ShowIf(Mine, false);
    ViewBuild::ShowIf(AmyBasePart, false);
    ViewBuild::ShowIf(FoodMoneyPart, false);
    Globle* g = Globle::Ins();
    const CityDate* city = Record();
    if (!g || !city) {
        return;
    }
    const Look look = LookOf(city->GridBuildType, city->OverCountryType == g->NowHero.CountryType);
    const BMapC* map = BMapC::Ins();
    const EventsDateBase* events = map ? map->EventsDateBase.get() : nullptr;
    if (Tu && look.Picture >= 0 && events && static_cast<std::size_t>(look.Picture) < events->Tus.size()) {
        Tu->spriteName = events->Tus[static_cast<std::size_t>(look.Picture)].text();
    }
    ViewBuild::ShowIf(Mine, look.Owner);
    ViewBuild::ShowIf(AmyBasePart, look.AmyBase);
    ViewBuild::ShowIf(FoodMoneyPart, look.FoodMoney);

    if (Name) {
        Name->text = city->Name;
    }
    // An ownerless city or a country without a name entry gets an empty text, which clears the
    // owner of the city shown before.
    if (Mine) {
        const std::string* owner =
            city->OverCountryType == CardDateBase::CountryType::Empty || !g->CardDateBase
                ? nullptr
                : g->CardDateBase->CountryNameDic.find(city->OverCountryType);
        Mine->text = owner ? *owner : std::string();
    }
    if (Money) {
        Money->text = std::to_string(city->MoneyForYear);
    }
    if (Food) {
        Food->text = std::to_string(city->FoodForYear);
    }
    if (Amy) {
        std::string names;
        // Card 0 marks an empty slot: it is no garrison card.
        for (const CardDateBase::Card& card : city->AmyBase) {
            if (card.Number != 0) {
                names += card.Name + " ";
            }
        }
        // Each real card adds its name and a space, so names stays empty only when the garrison
        // has no cards or just empty slots. The replacement word is taken only if the table
        // reaches that far.
        if (names.empty() && g->EnemyDateBase &&
            g->EnemyDateBase->SprTextDate.size() > static_cast<std::size_t>(kEmptyGarrisonWord)) {
            names = g->EnemyDateBase->SprTextDate[kEmptyGarrisonWord];
        }
        Amy->text = names;
    }

    const std::vector<bool> shown = ShownButtons(*city, g->IsSea);
    const BMEventC* switcher = Events();
    for (std::size_t i = 0; i < Buttons.size() && i < shown.size(); ++i) {
        // A service whose window this map does not have yet would only close the panel: no button.
        const int window = i < kButtonWindow.size() ? kButtonWindow[i] : -1;
        // Buttons with window -1 pass at once. The others need their entry in UiWindows to exist
        // and be set: Buttons[3], the market, needs UiWindows[3].
        const bool built =
            window < 0 || (switcher && static_cast<std::size_t>(window) < switcher->UiWindows.size() &&
                           switcher->UiWindows[static_cast<std::size_t>(window)]);
        ViewBuild::ShowIf(Buttons[i], shown[i] && built);
    }
    if (Buttons.size() > static_cast<std::size_t>(kMassageButton) && Buttons[kMassageButton]) {
        if (hx::Entity* day = Buttons[kMassageButton]->findChild("Day")) {
            // IsUsed is also set by a late plunder, so that hides the marker as well.
            day->setActive(!city->IsUsed);
        }
    }
    g->TopRefresh();
    // Runs at each fill, so Sail and Loot ask for the building's tip again too.
    if (const int tip = BuildingTip(city->GridBuildType); tip >= 0) {
        g->OpenBigTips(tip);
    }
}

// While a guided page is up the click does nothing at all, not even open the tip.
void BMCityC::OpenAmyBase() {
    const Globle* g = Globle::Ins();
    if (!g || GuidedPageUp(*g)) {
        return;
    }
    Tip(kTipAmyBase);
    if (BMEventC* events = Events()) {
        events->AmyBaseEvent(CityNumber);
    }
}

void BMCityC::OpenMarketItem() {
    const Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    const auto& t = g->UnBlockTeach;
    // On a guided page only the page that points at the market lets it open.
    if (GuidedPageUp(*g) && !(t[2] == 2 && t[3] == 0)) {
        return;
    }
    if (BMEventC* events = Events()) {
        events->MarketItemEvent(CityNumber);
    }
}

void BMCityC::OpenTrainChoic() {
    Tip(kTipTrain);
    if (BMEventC* events = Events()) {
        events->TrainChoicEvent(CityNumber);
    }
}

void BMCityC::OpenMassage() {
    if (BMEventC* events = Events()) {
        events->MassageEvent(CityNumber);
    }
}

void BMCityC::OpenMarketAmy() {
    if (BMEventC* events = Events()) {
        events->MarketAmyEvent(CityNumber);
    }
}

void BMCityC::OpenTrainHero() {
    if (BMEventC* events = Events()) {
        events->TrainHero(CityNumber);
    }
    Tip(kTipTrainHero);
}

void BMCityC::OpenUpdateAmy() {
    if (BMEventC* events = Events()) {
        events->UpdateAmyChoiceEvent(CityNumber);
    }
}

// Shared by both boat buttons. A missing map only skips the refresh of cells and hero; the flag
// still changes. No days pass here: BoatStart adds them itself.
void BMCityC::Sail(bool toSea) {
    Globle* g = Globle::Ins();
    BMapC* map = BMapC::Ins();
    if (!g) {
        return;
    }
    // Has to be set before InsCity below, which hands IsSea to ShownButtons to swap the two boat
    // buttons.
    g->IsSea = toSea;
    if (map) {
        for (const hx::Handle<MapGridC>& cell : map->Grids) {
            if (cell) {
                cell->IsNearGrid();
            }
        }
        if (map->BMHero) {
            map->BMHero->AniRefresh();
        }
    }
    InsCity(CityNumber);
}

// The sea flag is already set when the two days pass. Landing, by contrast, costs no days and
// leaves the panel open.
void BMCityC::BoatStart() {
    Sail(true);
    if (BMEventC* events = Events()) {
        events->ToSmall();
    }
    if (Globle* g = Globle::Ins()) {
        g->DayOver(kBoatDays);
    }
    Tip(kTipBoat);
}

void BMCityC::BoatEnd() {
    Sail(false);
}

void BMCityC::Loot() {
    Globle* g = Globle::Ins();
    BMapC* map = BMapC::Ins();
    const CityDate* found = Record();
    if (!g || !map || !found) {
        return;
    }
    // Works on a copy, because Record gives read-only access and the change goes back through
    // ChangeCityDate.
    CityDate city = *found;
    g->ChangeFood(city.NowFood, true);
    g->ChangeMoney(city.NowMoney, true);
    city.NowFood = 0;
    city.NowMoney = 0;
    // Plundered late in the month, the city has nothing new at the next month's refresh.
    if (g->Day >= kLootMarkDay) {
        city.IsUsed = true;
    }
    // The write must come before InsCity, which reads the record again and, finding both stocks at
    // zero, hides the plunder button.
    map->ChangeCityDate(CityNumber, city);
    InsCity(CityNumber);
    g->DayOver(kLootDays);
    Tip(kTipLoot);
}

// The tutorial branch needs UnBlockTeach[0] at 0 and a guided page up; any other state goes
// straight to the next act. In the tutorial branch GotoNextAct is not called here, and without a
// TeachC on the Teach entity nothing happens.
void BMCityC::GoNextAct() {
    const Globle* g = Globle::Ins();
    BMapC* map = BMapC::Ins();
    if (!g || !map) {
        return;
    }
    if (g->UnBlockTeach[0] != 0 || !GuidedPageUp(*g)) {
        map->GotoNextAct();
        return;
    }
    // The tutorial's last page points here: taking the next act ends the tutorial.
    BMEventC* events = Events();
    hx::Entity* teach = events ? events->Teach.get() : nullptr;
    if (TeachC* pages = teach ? teach->getComponent<TeachC>() : nullptr) {
        pages->EndTeach();
    }
}
