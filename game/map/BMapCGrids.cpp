// BMapC: the cells of a region or of the tutorial map, made from an authored layout.

#include "engine/core/Lifecycle.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/map/CountryColorC.h"
#include "game/map/MapBorder.h"
#include "game/map/MapGridC.h"
#include "game/map/MapTemplates.h"

#include <algorithm>

namespace {

using GridType = TableEnums::GridType;
using GridBuildType = TableEnums::GridBuildType;
using Grid = GridDateBase::Grid;

// Sets terrain, building and event together, so they cannot disagree. The event number is what
// IsNear looks for when later cells are decided.
void MakeTown(Grid& cell, GridBuildType building, int event) {
    cell.GridType = GridType::City;
    cell.GridBuildType = building;
    cell.EventNumber = event;
}

void MakeCity(Grid& cell) {
    MakeTown(cell, GridBuildType::City, 2);
}

// The town or college a draw of 0..99 gives, by the limits of its terrain; false for nothing.
bool PlaceTownOrCollege(Grid& cell, int r, int townBelow, int magicBelow, int warBelow) {
    // The limits add up, so each chance is the gap to the one before. With 24, 31 and 38 that is
    // 24 in 100 for a town, 7 for each college and 62 for nothing.
    if (r < townBelow) {
        MakeTown(cell, GridBuildType::Town, 3);
    } else if (r < magicBelow) {
        MakeTown(cell, GridBuildType::MagicCollege, 6);
    } else if (r < warBelow) {
        MakeTown(cell, GridBuildType::WarCollege, 7);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Starts the count of cities per country at zero for a new map. It also brings back countries
// DrawCityOwner removed on the last one, since the keys are copied afresh from Globle.
void BMapC::ResetCountryDic() {
    CountryDic.clear();
    if (const Globle* g = Globle::Ins()) {
        for (const auto& entry : g->CountryDic) {
            CountryDic.insert_or_assign(entry.first, 0);
        }
    }
}

// Returns null only when the table is missing; a number outside 2 to 9 gets the first region's
// layout.
const GridDateBase::MapDate* BMapC::LayoutFor(int mapNumber) const {
    if (!GridDateBase) {
        return nullptr;
    }
    const ::GridDateBase& t = *GridDateBase;
    switch (mapNumber) {
    case 2:
        return &t.Map02;
    case 3:
        return &t.Map03;
    case 4:
        return &t.Map04;
    case 5:
        return &t.Map05;
    case 6:
        return &t.Map06;
    case 7:
        return &t.Map07;
    case 8:
        return &t.Map08;
    case 9:
        return &t.Map09;
    default:
        return &t.Map01;
    }
}

// Starts from blank cells, lays the terrain lists and then the fixed cells. The order matters,
// since a fixed cell may change the terrain it stands on.
void BMapC::LayTerrain(const GridDateBase::MapDate& layout) {
    MapGrids.assign(HexGrid::kRecordCount, Grid{});
    for (int i = 0; i < HexGrid::kRecordCount; ++i) {
        // Index and cell number are the same throughout MapGrids, and the other methods index it
        // directly by cell number.
        MapGrids[static_cast<std::size_t>(i)].GridNumber = i;
    }
    // A cell listed twice takes the first list in this order; an unlisted one stays sea.
    const std::pair<const std::vector<int>*, GridType> lists[] = {
        {&layout.ForestList, GridType::Forest},     {&layout.EarthList, GridType::Earth},
        {&layout.DustList, GridType::Dust},         {&layout.GrassList, GridType::Grass},
        {&layout.SnowlandList, GridType::Snowland}, {&layout.ZorkList, GridType::Zork},
        {&layout.SwampList, GridType::Swamp},       {&layout.CityList, GridType::City},
        {&layout.MountainList, GridType::Mountain}};
    std::vector<bool> laid(HexGrid::kRecordCount, false);
    for (const auto& [list, type] : lists) {
        for (int number : *list) {
            if (number < 0 || number >= HexGrid::kRecordCount) {
                hx::Log::warning("BMapC: layout cell %d is not on the map", number);
                continue;
            }
            if (!laid[static_cast<std::size_t>(number)]) {
                laid[static_cast<std::size_t>(number)] = true;
                MapGrids[static_cast<std::size_t>(number)].GridType = type;
            }
        }
    }
    for (const GridDateBase::RigidGridDate& fixed : layout.RigidGridDates) {
        if (fixed.GridNumber < 0 || fixed.GridNumber >= HexGrid::kRecordCount) {
            hx::Log::warning("BMapC: fixed layout cell %d is not on the map", fixed.GridNumber);
            continue;
        }
        Grid& cell = MapGrids[static_cast<std::size_t>(fixed.GridNumber)];
        cell.GridBuildType = fixed.GridBuildType;
        cell.EventNumber = fixed.EventNumber;
        // Events 1 to 7 stand on city ground, so a fixed town on a forest cell becomes City
        // terrain. Other events, such as 86, keep the listed terrain here.
        if (fixed.EventNumber >= 1 && fixed.EventNumber <= 7) {
            cell.GridType = GridType::City;
        }
    }
}

// Replaces all cells and buildings with bare ones for the given grid. It fills in only number and
// coordinates; terrain and buildings reach the cells in PlaceBuildings.
void BMapC::CreatCells(const HexGrid& grid) {
    for (const hx::Handle<hx::Entity>& building : Builds) {
        if (building) {
            hx::destroy(building.get());
        }
    }
    Builds.clear();
    for (const hx::Handle<::MapGridC>& cell : Grids) {
        if (cell) {
            hx::destroy(cell->entity());
        }
    }
    Grids.clear();
    // The old cells live on until the end of the frame: the hero's cell is set again on the new map.
    NowGrid = nullptr;
    // Only the address is kept, so the grid must outlive the map's use of it. IsNear reads it
    // without a check, which means cells have to be made before any random building is placed.
    layout_ = &grid;
    for (int number : grid.CreationOrder()) {
        const hx::Vec3 position = grid.WorldPosition(number);
        ::MapGridC* cell = nullptr;
        if (MapGridC) {
            hx::Entity* e = hx::instantiate(*MapGridC, position, {}, entity());
            cell = e->getComponent<::MapGridC>();
        }
        if (!cell) {
            // Without a cell template the cells are bare: the rules run all the same.
            hx::Entity* e = entity()->createChild("MapGrid");
            e->transform().setPosition(position);
            cell = e->addComponent<::MapGridC>();
        }
        const HexCoord c = grid.CoordOf(number);
        cell->Number = number;
        cell->X = c.X;
        cell->Y = c.Y;
        // Grids follows the creation order, which need not be the number order. To get from a cell
        // to its MapGrids entry, use Number and not the position in this list.
        Grids.push_back(cell);
    }
    if (MapGridC) {
        MapBorder::Place(*entity(), grid);
    }
}

void BMapC::CreatGridsGo() {
    CreatCells(HexGrid::Region());
}

void BMapC::CreatTeachGridsGo() {
    CreatCells(HexGrid::Teach());
}

// Returns true when no neighbour carries the event, and false as soon as one does. Neighbours
// outside MapGrids are passed over; a negative number turns into a huge one in the cast and is
// passed over as well.
bool BMapC::IsNear(int GridNumber, int EventNumber) const {
    for (int neighbour : layout_->Neighbours(GridNumber)) {
        if (static_cast<std::size_t>(neighbour) < MapGrids.size() &&
            MapGrids[static_cast<std::size_t>(neighbour)].EventNumber == EventNumber) {
            return false;
        }
    }
    return true;
}

// Walks the cells in number order and decides each by what its neighbours hold so far, so a town
// placed on one cell keeps the next ones free. Cells with a fixed event are never overwritten by a
// draw. Fills `candidates` with the cells where the main city may stand.
void BMapC::PlaceRandomBuildings(std::vector<int>& candidates) {
    for (int n = 0; n < static_cast<int>(MapGrids.size()); ++n) {
        Grid& cell = MapGrids[static_cast<std::size_t>(n)];
        // Looks for the main city, towns and both colleges but not for event 2, so a town may
        // stand next to a city.
        const bool farFromTowns = IsNear(n, 1) && IsNear(n, 3) && IsNear(n, 6) && IsNear(n, 7);
        const bool field = cell.GridType == GridType::Grass || cell.GridType == GridType::Earth;
        const bool barren = cell.GridType == GridType::Dust || cell.GridType == GridType::Snowland;
        if (field && farFromTowns && cell.EventNumber == 0) {
            // Fertile ground gets something in 38 of 100 draws, barren ground below in only 18: 10
            // for a town and 4 for each college.
            PlaceTownOrCollege(cell, hx::Random::range(0, 100), 24, 31, 38);
        }
        if (barren && farFromTowns && cell.EventNumber == 0) {
            PlaceTownOrCollege(cell, hx::Random::range(0, 100), 10, 14, 18);
        }
        // The terrain is read again because the draw above may have turned this cell into a town
        // or college, and such a cell must not become a city as well.
        const bool fieldNow = cell.GridType == GridType::Grass || cell.GridType == GridType::Earth;
        // The random value comes last in the condition, so it is drawn only for cells that may
        // take a city. Each of those has a 5 in 100 chance.
        if (fieldNow && IsNear(n, 1) && IsNear(n, 2) && cell.EventNumber == 0 &&
            hx::Random::value() < 0.05f) {
            MakeCity(cell);
        }
        // Completes fixed cells that carry an event but no building: event 2 becomes a city and
        // event 86 an island in the sea. Without this step PlaceBuildings would leave them bare.
        if (cell.GridBuildType == GridBuildType::None && cell.EventNumber != 0) {
            if (cell.EventNumber == 2) {
                MakeCity(cell);
            } else if (cell.EventNumber == 86) {
                cell.GridType = GridType::Sea;
                cell.GridBuildType = GridBuildType::Island;
            }
        }
        if (cell.EventNumber == 1) {
            candidates.push_back(n);
        }
    }
}

// Each country owns at most three drawn cities per map and is then taken out of the draw. With two
// countries, six draws empty the list and the seventh city goes to the enemy country.
BMapC::CountryType BMapC::DrawCityOwner() {
    if (CountryDic.empty()) {
        const Globle* g = Globle::Ins();
        return g ? g->EnemyCountry : CountryType::Empty;
    }
    const int index = hx::Random::range(0, static_cast<int>(CountryDic.size()));
    auto it = CountryDic.begin() + index;
    // Copied before the erase below, which ends the entry the iterator points to.
    const CountryType country = it->first;
    if (++it->second >= 3) {
        CountryDic.erase(country);
    }
    return country;
}

// Carries the finished MapGrids over to the cells, sets up the building objects and makes the city
// records. Changes to MapGrids after this no longer reach the cells, so every placing step has to
// come before it.
void BMapC::PlaceBuildings(bool teach) {
    const Globle* g = Globle::Ins();
    const int act = g ? g->ActNumber : 1;
    const CountryType hero = g ? g->NowHero.CountryType : CountryType::Empty;
    for (const hx::Handle<::MapGridC>& handle : Grids) {
        ::MapGridC* cell = handle.get();
        if (!cell || cell->Number < 0 || static_cast<std::size_t>(cell->Number) >= MapGrids.size()) {
            continue;
        }
        cell->TheGrid = MapGrids[static_cast<std::size_t>(cell->Number)];
        cell->RefreshTile();
        const GridBuildType building = cell->TheGrid.GridBuildType;
        if (building == GridBuildType::None) {
            continue;
        }
        hx::Entity* go = nullptr;
        // A missing template costs only the picture: the error is logged, and the record and owner
        // are still made below.
        if (const auto* tpl = BuildGoDic.find(building); tpl && *tpl) {
            go = hx::instantiate(**tpl, cell->transform().position(), {}, entity());
            if (auto* group = go->getComponent<hx::SortingGroup>()) {
                group->sortingOrder = MapTemplates::BuildingOrder(cell->Y);
            }
            Builds.push_back(go);
        } else {
            hx::Log::error("BMapC: no building template for %s",
                           std::string(hx::enumName(building).value_or("?")).c_str());
        }
        CountryType owner;
        // Three cases for the main city: in act 1, tutorial or not, it gets a fresh record under
        // -1; a tutorial map in a later act records it like any other building; otherwise only the
        // owner is set and GotoNextActRefresh adds the record.
        if (building == GridBuildType::MainCity) {
            if (act == 1) {
                owner = InsMainCityDate(cell->Number);
            } else if (teach) {
                owner = InsCityDate(cell->Number, building);
            } else {
                owner = hero; // the act change carries the main city's record over
            }
        } else {
            owner = InsCityDate(cell->Number, building);
        }
        cell->countryType = owner;
        if (go) {
            if (auto* colours = go->getComponent<CountryColorC>()) {
                colours->InsDate(static_cast<int>(owner));
            }
        }
    }
}

// Makes a region in a fixed order: owner counts, terrain, cells, random buildings, main city,
// records, refresh. Each step reads what the ones before it left. Without a layout it stops before
// touching the old map.
void BMapC::CreatGrids() {
    ResetCountryDic();
    const Globle* g = Globle::Ins();
    const int mapNumber = g ? g->MapNumber : 1;
    const GridDateBase::MapDate* layout = LayoutFor(mapNumber);
    if (!layout) {
        hx::Log::error("BMapC: no map-layout table, no map to make");
        return;
    }
    if (MapSpr && GridDateBase && mapNumber >= 0 &&
        static_cast<std::size_t>(mapNumber) < GridDateBase->Maps.size()) {
        MapSpr->spriteName = GridDateBase->Maps[static_cast<std::size_t>(mapNumber)].text();
    }
    LayTerrain(*layout);
    CreatGridsGo();

    std::vector<int> candidates;
    PlaceRandomBuildings(candidates);
    // The list is still in rising order here. From candidates 12, 40 and 80, cell 40 becomes a
    // city and 12 and 80 remain; from 12 and 80 only 12 remains, and the direction below no longer
    // matters.
    if (g && g->ActNumber == 3 && candidates.size() > 1) {
        // In the last act the second candidate is an ordinary city.
        MakeCity(MapGrids[static_cast<std::size_t>(candidates[1])]);
        candidates.erase(candidates.begin() + 1);
    }
    // A layout may fix the main city itself; then nothing is chosen.
    const bool fixedMain = std::any_of(candidates.begin(), candidates.end(), [&](int n) {
        return MapGrids[static_cast<std::size_t>(n)].GridBuildType == GridBuildType::MainCity;
    });
    // Takes the lowest cell number, or the highest when coming back: from 12 and 80 it is 12, or
    // 80 with IsBack. The others keep event 1, which is why the act change tests the building as
    // well as the event.
    if (!fixedMain && !candidates.empty()) {
        std::sort(candidates.begin(), candidates.end());
        if (g && g->IsBack) {
            std::reverse(candidates.begin(), candidates.end());
        }
        Grid& main = MapGrids[static_cast<std::size_t>(candidates.front())];
        main.GridBuildType = GridBuildType::MainCity;
        main.EventNumber = 1;
    }
    PlaceBuildings(false);
    // Comes last because it goes through the records PlaceBuildings has just made and fills their
    // markets and messages.
    CityDateRefresh();
}

// Same order as CreatGrids but with no random step, so everything on the tutorial map comes from
// its layout. A fixed cell must name its building there: PlaceRandomBuildings, which completes
// events 2 and 86, does not run.
void BMapC::CreatTeachGrids() {
    ResetCountryDic();
    const Globle* g = Globle::Ins();
    if (!g || !g->HeroDateBase) {
        hx::Log::error("BMapC: no hero table, no tutorial map to make");
        return;
    }
    if (MapSpr) {
        MapSpr->spriteName = g->HeroDateBase->TeachMapSpr.text();
    }
    LayTerrain(g->HeroDateBase->TeachMapDate);
    CreatTeachGridsGo();
    PlaceBuildings(true);
    CityDateRefresh();
}
