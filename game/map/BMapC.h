#pragma once

// The campaign map's controller, reached through BMapC::Ins while the scene "BigMap" is open. It keeps
// the region's cells (the records in MapGrids and one cell object each in Grids), the buildings, the
// city records and their name lists, and runs the rules that make and renew them:
//   - generation of a region or of the tutorial map from its authored layout (BMapCGrids.cpp);
//   - the city records, their lookup and write-back, and the monthly refresh (BMapCCities.cpp);
//   - the market, army, message and scroll rolls that stock the cities (BMapCRolls.cpp);
//   - the copy of the map into Globle for the save (BMapC.cpp).
//   - the scene's start cases, the copy of the map to and from Globle and the developer keys
//     (BMapCStart.cpp, BMapC.cpp);
//   - the hero's step and the encounter roll (BMapCStep.cpp, BMapCRoll.cpp);
//   - what a cell does when entered, the launch of a fight and the return from it (BMapCOutcome.cpp);
//   - the act change (BMapCAct.cpp).
// The rules read the tables through GridDateBase / EventsDateBase and the run through Globle::Ins(); they
// need no scene around them, only the controller's object (cell objects are created without renderers
// when no cell template is wired; a missing figure, camera or window is skipped). The map's rules that
// need no controller at all live in MapRules.h.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "game/data/CardDateBase.h"
#include "game/data/EventsDateBase.h"
#include "game/data/GridDateBase.h"
#include "game/data/ItemDateBase.h"
#include "game/map/CityDate.h"
#include "game/map/HexGrid.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace MapRules {
struct Entry;
}

namespace hx {
class AsyncSceneLoad;
class SpriteRenderer;
} // namespace hx
class BMEventC;
class BMHeroC;
class CameraC;
class GotoNextActC;
class HeroC;
class ItemTipsC;
class MapGridC;
class MapGridTipsC;

class BMapC : public hx::Component {
    HX_COMPONENT(BMapC)

public:
    using GridType = TableEnums::GridType;
    using GridBuildType = TableEnums::GridBuildType;
    using CountryType = TableEnums::CountryType;
    using Grid = ::GridDateBase::Grid;
    // The live city record and its save forms (game/map/CityDate.h).
    using CityDate = ::CityDate;
    using CityDateForSaveNew = ::CityDateForSaveNew;
    using CityDateForSave = ::CityDateForSave;
    // {item number, price} of one market offer.
    using MarketItem = std::array<int, 2>;

    // The controller of the open map, null outside "BigMap".
    static BMapC* Ins();

    // ---- Wired in the scene ----
    std::shared_ptr<hx::Template> MapGridC; // the cell template (a MapGridC on its root)
    hx::Handle<::GridDateBase> GridDateBase;
    hx::Handle<::EventsDateBase> EventsDateBase;
    hx::Handle<::HeroC> HeroC;                  // the hero panel
    hx::Handle<hx::SpriteRenderer> MapSpr;      // shows the region's picture under the cells
    hx::Handle<::ItemTipsC> ItemTipsC;          // the map's item tooltip
    hx::Handle<::MapGridTipsC> ButtonShowTipsC; // the map's button tip
    hx::Handle<::BMHeroC> BMHero;               // the hero's figure on the map
    hx::Handle<::MapGridTipsC> TopFoodTipsC;    // the top bar's food tip
    hx::Handle<::MapGridTipsC> MapGridsTipsC;   // the cells' tip
    hx::Handle<::GotoNextActC> GotoNextActC;    // the act-change banner
    hx::Handle<hx::Entity> FoodDamage;          // the starvation effect (its FoodDamageC)
    // The act change's slide: element 0 shows the region left, element GotoNextWay (1..4) the new one;
    // GoNextAni names the slide's animator state of each direction (right, left, down, up).
    std::vector<hx::Handle<hx::SpriteRenderer>> GoNextSpr;
    std::vector<std::string> GoNextAni;

    // ---- Scene state ----
    std::vector<hx::Handle<::MapGridC>> Grids; // the cell objects, in creation order
    hx::Handle<::MapGridC> NowGrid;            // the cell the hero stands on
    hx::OrderedMap<GridBuildType, std::shared_ptr<hx::Template>> BuildGoDic;
    std::vector<hx::Handle<hx::Entity>> Builds;
    std::vector<Grid> MapGrids; // one record per cell number, 207 of them
    std::vector<CityDate> CityDates;
    // During one generation: cities already given to each country; a country leaves it at 3.
    hx::OrderedMap<CountryType, int> CountryDic;
    // The EventNumber of each cell the hero has left since the scene was made, in order.
    std::vector<int> UsedEventNumber;
    bool IsOnMove = false;  // a step is under way
    bool IsOnEvent = false; // an event window, a picker or an act change is open
    // A fight is being launched: nothing on the map takes input until the battle replaces the scene.
    bool IsOnFight = false;
    std::shared_ptr<hx::AsyncSceneLoad> async; // the battle scene's pending load
    int GotoNextWay = 0;                       // the act change's slide: 1 right, 2 left, 3 down, 4 up
    // City names still to draw, refilled from the same-named arrays of GridDateBase.
    std::vector<std::string> GaoTa;
    std::vector<std::string> MuYuan;
    std::vector<std::string> QiQiu;
    std::vector<std::string> YiNa;
    std::vector<std::string> WanLin;
    std::vector<std::string> ShengJiao;
    std::vector<std::string> LongYa;
    std::vector<std::string> ShenYun;
    std::vector<std::string> ShenPu;
    std::vector<std::string> Town;
    std::vector<std::string> Pool;
    std::vector<std::string> Island;
    // The archives the tables and the hero figure come from ("" on Android).
    std::string DateBaseBM;
    std::string HeroBM;
    HX_FIELDS(MapGridC, GridDateBase, EventsDateBase, HeroC, MapSpr, ItemTipsC, ButtonShowTipsC, BMHero,
              TopFoodTipsC, MapGridsTipsC, GotoNextActC, FoodDamage, GoNextSpr, GoNextAni, Grids, NowGrid,
              BuildGoDic, Builds, MapGrids, CityDates, CountryDic, UsedEventNumber, IsOnMove, IsOnEvent,
              IsOnFight, GotoNextWay, GaoTa, MuYuan, QiQiu, YiNa, WanLin, ShengJiao, LongYa, ShenYun, ShenPu,
              Town, Pool, Island, DateBaseBM, HeroBM)

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The scene start's table steps: BuildGoDic from GridDateBase.BuildGoDates (the first template of a
    // kind wins; a kind without a picture gets none) and the twelve name lists as fresh copies.
    void InsMapDate();
    // The grid the cell objects were made on: a region's, or the tutorial map's.
    const HexGrid& Layout() const { return *layout_; }

    // ---- Cells and generation (BMapCGrids.cpp) ----

    // Generates the map of region Globle.MapNumber for act Globle.ActNumber: terrain, fixed cells, cell
    // objects, random towns, colleges and cities, the main city, buildings with owners and city records,
    // then the first refresh of every city.
    void CreatGrids();
    // Destroys the previous map's buildings and cell objects and creates the 207 cells of a region.
    void CreatGridsGo();
    // True when no neighbour of the cell has that event number.
    bool IsNear(int GridNumber, int EventNumber) const;
    // The same for the tutorial map (59 cells, its own layout; no random buildings).
    void CreatTeachGrids();
    void CreatTeachGridsGo();

    // ---- City records and the monthly economy (BMapCCities.cpp) ----

    // Appends the hero's main city for that cell; returns the hero's country.
    CountryType InsMainCityDate(int MainNumber);
    // Appends the record of a building cell; returns its owner.
    CountryType InsCityDate(int GridNumber, GridBuildType gridBuildType);
    std::string GetCityName(GridBuildType gridBuildType, CountryType countryType);
    // Index in CityDates of the first record with that CityNumber, else of the first with that
    // GridNumber, else -1 (so -1 and the main city's cell both find the main city).
    int GetCityPosNumberWithCityNumber(int CityNumber) const;
    // Replaces a record: the old one goes, the new one is appended at the end.
    void ChangeCityDate(int CityNumber, CityDate NewDate);
    // The monthly refresh: stocks, training offers, ranks, markets, message and message cell of every city.
    void CityDateRefresh();
    // The {item, army} market ranks the refresh rolls a (restocked) record's markets at: the base ranks
    // raised by the act, the owner's relation, the hero's level for his own cities, GaiTe's stage, the
    // month's statuses and the hero's passives, at most 5.
    std::array<int, 2> MarketRanks(const CityDate& city) const;

    // ---- Market, army, message and scroll rolls (BMapCRolls.cpp) ----

    std::vector<MarketItem> GetMarketItem(int MarketRank);
    std::vector<int> GetMarketAmy(int MarketRank, GridBuildType gridBuildType, CountryType countryType);
    std::vector<int> GetAmyList(int Rare, GridBuildType gridBuildType, CountryType countryType);
    // The item pool of a rarity. Artifacts are the run's own pool (a copy of Globle.ArtifactItem here;
    // the item market draws out of Globle's list itself, so an artifact offered once is gone for good).
    std::vector<int> GetRareItem(ItemDateBase::RareType rareType) const;
    // The job scrolls the hero can take now.
    std::vector<int> GetScrollItem() const;
    // One of them at random; 0 when none qualifies.
    int GetRandomScroll();
    // {message number, event number} for the record at index CityPos, {0, 0} for none.
    std::vector<int> GetMassageType(int CityPos);
    // A cell for a message on land or at sea, -1 when none qualifies.
    int GetPosNumber(bool IsEarth);

    // ---- Scene start, save and restore (BMapCStart.cpp, BMapC.cpp) ----

    // The start sequence of scene "BigMap", run by its builder once the scene's objects are wired (where
    // a scene file would run it at creation): tables and hero figure, building templates and names, a
    // fresh generator seed, then one of the five start cases by the tutorial and Globle's flags.
    void BeginScene();
    // Takes the tables and instantiates the hero figure at the world origin.
    void LoadAB();
    // Generates a new map (the tutorial's when IsTeach), stands the hero on the main city and goes on to
    // the starting-deck choice (campaign) or the first tutorial page.
    hx::Task InsFirstStart(bool IsTeach);
    hx::Task OpenTeach(bool IsFirst);
    // Rebuilds the campaign's map from Globle (a restore from a save when IsFormLoad, else the return
    // from a fight), then puts the hero back and continues the cell's event.
    void InToGridsDate(bool IsFormLoad);
    void InToTeachGridsDate();
    // Writes the live cells, cities and the hero's cell into Globle's copies (the save reads those).
    void OutToGridsDate();
    // Called by the starting-deck choice when it closes.
    void EndChoiceDeck();
    // The start case a scene start takes.
    enum class StartCase { NewCampaign, Restore, ReturnFromFight, NewTutorial, TutorialRebuild };
    static StartCase ChooseStartCase(bool tutorialDone, bool firstStart, int loadType);
    // The restore rule: a save of day one whose deck is still below the starting-deck choice's size.
    static bool ChoiceDeckNotDone(int year, int month, int day, int difficulty, std::size_t deckSize);
    // The quest scrolls of the bag still in progress (their item numbers).
    std::vector<int> ScrollsInProgress() const;

    // ---- The hero's step and the encounter roll (BMapCStep.cpp, BMapCRoll.cpp) ----

    // The step to a neighbouring cell that a click accepted.
    hx::Task HeroMove(hx::Handle<::MapGridC> target);
    // Marks the cell being left (NowGrid).
    void SetGridMoved();
    // Sets a cell's event and message in its object and in MapGrids.
    void ChangeGridEvent(int gridnumber, int eventnumber, int massagenumber);
    // Places the hero on cell Number and runs its encounter: roll, days and food, window reset, outcome.
    void SetHeroPos(int Number);
    // The encounter roll of the hero's cell.
    void GetEventNumber();
    // Days, food, healing or starvation of a step.
    void GoPosOver();
    // {empty cells left, event cells left} among UsedEventNumber.
    std::array<int, 2> JudgeForceFight() const;
    bool JudgeCountryFriend(CountryType countryType, int top, int button) const;
    // Index of the event's row in EventsDateBase.EventsDates, or -1.
    int GetEventPos(int eventnumber) const;
    // Puts the figure back on NowGrid (after the scene was rebuilt); no encounter.
    void HeroBack();
    // Plants a rumour: the next empty cell entered takes an event of message MassageType.
    void Event48(int MassageType);
    // Jumps the hero to a random cell not yet left in this act (land or sea); no encounter.
    void HeroTrain(bool IsEarth);
    // The figure, the hero cell's outline and every cell's neighbour test for the hero on `cell`.
    void StandOn(::MapGridC& cell);
    // The cell object with that number, or null.
    ::MapGridC* CellObject(int number) const;

    // ---- Cell outcomes, the battle's launch and the return (BMapCOutcome.cpp) ----

    // What the entered cell does: a city panel, an event, a siege or a field fight.
    void EventHappen();
    // Starts a map battle against the groups, one after another.
    void GoFight(const std::vector<CustomArrays>& enemynumberlist);
    // Opens the battle scene behind the narrowing view.
    hx::Task LoadFightScene();
    // Run at the end of every rebuild of the map: a won fight's conquest, the save, the event again.
    void EventContinue(bool IsFormLoad);
    // Appends a map entry to the run log (0 end city taken, 1 city taken, 5 act change, 6 new act).
    void AddLogs(int PosNumber);
    // The enemy groups of a siege (of the end city when EndCity) and of a field fight on the hero's cell.
    std::vector<CustomArrays> SiegeGroups(bool EndCity);
    std::vector<CustomArrays> FieldGroups();
    // The owner of the building on a cell (its city record's), Empty when it has none.
    CountryType OwnerOf(int gridNumber) const;
    // What entering the hero's cell does (MapRules::EntryOf on the live map).
    MapRules::Entry EntryHere() const;

    // ---- The act change (BMapCAct.cpp) ----

    void GotoNextAct();
    // True when the hero stands on a higher-numbered cell than the region's main city.
    bool JudgeGoBig() const;
    void GoNextAnim(bool IsStart, int NextMapNumber);
    hx::Task EndAniHappen();
    hx::Task GotoNextActRefresh();

    // The window switcher on the map's object, the camera of the scene.
    BMEventC* Events() const;
    static CameraC* Camera();

private:
    // Generation steps shared by the region and the tutorial map.
    void ResetCountryDic();
    const ::GridDateBase::MapDate* LayoutFor(int mapNumber) const;
    void LayTerrain(const ::GridDateBase::MapDate& layout);
    void CreatCells(const HexGrid& grid);
    void PlaceRandomBuildings(std::vector<int>& candidates);
    void PlaceBuildings(bool teach);
    CountryType DrawCityOwner();
    // The name list of that name (GaoTa ... Island) and its source in GridDateBase.
    std::vector<std::string>* NameList(const std::string& name);
    const std::vector<std::string>* SourceNames(const std::string& name) const;
    std::string DrawName(const std::string& list);
    // Restock, ranks and markets of one record (the refresh's three steps).
    void RestockCity(CityDate& city) const;
    // The scene's first-frame steps and the developer keys.
    void FirstFrame();
    void DeveloperKeys();
    // The buildings of the cells as their records say, owners from the city records (the rebuild).
    void PlaceSavedBuildings(bool teach);
    void RestoreFromSave();
    void ReturnFromFight();
    // The siege of a city, gate or end city on the hero's cell.
    void Siege(bool EndCity);
    // A conquered building on the hero's cell: its new owner and services, on the record and the cell.
    void TakeCity(const std::vector<int>& functions);
    // Shows the owner's colours on the building standing on a cell.
    void PaintBuilding(int gridNumber, CountryType owner);

    bool begun_ = false; // BeginScene ran: this is a map scene, not a preview of its cells

    const HexGrid* layout_ = &HexGrid::Region();
    static hx::Handle<BMapC> ins_;
};
