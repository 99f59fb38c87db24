#pragma once

// The campaign map's controller, reached through BMapC::Ins while the scene "BigMap" is open. It keeps
// the region's cells (the records in MapGrids and one cell object each in Grids), the buildings, the
// city records and their name lists, and runs the rules that make and renew them:
//   - generation of a region or of the tutorial map from its authored layout (BMapCGrids.cpp);
//   - the city records, their lookup and write-back, and the monthly refresh (BMapCCities.cpp);
//   - the market, army, message and scroll rolls that stock the cities (BMapCRolls.cpp);
//   - the copy of the map into Globle for the save (BMapC.cpp).
// The rules read the tables through GridDateBase / EventsDateBase and the run through Globle::Ins(); they
// need no scene around them, only the controller's object (cell objects are created without renderers
// when no cell template is wired). The hero's step and what a cell does when entered come with the map
// scene (BMapCStep.cpp holds the members that are not built yet).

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

namespace hx {
class SpriteRenderer;
}
class BMHeroC;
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

    // ---- Scene state ----
    std::vector<hx::Handle<::MapGridC>> Grids; // the cell objects, in creation order
    hx::Handle<::MapGridC> NowGrid;            // the cell the hero stands on
    hx::OrderedMap<GridBuildType, std::shared_ptr<hx::Template>> BuildGoDic;
    std::vector<hx::Handle<hx::Entity>> Builds;
    std::vector<Grid> MapGrids; // one record per cell number, 207 of them
    std::vector<CityDate> CityDates;
    // During one generation: cities already given to each country; a country leaves it at 3.
    hx::OrderedMap<CountryType, int> CountryDic;
    bool IsOnMove = false;  // a step is under way
    bool IsOnEvent = false; // an event window, a picker or an act change is open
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
    HX_FIELDS(MapGridC, GridDateBase, EventsDateBase, HeroC, MapSpr, ItemTipsC, ButtonShowTipsC, BMHero,
              TopFoodTipsC, MapGridsTipsC, Grids, NowGrid, BuildGoDic, Builds, MapGrids, CityDates, CountryDic,
              IsOnMove, IsOnEvent, GaoTa, MuYuan, QiQiu, YiNa, WanLin, ShengJiao, LongYa, ShenYun, ShenPu, Town,
              Pool, Island)

    void awake() override;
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

    // ---- Save (BMapC.cpp) ----

    // Writes the live cells, cities and the hero's cell into Globle's copies (the save reads those).
    void OutToGridsDate();

    // ---- The hero's step (BMapCStep.cpp; comes with the map scene) ----

    // The step to a neighbouring cell that a click accepted.
    hx::Task HeroMove(hx::Handle<::MapGridC> target);
    // Called by the starting-deck choice when it closes.
    void EndChoiceDeck();
    // The act change (the city panel's next-act button).
    void GotoNextAct();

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

    const HexGrid* layout_ = &HexGrid::Region();
    static hx::Handle<BMapC> ins_;
};
