// BMapC: the start of scene "BigMap" (the five start cases), the rebuild of the map from Globle, the
// new map of a new campaign or tutorial, the end of the starting-deck choice, the first frame and the
// developer keys.

#include "engine/anim/Animator.h"
#include "engine/backend/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/TemplateLoader.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/CameraC.h"
#include "game/map/CountryColorC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapTemplates.h"

namespace {

using Build = TableEnums::GridBuildType;

constexpr const char* kHeroObject = "Hero";

// The hero figure's template: the components the figure's file may name.
std::shared_ptr<hx::Template> LoadFigure(const std::string& archive) {
    // Only the engine's components and BMHeroC are registered here, so a new component type named
    // in the figure's file must be registered too. The load path is the archive, a colon and the
    // object name: archive "a" gives "a:Hero". On failure the reason is logged and null is
    // returned, which leaves BMHero unset in LoadAB.
    hx::ComponentRegistry registry;
    hx::registerEngineComponents(registry);
    registry.registerType<BMHeroC>("BMHeroC");
    std::string error;
    auto tpl = hx::TemplateLoader(registry).load(archive + ":" + kHeroObject, &error);
    if (!tpl) {
        hx::Log::error("BMapC: the hero figure %s:%s did not load: %s", archive.c_str(), kHeroObject, error.c_str());
    }
    return tpl;
}

// Null when the switcher, its Teach object or the TeachC under it is absent, so one test in
// OpenTeach covers all three.
TeachC* Pages(BMEventC* events) {
    return events && events->Teach ? events->Teach->getComponentInChildren<TeachC>(true) : nullptr;
}

} // namespace

// The tutorial flag is weighed first, then firstStart, and loadType counts only when the tutorial
// is done and this is no first start. With (true, false, 1) the result is Restore, with (true,
// false, 0) ReturnFromFight, and with (false, false, 1) still TutorialRebuild.
BMapC::StartCase BMapC::ChooseStartCase(bool tutorialDone, bool firstStart, int loadType) {
    if (tutorialDone) {
        if (firstStart) {
            return StartCase::NewCampaign;
        }
        return loadType != 0 ? StartCase::Restore : StartCase::ReturnFromFight;
    }
    return firstStart ? StartCase::NewTutorial : StartCase::TutorialRebuild;
}

// A pending deck choice is inferred from the date and the deck size. On day 1 of month 1 of year
// 1, difficulty 2 with 6 cards is pending and with 7 is done; difficulty 3 is pending with 4 cards
// and done with 5. From the second day on, a small deck no longer counts.
bool BMapC::ChoiceDeckNotDone(int year, int month, int day, int difficulty, std::size_t deckSize) {
    if (year != 1 || month != 1 || day != 1) {
        return false;
    }
    return difficulty <= 2 ? deckSize < 7 : deckSize <= 4;
}

void BMapC::LoadAB() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // With IsAndroid set both names stay as they are; if HeroBM is then empty, no figure is made
    // below.
    if (!g->IsAndroid) {
        DateBaseBM = g->DateBases[0];
        HeroBM = g->DateBases[1];
    }
    // The tables are the ones the game-state object took out of the same archive at start-up.
    if (!GridDateBase) {
        GridDateBase = g->entity()->getComponentInChildren<::GridDateBase>(true);
    }
    if (!EventsDateBase) {
        EventsDateBase = g->entity()->getComponentInChildren<::EventsDateBase>(true);
    }
    // A second call keeps the figure already made instead of adding another.
    if (BMHero || HeroBM.empty()) {
        return;
    }
    if (std::shared_ptr<hx::Template> figure = LoadFigure(HeroBM)) {
        hx::Entity* hero = hx::instantiate(*figure, hx::Vec3{}, hx::Quat{}, nullptr);
        BMHero = hero->getComponent<BMHeroC>();
        if (!BMHero) {
            hx::Log::error("BMapC: the hero figure has no BMHeroC");
        }
    }
}

// The order matters: begun_ lets start() and update() act, and LoadAB must come before the start
// cases because they place the figure and read the tables it finds.
void BMapC::BeginScene() {
    begun_ = true;
    LoadAB();
    InsMapDate();
    CityDates.clear();
    // The new seed is drawn from the current generator, so a seed set beforehand still governs
    // what follows.
    hx::Random::initState(hx::Random::range(0, 99999999));
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    switch (ChooseStartCase(g->UnBlockTeach[0] != 0, g->IsFirstStart, g->LoadType)) {
    case StartCase::NewCampaign:
        startTask(InsFirstStart(false));
        break;
    case StartCase::Restore:
        RestoreFromSave();
        break;
    case StartCase::ReturnFromFight:
        ReturnFromFight();
        break;
    case StartCase::NewTutorial:
        startTask(InsFirstStart(true));
        break;
    case StartCase::TutorialRebuild:
        // Every rebuild of the tutorial map counts as a return from a fight; LoadType is left as it is.
        g->TopRefresh();
        InToTeachGridsDate();
        startTask(OpenTeach(false));
        break;
    }
}

void BMapC::RestoreFromSave() {
    Globle* g = Globle::Ins();
    // Cleared so that the next start of the scene in this run counts as a return from a fight and
    // not as another restore.
    g->LoadType = 0;
    g->TopRefresh();
    // The rebuild comes before the deck choice because EndChoiceDeck settles the hero on NowGrid,
    // which the rebuild sets.
    InToGridsDate(true);
    if (ChoiceDeckNotDone(g->Year, g->Mouth, g->Day, g->NowDifficulty, g->AllDeck.size())) {
        // While this is set HeroMove refuses every step and GoPosOver spends no days or food;
        // EndChoiceDeck clears it.
        g->IsFirstStart = true;
        BMEventC* events = Events();
        if (!events || !events->ChoiceDeckEvent()) {
            EndChoiceDeck(); // no deck choice in this scene: the starting deck stands
        }
    }
}

void BMapC::ReturnFromFight() {
    Globle* g = Globle::Ins();
    g->TopRefresh();
    InToGridsDate(false);
    if (ScrollsInProgress().empty()) {
        g->OpenBigTips(11);
    }
}

// A scroll's HeroHealth is used here as the number of a hero row. The scroll counts while the
// hero's level is below that row's Level, or at any level while IsIns is set: for Level 5, a hero
// of level 4 counts, and one of level 5 only with IsIns. Unknown items are skipped, and a scroll
// held twice is listed twice.
std::vector<int> BMapC::ScrollsInProgress() const {
    std::vector<int> out;
    const Globle* g = Globle::Ins();
    if (!g || !g->ItemDateBase || !g->HeroDateBase) {
        return out;
    }
    for (int item : g->PackItems) {
        const ItemDateBase::Item* row = g->ItemRow(item);
        if (!row || row->EquipType != TableEnums::EquipType::Scroll) {
            continue;
        }
        const heroDateBase::Hero* job = g->HeroRow(row->HeroHealth);
        if (job && (g->NowHero.Level < job->Level || g->NowHero.IsIns)) {
            out.push_back(item);
        }
    }
    return out;
}

hx::Task BMapC::InsFirstStart(bool IsTeach) {
    Globle* g = Globle::Ins();
    if (!g) {
        co_return;
    }
    if (g->ItemDateBase) {
        for (const ItemDateBase::Item& item : g->ItemDateBase->ItemDate) {
            // Scrolls and rows numbered 0 are kept out of the artifact list.
            if (item.RareType == TableEnums::RareType::Artifact && item.EquipType != TableEnums::EquipType::Scroll &&
                item.Number != 0) {
                g->ArtifactItem.push_back(item.Number);
            }
        }
    }
    g->TopRefresh();
    if (IsTeach) {
        CreatTeachGrids();
    } else {
        CreatGrids();
    }
    // StandOn only places the hero and refreshes the cells. The cell's event waits for SetHeroPos,
    // which runs after the two frames or at the end of the deck choice.
    for (const hx::Handle<::MapGridC>& cell : Grids) {
        if (cell && cell->TheGrid.EventNumber == 1 && cell->TheGrid.GridBuildType == Build::MainCity) {
            IsOnMove = false;
            StandOn(*cell);
            if (BMEventC* events = Events()) {
                events->NowWindow = -1;
                events->LastWindow = -1;
            }
            break;
        }
    }
    auto first = hx::nextFrame();
    co_await first;
    auto second = hx::nextFrame();
    co_await second;
    if (IsTeach) {
        if (NowGrid) {
            // Called while IsFirstStart is still set, so GoPosOver returns early and the starting
            // cell costs neither 3 days nor food. Clearing the flag first would charge for them.
            SetHeroPos(NowGrid->Number);
        }
        g->IsFirstStart = false;
        if (BMEventC* events = Events()) {
            events->ToSmall();
        }
        startTask(OpenTeach(true));
        co_return;
    }
    // Saved before the choice opens: if the player leaves during it, RestoreFromSave finds day 1
    // with too small a deck and offers the choice again.
    g->BeSaveGame();
    BMEventC* events = Events();
    if (!events || !events->ChoiceDeckEvent()) {
        EndChoiceDeck(); // no deck choice in this scene: the starting deck stands
    }
}

hx::Task BMapC::OpenTeach(bool IsFirst) {
    auto wait = hx::nextFrame();
    co_await wait;
    const Globle* g = Globle::Ins();
    // Tested after the wait, so a tutorial finished during that frame opens no pages.
    if (!g || g->UnBlockTeach[0] != 0) {
        co_return;
    }
    BMEventC* events = Events();
    if (IsFirst && events) {
        events->ToSmall();
    }
    if (events && events->Teach) {
        events->Teach->setActive(true);
    }
    if (TeachC* pages = Pages(events)) {
        if (IsFirst) {
            pages->InsTeachDate(0, 0);
        } else {
            pages->InsTeachDate(22, 1);
        }
    }
}

void BMapC::EndChoiceDeck() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // Read before SetHeroPos, which runs the cell's event, so the branch below follows the flag as
    // it stood when the choice ended.
    const bool tutorialDone = g->UnBlockTeach[0] != 0;
    if (NowGrid) {
        SetHeroPos(NowGrid->Number);
    }
    // Cleared only after SetHeroPos, so settling on the first cell is free, and before the save,
    // so that the save is made with the first start closed.
    g->IsFirstStart = false;
    if (tutorialDone) {
        g->BeSaveGame();
    } else if (BMEventC* events = Events()) {
        events->ToSmall();
    }
}

// Expects MapGrids filled and the cell objects created. A cell's Number is its index in MapGrids;
// cells outside that range are left untouched.
void BMapC::PlaceSavedBuildings(bool teach) {
    const Globle* g = Globle::Ins();
    const CountryType hero = g ? g->NowHero.CountryType : CountryType::Empty;
    const int heroCell = g ? g->NowGridNumber : -1;
    for (const hx::Handle<::MapGridC>& handle : Grids) {
        ::MapGridC* cell = handle.get();
        if (!cell || cell->Number < 0 || static_cast<std::size_t>(cell->Number) >= MapGrids.size()) {
            continue;
        }
        cell->TheGrid = MapGrids[static_cast<std::size_t>(cell->Number)];
        cell->RefreshTile();
        // Done before the building test, so the hero's cell is found even when nothing stands on
        // it. HeroBack later does the actual placing.
        if (cell->Number == heroCell) {
            NowGrid = cell;
        }
        const Build building = cell->TheGrid.GridBuildType;
        if (building == Build::None) {
            continue;
        }
        // In a campaign the main city takes the hero's own country; other buildings, and in the
        // tutorial the main city as well, take the country OwnerOf gives.
        const CountryType owner = building == Build::MainCity && !teach ? hero : OwnerOf(cell->Number);
        cell->countryType = owner;
        const auto* tpl = BuildGoDic.find(building);
        // Without a template the cell keeps its record and owner but gets no building object.
        if (!tpl || !*tpl) {
            continue;
        }
        hx::Entity* go = hx::instantiate(**tpl, cell->transform().position(), {}, entity());
        if (auto* group = go->getComponent<hx::SortingGroup>()) {
            group->sortingOrder = MapTemplates::BuildingOrder(cell->Y);
        }
        if (auto* colours = go->getComponent<CountryColorC>()) {
            colours->InsDate(static_cast<int>(owner));
        }
        Builds.push_back(go);
    }
}

void BMapC::InToGridsDate(bool IsFormLoad) {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    if (g->MapGrids.size() < static_cast<std::size_t>(HexGrid::kRecordCount)) {
        // A run without its map (a damaged save): the region is made anew and the hero starts on its main
        // city, so the campaign can go on.
        hx::Log::error("BMapC: the run holds %zu map cells, not %d; making the region anew", g->MapGrids.size(),
                       HexGrid::kRecordCount);
        CreatGrids();
        for (const hx::Handle<::MapGridC>& cell : Grids) {
            if (cell && cell->TheGrid.GridBuildType == Build::MainCity) {
                StandOn(*cell);
                break;
            }
        }
        // The new region is written out here, and the return skips the rebuild steps below, which
        // need the saved records.
        OutToGridsDate();
        return;
    }
    // A map number outside the table leaves the sprite as it was.
    if (MapSpr && GridDateBase && g->MapNumber >= 0 &&
        static_cast<std::size_t>(g->MapNumber) < GridDateBase->Maps.size()) {
        MapSpr->spriteName = GridDateBase->Maps[static_cast<std::size_t>(g->MapNumber)].text();
    }
    // The steps build on each other: records, cell objects, buildings with NowGrid, the hero on
    // NowGrid, and last the event to be continued.
    MapGrids = g->MapGrids;
    CityDates = g->CityDates;
    CreatGridsGo();
    PlaceSavedBuildings(false);
    HeroBack();
    EventContinue(IsFormLoad);
}

void BMapC::InToTeachGridsDate() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    if (MapSpr && g->HeroDateBase) {
        MapSpr->spriteName = g->HeroDateBase->TeachMapSpr.text();
    }
    MapGrids = g->MapGrids;
    CityDates = g->CityDates;
    // Unlike a campaign, a short tutorial map is not made anew: the list is filled up with default
    // records, so that the cells find an entry at their index.
    if (MapGrids.size() < static_cast<std::size_t>(HexGrid::kRecordCount)) {
        MapGrids.resize(static_cast<std::size_t>(HexGrid::kRecordCount));
    }
    CreatTeachGridsGo();
    PlaceSavedBuildings(true);
    HeroBack();
    EventContinue(false);
}

void BMapC::start() {
    // A map on which BeginScene was not called stays passive: no music change, no camera move, no
    // keys.
    if (begun_) {
        FirstFrame();
    }
}

void BMapC::FirstFrame() {
    if (Globle* g = Globle::Ins()) {
        g->ChangeBGM(1);
    }
    if (CameraC* camera = Camera()) {
        camera->SetHeroQuick();
    }
    if (HeroC) {
        HeroC->InsHero();
    }
}

void BMapC::update() {
    if (begun_) {
        DeveloperKeys();
    }
}

void BMapC::DeveloperKeys() {
    Globle* g = Globle::Ins();
    if (!g || !g->IsTest || IsOnFight) {
        return;
    }
    if (hx::Input::getKeyDown(hx::Key::M)) {
        for (int i = 0; i < 24; ++i) {
            // The upper bound is exclusive, so each of the 24 draws gives an item number from 2 to
            // 23.
            g->GetItems(hx::Random::range(2, 24));
        }
    }
    // The size test guards index 5, the sixth fight row.
    if (hx::Input::getKeyDown(hx::Key::F) && EventsDateBase && EventsDateBase->FightDate.size() > 5) {
        GoFight(EventsDateBase->FightDate[5].Legend);
    }
}
