// BMapC: what the entered cell does (a city panel, a map event, a siege or a field fight), the enemy
// groups of a fight, the launch of the battle scene, and the map's side of the return from a won fight
// (the conquest, the save and the event that started the fight).

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/CameraC.h"
#include "game/map/CountryColorC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapRules.h"

#include <algorithm>

namespace {

using Build = TableEnums::GridBuildType;

constexpr int kBattleBuildIndex = 3;
// The launch narrows the view 0.3 degrees a frame for 100 frames while the battle loads.
constexpr int kLaunchFrames = 100;
constexpr float kLaunchNarrowing = 0.3f;
// and closes in on the hero, this share of the way left each frame (there within the first 40 frames).
constexpr float kLaunchCloseIn = 0.1f;

bool Wears(const Globle& g, int item) {
    return std::find(g.EquipItems.begin(), g.EquipItems.end(), item) != g.EquipItems.end();
}

MapRules::Campaign CampaignOf(const Globle& g) {
    MapRules::Campaign c;
    c.act = g.ActNumber;
    c.actTwo = g.IsActTwo;
    c.stage = g.IsActTwo ? g.JudgeNowDiff() : 0;
    c.tutorialDone = g.UnBlockTeach[0] != 0;
    return c;
}

void OpenTip(int number) {
    if (Globle* g = Globle::Ins()) {
        g->OpenBigTips(number);
    }
}

// Over everything while the battle loads: the clicks of those frames land on it and go nowhere. The top
// bar and the hero panel are gone meanwhile, so a word in the middle says what the wait is, and the map
// darkens as the view narrows.
constexpr const char* kCoverName = "LaunchCover";
constexpr const char* kLaunchWord = "战斗即将开始……";
constexpr float kCoverDarkest = 0.55f;

void CoverInput() {
    using namespace hx::ui;
    hx::Entity* cover = hx::Entity::create(kCoverName);
    cover->addComponent<RectTransform>();
    auto* canvas = cover->addComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->matchWidthOrHeight = 1;
    canvas->sortOrder = 1000;
    hx::Entity* pane = cover->createChild("Pane");
    pane->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    auto* image = pane->addComponent<Image>();
    image->color = {0, 0, 0, 0};
    image->raycastTarget = true;

    hx::Entity* band = cover->createChild("Word");
    auto* rt = band->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {640, 130};
    auto* back = band->addComponent<Image>();
    back->spriteName = "AB/ui.tu:skin/panel.png";
    back->type = ImageType::Sliced;
    back->raycastTarget = false;
    hx::Entity* label = band->createChild("Text");
    label->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    auto* text = label->addComponent<Text>();
    text->text = kLaunchWord;
    text->fontSize = 52;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 0.9f, 0.66f, 1};
    text->raycastTarget = false;
}

// The cover's pane, darkened a little more each frame of the launch.
void DarkenCover(float share) {
    hx::Entity* cover = hx::Entity::find(kCoverName);
    hx::Entity* pane = cover ? cover->findChild("Pane") : nullptr;
    if (auto* image = pane ? pane->getComponent<hx::ui::Image>() : nullptr) {
        image->color.a = kCoverDarkest * std::clamp(share, 0.0f, 1.0f);
    }
}

} // namespace

BMapC::CountryType BMapC::OwnerOf(int gridNumber) const {
    const int pos = GetCityPosNumberWithCityNumber(gridNumber);
    return pos < 0 ? CountryType::Empty : CityDates[static_cast<std::size_t>(pos)].OverCountryType;
}

void BMapC::EventHappen() {
    Globle* g = Globle::Ins();
    if (!g || !NowGrid) {
        return;
    }
    BMEventC* events = Events();
    const MapRules::Entry entry = EntryHere();
    switch (entry.kind) {
    case MapRules::EntryKind::CityPanel:
        if (events) {
            events->CityEvent(entry.number);
        }
        break;
    case MapRules::EntryKind::Event:
        if (events) {
            events->EventShow(entry.number, 0);
        }
        break;
    case MapRules::EntryKind::EndCitySiege:
        Siege(true);
        break;
    case MapRules::EntryKind::Siege:
        if (NowGrid->TheGrid.EventNumber == 5) {
            g->HaveCaptive = false;
        }
        Siege(false);
        break;
    case MapRules::EntryKind::Field:
        GoFight(FieldGroups());
        break;
    case MapRules::EntryKind::Nothing:
        break;
    }
}

MapRules::Entry BMapC::EntryHere() const {
    const Globle* g = Globle::Ins();
    if (!g || !NowGrid) {
        return {};
    }
    MapRules::EntryCell c;
    c.event = NowGrid->TheGrid.EventNumber;
    c.building = NowGrid->TheGrid.GridBuildType;
    c.cell = NowGrid->Number;
    const CountryType owner = OwnerOf(NowGrid->Number);
    c.heroOwns = owner == g->NowHero.CountryType;
    c.relation = g->CountryDic.find(owner);
    c.wearsItem43 = Wears(*g, 43);
    return MapRules::EntryOf(c);
}

void BMapC::Siege(bool EndCity) {
    Globle* g = Globle::Ins();
    if (!g || !NowGrid) {
        return;
    }
    if (EndCity && g->UnBlockTeach[0] != 0) {
        g->HaveCaptive = false;
    }
    if (!EndCity && NowGrid->TheGrid.GridBuildType == Build::City &&
        OwnerOf(NowGrid->Number) == g->EnemyCountry) {
        g->HaveCaptive = false;
    }
    GoFight(SiegeGroups(EndCity));
}

std::vector<CustomArrays> BMapC::SiegeGroups(bool EndCity) {
    const Globle* g = Globle::Ins();
    if (!g || !EventsDateBase) {
        return {};
    }
    // The act's own groups outnumber and outlast what the tutorial's six cards can beat while its pages
    // teach them, so the tutorial's end city fights a wave of its own when the table has one.
    if (EndCity && g->UnBlockTeach[0] == 0 && !EventsDateBase->TeachEnemy.empty()) {
        return EventsDateBase->TeachEnemy;
    }
    for (const EventsDateBase::CityEnemysDate& row : EventsDateBase->CityEnemysDates) {
        if (row.CountryType == g->EnemyCountry) {
            return MapRules::SiegeList(row, EndCity, CampaignOf(*g));
        }
    }
    hx::Log::error("BMapC: no siege groups for the enemy country %d", static_cast<int>(g->EnemyCountry));
    return {};
}

std::vector<CustomArrays> BMapC::FieldGroups() {
    const Globle* g = Globle::Ins();
    if (!g || !EventsDateBase || !NowGrid) {
        return {};
    }
    MapRules::FieldRun run;
    run.campaign = CampaignOf(*g);
    run.terrain = NowGrid->TheGrid.GridType;
    run.tempFightTimes = g->TempFightTimes;
    run.level = g->NowHero.Level;
    run.firstJob = g->NowHero.IsIns;
    const std::vector<CustomArrays>* list = MapRules::FieldList(EventsDateBase->FightDate, run);
    if (!list || list->empty()) {
        hx::Log::error("BMapC: no field-fight groups for cell %d", NowGrid->Number);
        return {};
    }
    return {(*list)[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(list->size())))]};
}

void BMapC::GoFight(const std::vector<CustomArrays>& enemynumberlist) {
    Globle* g = Globle::Ins();
    if (!g || IsOnFight) {
        return;
    }
    std::vector<int> enemies;
    for (const CustomArrays& group : enemynumberlist) {
        enemies.insert(enemies.end(), group.Array.begin(), group.Array.end());
    }
    if (std::none_of(enemies.begin(), enemies.end(), [](int n) { return n > 0; })) {
        // A fight with nobody in it would be won at once: the tables lack this fight's enemies.
        hx::Log::error("BMapC::GoFight: no enemies to fight; the map goes on");
        return;
    }
    IsOnFight = true;
    g->TempFightTimes += 1;
    g->AllFightTimes += 1;
    g->EnemyNumbersList = std::move(enemies);
    g->NowField = Wears(*g, 43) || !NowGrid ? TableEnums::GridType::Sea : NowGrid->TheGrid.GridType;
    OutToGridsDate();
    g->RandomSeed = hx::Random::range(0, 99999999);
    CoverInput();
    startTask(LoadFightScene());
    if (!g->IsSea && BMHero && !BMHero->HorseEnd.empty()) {
        if (auto* source = getComponent<hx::AudioSource>()) {
            source->playOneShot(hx::AudioClip::load(BMHero->HorseEnd));
        }
    }
}

hx::Task BMapC::LoadFightScene() {
    if (hx::Entity* top = hx::Entity::findWithTag("Top")) {
        top->setActive(false);
    }
    if (HeroC) {
        HeroC->entity()->setActive(false);
    }
    async = hx::SceneManager::current().loadAsync(kBattleBuildIndex);
    if (async) {
        async->setAllowActivation(false);
    }
    hx::Handle<hx::Camera> camera = hx::Camera::main();
    for (int i = 0; i < kLaunchFrames; ++i) {
        if (CameraC* view = camera ? camera->getComponent<CameraC>() : nullptr) {
            view->CloseInOnHero(kLaunchCloseIn, kLaunchNarrowing);
        } else if (camera) {
            camera->fieldOfView -= kLaunchNarrowing;
        }
        DarkenCover(static_cast<float>(i + 1) / kLaunchFrames);
        auto wait = hx::nextFrame();
        co_await wait;
    }
    if (async) {
        async->setAllowActivation(true);
    }
}

void BMapC::PaintBuilding(int gridNumber, CountryType owner) {
    const ::MapGridC* cell = CellObject(gridNumber);
    if (!cell) {
        return;
    }
    const hx::Vec3 at = cell->transform().position();
    for (const hx::Handle<hx::Entity>& building : Builds) {
        if (building && hx::Vec3::distance(building->transform().position(), at) < 0.01f) {
            if (auto* colours = building->getComponent<CountryColorC>()) {
                colours->InsDate(static_cast<int>(owner));
            }
        }
    }
}

void BMapC::TakeCity(const std::vector<int>& functions) {
    const Globle* g = Globle::Ins();
    if (!g || !NowGrid) {
        return;
    }
    const int pos = GetCityPosNumberWithCityNumber(NowGrid->Number);
    if (pos < 0) {
        hx::Log::error("BMapC: the building on cell %d has no city record to take", NowGrid->Number);
        return;
    }
    CityDate city = CityDates[static_cast<std::size_t>(pos)];
    city.OverCountryType = g->NowHero.CountryType;
    city.functions = functions;
    ChangeCityDate(city.CityNumber, city);
    NowGrid->countryType = g->NowHero.CountryType;
    PaintBuilding(NowGrid->Number, g->NowHero.CountryType);
}

void BMapC::EventContinue(bool IsFormLoad) {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    g->HaveCaptive = true;
    if (!NowGrid) {
        return;
    }
    BMEventC* events = Events();
    auto cityPanel = [&](int number) {
        if (events) {
            events->CityEvent(number);
        }
    };
    // A step is saved once its cell is rolled and entered, so a restore can find the hero on a cell whose
    // entry shows an event: it shows again (its answer was not saved), instead of the city panel below
    // or nothing, which would let a quit skip it.
    if (IsFormLoad) {
        const MapRules::Entry entry = EntryHere();
        if (entry.kind == MapRules::EntryKind::Event) {
            if (events) {
                events->EventShow(entry.number, 0);
            }
            return;
        }
    }
    const ::MapGridC& cell = *NowGrid;
    const int e = cell.TheGrid.EventNumber;
    const Build building = cell.TheGrid.GridBuildType;
    const CountryType hero = g->NowHero.CountryType;
    const CountryType owner = OwnerOf(cell.Number);
    if (e == 1 && building == Build::MainCity) {
        cityPanel(-1);
    }
    if (e == 1 && building == Build::EndCity) {
        if (owner != hero) {
            if (IsFormLoad) {
                return;
            }
            g->ScrollNumberAdd(18, 1);
            TakeCity({0, 1, 0, 0, 0, 0, 0, 1, 1, 1});
            cityPanel(cell.Number);
            AddLogs(0);
            OpenTip(31);
        } else {
            cityPanel(cell.Number);
        }
    } else if (e == 2 && building == Build::City) {
        // A city already the hero's was not fought for: it only opens.
        if (IsFormLoad || owner == hero) {
            cityPanel(cell.Number);
        } else {
            g->ScrollNumberAdd(18, 1);
            if (int* r = g->CountryDic.find(owner)) {
                *r = *r > 3 ? 3 : *r > 1 ? *r - 1 : *r;
            }
            std::vector<int> functions(10, 0);
            functions[1] = functions[7] = 1;
            TakeCity(functions);
            AddLogs(1);
            OpenTip(32);
            cityPanel(cell.Number);
        }
    } else if (e == 5) {
        if (!IsFormLoad) {
            std::vector<int> functions(10, 0);
            functions[1] = 1;
            TakeCity(functions);
        }
        cityPanel(cell.Number);
    } else if (e == 3 || e == 4 || e == 6 || e == 7 || e == 86) {
        cityPanel(cell.Number);
    }
    if (IsFormLoad) {
        return;
    }
    g->BeSaveGame();
    int stage = -1;
    switch (e) {
    case 21:
    case 30:
    case 37:
    case 38:
    case 39:
    case 46:
    case 55:
    case 56:
    case 63:
    case 76:
    case 80:
        stage = g->eventactnumber + 1;
        break;
    case 75:
        stage = g->ActNumber == 3 ? 3 : 1;
        break;
    case 79:
        stage = 3;
        break;
    case 90:
    case 91:
        stage = hx::Random::value() < 0.3f ? 2 : 1;
        break;
    default:
        break;
    }
    if (stage >= 0 && events) {
        events->EventShow(e, stage);
    }
}

void BMapC::AddLogs(int PosNumber) {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // The entry names the owner of the city on the hero's cell: the cell he stands on now.
    if (NowGrid) {
        g->NowGridNumber = NowGrid->Number;
    }
    g->EventLog.push_back(g->GetEventLog(PosNumber));
}
