// Map generation: every region of the content pack in every act and from either side gives a legal map
// (fixed cells placed, the main city chosen by its rule, towns and cities spaced, owners and city records
// as the rules give them), the same seed gives the same map, and the rules' edge cases on layouts of the
// tests' own.

#include "CaseName.h"
#include "MapFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/map/CountryColorC.h"
#include "game/map/HexGrid.h"
#include "game/map/MapTemplates.h"

#include <set>

namespace {

using Country = TableEnums::CountryType;
using Build = TableEnums::GridBuildType;
using Terrain = TableEnums::GridType;

// One map to generate: `region` is 1 to 9, and `back` enters the run as isBack and decides which
// end of the sorted candidate list becomes the main city.
struct RegionCase {
    std::string name;
    int region;
    int act;
    bool back;
};

// Even regions run in acts 1 and 3, odd ones in act 2 alone, each from both sides: 4 x 2 x 2 plus
// 5 x 1 x 2 gives 26 cases. Region 6, for instance, yields Region6Act1, Region6Act1FromTheFarSide,
// Region6Act3 and Region6Act3FromTheFarSide.
std::vector<RegionCase> AllRegionCases() {
    std::vector<RegionCase> out;
    for (int region = 1; region <= 9; ++region) {
        const std::vector<int> acts = region % 2 == 0 ? std::vector<int>{1, 3} : std::vector<int>{2};
        for (int act : acts) {
            for (bool back : {false, true}) {
                out.push_back({"Region" + std::to_string(region) + "Act" + std::to_string(act) +
                                   (back ? "FromTheFarSide" : ""),
                               region, act, back});
            }
        }
    }
    return out;
}

// The event number a finished building's cell must carry. The main city and the end city share 1,
// so an event of 1 alone does not tell which of the two stands there.
int EventOf(Build b) {
    switch (b) {
    case Build::MainCity:
    case Build::EndCity:
        return 1;
    case Build::City:
        return 2;
    case Build::Town:
        return 3;
    case Build::PoolW:
    case Build::PoolE:
        return 4;
    case Build::GateW:
    case Build::GateE:
        return 5;
    case Build::MagicCollege:
        return 6;
    case Build::WarCollege:
        return 7;
    case Build::Island:
        return 86;
    default:
        return 0;
    }
}

class RegionGeneration : public MapFixture, public ::testing::WithParamInterface<RegionCase> {
protected:
    // Regions count from 1, the array from 0. The index is not checked, so a region outside 1 to 9
    // would read past the array.
    const GridDateBase::MapDate& LayoutOf(int region) {
        const GridDateBase::MapDate* maps[] = {&Table().Map01, &Table().Map02, &Table().Map03,
                                               &Table().Map04, &Table().Map05, &Table().Map06,
                                               &Table().Map07, &Table().Map08, &Table().Map09};
        return *maps[region - 1];
    }

    // Searches the lists in the order written here, so a cell that stands in two of them takes the
    // earlier terrain.
    Terrain LayoutTerrain(const GridDateBase::MapDate& m, int n) {
        const std::pair<const std::vector<int>*, Terrain> lists[] = {
            {&m.ForestList, Terrain::Forest},     {&m.EarthList, Terrain::Earth},
            {&m.DustList, Terrain::Dust},         {&m.GrassList, Terrain::Grass},
            {&m.SnowlandList, Terrain::Snowland}, {&m.ZorkList, Terrain::Zork},
            {&m.SwampList, Terrain::Swamp},       {&m.CityList, Terrain::City},
            {&m.MountainList, Terrain::Mountain}};
        for (const auto& [list, terrain] : lists) {
            if (std::find(list->begin(), list->end(), n) != list->end()) {
                return terrain;
            }
        }
        // Sea has no list of its own: a cell found in none of them is water.
        return Terrain::Sea;
    }

    // Works out from the layout alone what each cell must be, then compares the generated map with
    // it. A failed ASSERT leaves only this function, so the caller has to ask for fatal failures
    // itself.
    void CheckMap(const RegionCase& c, int seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GridDateBase::MapDate& layout = LayoutOf(c.region);
        const HexGrid& grid = HexGrid::Region();
        ASSERT_EQ(map->MapGrids.size(), 207u);

        // What the layout fixes, and the candidates for the main city.
        std::map<int, GridDateBase::RigidGridDate> fixed;
        // Every fixed cell with event 1 is a candidate, whatever building the layout gives it.
        std::vector<int> candidates;
        for (const auto& r : layout.RigidGridDates) {
            fixed[r.GridNumber] = r;
            if (r.EventNumber == 1) {
                candidates.push_back(r.GridNumber);
            }
        }
        // Layouts may list their cells in any order. The rule goes by cell number, so the front
        // must be the lowest and the back the highest.
        std::sort(candidates.begin(), candidates.end());
        // In act 3 the second lowest candidate becomes an ordinary city and leaves the list before
        // the main city is picked. From 30, 90 and 150 cell 90 is turned, leaving 30 or, from the
        // far side, 150. With just 30 and 150, cell 150 is turned and 30 is the main city from
        // either side.
        int turned = -1;
        if (c.act == 3 && candidates.size() > 1) {
            turned = candidates[1];
            candidates.erase(candidates.begin() + 1);
        }
        // Needs at least one candidate: front() and back() of an empty vector are undefined.
        const int main = c.back ? candidates.back() : candidates.front();

        for (int n = 0; n < 207; ++n) {
            const Grid& cell = At(n);
            SCOPED_TRACE("cell " + std::to_string(n));
            // The table is indexed by cell number, and each later At() call relies on that, so a
            // mismatch ends the check.
            ASSERT_EQ(cell.GridNumber, n);
            // Every building stands on a city tile (an island on the sea) with its own event.
            if (cell.GridBuildType == Build::Island) {
                EXPECT_EQ(cell.GridType, Terrain::Sea);
            } else if (cell.GridBuildType != Build::None) {
                EXPECT_EQ(cell.GridType, Terrain::City);
            }
            if (cell.GridBuildType != Build::None) {
                EXPECT_EQ(cell.EventNumber, EventOf(cell.GridBuildType));
            }
            auto f = fixed.find(n);
            // The main city and the turned candidate are fixed cells too, so they have to be told
            // apart before the general branch for fixed cells, which would expect the layout's own
            // building.
            if (n == main) {
                EXPECT_EQ(cell.GridBuildType, Build::MainCity);
            } else if (n == turned) {
                EXPECT_EQ(cell.GridBuildType, Build::City);
            } else if (f != fixed.end()) {
                // A building named in the layout wins. Without one, event 2 stands for a city and
                // event 86 for an island, and any other event, such as 73, leaves the cell unbuilt
                // but keeps its number.
                const Build expected = f->second.GridBuildType != Build::None ? f->second.GridBuildType
                                       : f->second.EventNumber == 2           ? Build::City
                                       : f->second.EventNumber == 86          ? Build::Island
                                                                              : Build::None;
                EXPECT_EQ(cell.GridBuildType, expected);
                EXPECT_EQ(cell.EventNumber, f->second.EventNumber);
            } else if (cell.GridBuildType == Build::None) {
                // A cell that is neither fixed nor built on must come through with no event and
                // the layout's terrain.
                EXPECT_EQ(cell.EventNumber, 0);
                EXPECT_EQ(cell.GridType, LayoutTerrain(layout, n));
            } else {
                // Placed by generation: a town, a college or a city, on land it may stand on.
                const Terrain was = LayoutTerrain(layout, n);
                // The cell itself is a city tile by now, so the land rules are checked against the
                // terrain the layout gave it. Cities need grass or earth; towns and colleges may
                // also stand on dust and snow.
                const Build b = cell.GridBuildType;
                ASSERT_TRUE(b == Build::Town || b == Build::MagicCollege || b == Build::WarCollege ||
                            b == Build::City);
                if (b == Build::City) {
                    EXPECT_TRUE(was == Terrain::Grass || was == Terrain::Earth);
                } else {
                    EXPECT_TRUE(was == Terrain::Grass || was == Terrain::Earth || was == Terrain::Dust ||
                                was == Terrain::Snowland);
                }
                // Spacing is read from the neighbours' final events. A city may touch a town (3)
                // but no main city candidate (1) or other city (2); the turned candidate is
                // excused because its 2 comes from the act 3 rule. A town or college may touch a
                // city but no candidate, town or college (1, 3, 6, 7).
                for (int m : grid.Neighbours(n)) {
                    const int e = At(m).EventNumber;
                    if (b == Build::City) {
                        EXPECT_TRUE(e != 1 && (e != 2 || m == turned)) << "a city next to " << m;
                    } else {
                        EXPECT_TRUE(e != 1 && e != 3 && e != 6 && e != 7)
                            << "a town or college next to " << m;
                    }
                }
            }
        }
        // Comparing the whole list also proves that there is no second main city.
        EXPECT_EQ(CellsWith(Build::MainCity), std::vector<int>{main});

        // Owners and records.
        std::map<Country, int> cities;
        // Counts the main city as well; the totals of records and of building objects are both
        // checked against it below.
        std::size_t buildings = 0;
        for (int n = 0; n < 207; ++n) {
            const Build b = At(n).GridBuildType;
            if (b == Build::None) {
                continue;
            }
            ++buildings;
            const MapGridC* cell = Cell(n);
            ASSERT_NE(cell, nullptr);
            // The main city's record is filed under city number -1 instead of its cell number, and
            // is made in act 1 only. The lookup by cell below would not find it, hence the
            // continue.
            if (b == Build::MainCity) {
                EXPECT_EQ(cell->countryType, g->NowHero.CountryType);
                EXPECT_EQ(City(-1) != nullptr, c.act == 1);
                continue;
            }
            const CityDate* city = City(n);
            ASSERT_NE(city, nullptr);
            EXPECT_EQ(city->CityNumber, n);
            EXPECT_EQ(city->GridBuildType, b);
            // Right after generation no city has changed hands, so the current owner, the original
            // owner and the live cell's owner must agree.
            EXPECT_EQ(city->OverCountryType, city->TrueCountryType);
            EXPECT_EQ(cell->countryType, city->OverCountryType);
            EXPECT_FALSE(city->Name.empty());
            EXPECT_EQ(city->MassageNumber.size(), 2u); // the refresh ran
            // Cities go to a campaign country or the enemy, the end city and the gates to the
            // enemy, and towns, ports, colleges and islands to nobody.
            switch (b) {
            case Build::City:
                ++cities[city->OverCountryType];
                EXPECT_TRUE(g->CountryDic.contains(city->OverCountryType) ||
                            city->OverCountryType == g->EnemyCountry);
                break;
            case Build::EndCity:
            case Build::GateW:
            case Build::GateE:
                EXPECT_EQ(city->OverCountryType, g->EnemyCountry);
                break;
            default:
                EXPECT_EQ(city->OverCountryType, Country::Empty);
                break;
            }
        }
        // One record for each building, less the main city after act 1: 40 buildings would mean 40
        // records in act 1 and 39 in act 2 or 3.
        EXPECT_EQ(map->CityDates.size(), buildings - (c.act == 1 ? 0 : 1));
        for (const auto& [country, count] : cities) {
            if (country != g->EnemyCountry) {
                EXPECT_LE(count, 3) << hx::enumName(country).value_or("?");
            }
        }
        // The enemy takes cities beyond its three only once every country has its three.
        if (cities[g->EnemyCountry] > 3) {
            // operator[] gives 0 for a country that got no city, so a country passed over entirely
            // fails here as well.
            for (const auto& entry : g->CountryDic) {
                EXPECT_EQ(cities[entry.first], 3);
            }
        }

        // The cell objects: one per cell in creation order, each holding its record.
        ASSERT_EQ(map->Grids.size(), 207u);
        // Grids follows the creation order while MapGrids follows the cell number, so index i is
        // not the cell's number and has to go through CreationOrder().
        for (std::size_t i = 0; i < map->Grids.size(); ++i) {
            const MapGridC& cell = *map->Grids[i];
            EXPECT_EQ(cell.Number, grid.CreationOrder()[i]);
            EXPECT_EQ((HexCoord{cell.X, cell.Y}), grid.CoordOf(cell.Number));
            EXPECT_EQ(cell.TheGrid, At(cell.Number));
            EXPECT_EQ(cell.transform().position(), grid.WorldPosition(cell.Number));
            ASSERT_TRUE(cell.Tile);
            EXPECT_EQ(cell.Tile->spriteName, MapTemplates::TileSprite(cell.TheGrid.GridType));
        }
        // Unlike the records, the building objects include the main city in every act.
        EXPECT_EQ(map->Builds.size(), buildings);
    }
};

// All eight seeds run in one scene, so each map is also generated over the one before it.
TEST_P(RegionGeneration, EverySeedGivesALegalMap) {
    const RegionCase& c = GetParam();
    for (int seed = 1; seed <= 8; ++seed) {
        MapPreviewScene::PreviewRun run;
        run.region = c.region;
        run.act = c.act;
        run.isBack = c.back;
        // Gives each region its own spread of seeds: region 6 runs from 7925 to 63358. Acts and
        // sides of one region share them.
        run.seed = seed * 7919 + c.region;
        // Campaign also sets the seed, so it must come before CreatGrids.
        Campaign(run);
        // Records of the previous seed have to go: CheckMap counts the records against this map's
        // buildings.
        map->CityDates.clear();
        map->CreatGrids();
        CheckMap(c, run.seed);
        // Stops after the first broken map, since an ASSERT inside CheckMap does not end this
        // test.
        if (HasFatalFailure()) {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Map, RegionGeneration, ::testing::ValuesIn(AllRegionCases()), hxtest::CaseName{});

class Generation : public MapFixture {
protected:
    // Seeds last, directly before CreatGrids, so the random draws start from the same point
    // whatever ran earlier. This replaces the seed that Campaign set, so tests using this helper
    // vary the map through its argument.
    void Generate(int seed) {
        map->CityDates.clear();
        map->InsMapDate(); // a scene's fresh name lists
        hx::Random::initState(seed);
        map->CreatGrids();
    }
};

TEST_F(Generation, TheSameSeedGivesTheSameMap) {
    MapPreviewScene::PreviewRun run;
    run.region = 6;
    Campaign(run);
    Generate(4242);
    // Copies, not references: the next Generate overwrites both vectors.
    const std::vector<Grid> cells = map->MapGrids;
    const std::vector<CityDate> records = map->CityDates;
    Generate(4242);
    EXPECT_EQ(map->MapGrids, cells);
    EXPECT_EQ(map->CityDates, records);
    Generate(4243);
    // One differing cell anywhere is enough for this to hold.
    EXPECT_NE(map->MapGrids, cells);
}

// With grass everywhere, the terrain allows a random building on any cell, so only the spacing
// rule can keep the candidate's neighbours empty.
TEST_F(Generation, NoTownCollegeOrCityNextToAMainCityCandidate) {
    const int candidate = 100;
    Table().Map01 = Layout(Terrain::Grass, {{candidate, Build::None, 1}});
    g->MapNumber = 1;
    std::set<int> near;
    for (int n : HexGrid::Region().Neighbours(candidate)) {
        near.insert(n);
    }
    // Adds 1 for each building exactly two steps from the candidate, over all 40 seeds. Without
    // this count the test would also pass if nothing were ever built.
    int townsTwoAway = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        Generate(seed);
        for (int n : near) {
            EXPECT_EQ(At(n).GridBuildType, Build::None) << "seed " << seed << " cell " << n;
        }
        for (int n = 0; n < 207; ++n) {
            townsTwoAway +=
                HexGrid::Region().Distance(n, candidate) == 2 && At(n).GridBuildType != Build::None;
        }
    }
    EXPECT_GT(townsTwoAway, 0); // the rule keeps them away by one cell, not more
    EXPECT_EQ(At(candidate).GridBuildType, Build::MainCity);
}

// One row of the candidates rule: the fixed cells, the act and side, and the cells expected to
// become the main city and the turned city.
struct MainCityCase {
    const char* name;
    std::vector<GridDateBase::RigidGridDate> fixed;
    int act;
    bool back;
    int mainCity;
    int turnedIntoCity; // -1: none
};

// The third row shows that a main city fixed at 120 beats the lower candidate 30. The fourth lists
// 150 before 30 to show that the order of entry does not matter, and its end city at 90, second
// lowest, still turns into a plain city.
const MainCityCase kMainCities[] = {
    {"LowestCandidate", {{30, Build::None, 1}, {150, Build::None, 1}}, 1, false, 30, -1},
    {"HighestFromTheFarSide", {{30, Build::None, 1}, {150, Build::None, 1}}, 1, true, 150, -1},
    {"FixedMainCityKept",
     {{30, Build::None, 1}, {120, Build::MainCity, 1}, {150, Build::None, 1}},
     1,
     false,
     120,
     -1},
    {"LastActTurnsTheSecondIntoACity",
     {{150, Build::None, 1}, {30, Build::None, 1}, {90, Build::EndCity, 1}},
     3,
     false,
     30,
     90},
    {"LastActFromTheFarSide",
     {{30, Build::None, 1}, {90, Build::None, 1}, {150, Build::None, 1}},
     3,
     true,
     150,
     90},
};

class MainCityChoice : public Generation, public ::testing::WithParamInterface<MainCityCase> {};

TEST_P(MainCityChoice, FollowsTheCandidatesRule) {
    const MainCityCase& c = GetParam();
    // Sea everywhere: no random building gets in the way.
    Table().Map01 = Layout(Terrain::Sea, c.fixed);
    MapPreviewScene::PreviewRun run;
    run.region = 1;
    run.act = c.act;
    run.isBack = c.back;
    Campaign(run);
    // Overrides the seed from the run; the choice of the main city is expected to follow from the
    // layout, act and side.
    Generate(7);
    EXPECT_EQ(CellsWith(Build::MainCity), std::vector<int>{c.mainCity});
    EXPECT_EQ(At(c.mainCity).EventNumber, 1);
    EXPECT_EQ(At(c.mainCity).GridType, Terrain::City);
    if (c.turnedIntoCity >= 0) {
        EXPECT_EQ(At(c.turnedIntoCity).GridBuildType, Build::City);
        EXPECT_EQ(At(c.turnedIntoCity).EventNumber, 2);
    }
    // Candidates not chosen keep the building they were given and their event 1. In the first row
    // cell 150 stays unbuilt with event 1.
    for (const auto& r : c.fixed) {
        if (r.GridNumber != c.mainCity && r.GridNumber != c.turnedIntoCity) {
            EXPECT_EQ(At(r.GridNumber).GridBuildType, r.GridBuildType) << r.GridNumber;
            EXPECT_EQ(At(r.GridNumber).EventNumber, 1) << r.GridNumber;
        }
    }
    // The main city's record exists in the first act only; later acts carry it over.
    EXPECT_EQ(City(-1) != nullptr, c.act == 1);
}

INSTANTIATE_TEST_SUITE_P(Map, MainCityChoice, ::testing::ValuesIn(kMainCities), hxtest::CaseName{});

// Eight cities, two countries: three each, and the two left over go to the enemy, in the order the cells
// were made; a second generation counts from nothing again.
TEST_F(Generation, EachCountryOwnsAtMostThreeCitiesAndTheEnemyTheRest) {
    // Sea around the eight fixed cities keeps random ones out, so the count is exact: 3 + 3 owned,
    // 2 left over.
    std::vector<GridDateBase::RigidGridDate> fixed;
    for (int n : {0, 4, 8, 40, 44, 80, 84, 88}) {
        fixed.push_back({n, Build::City, 2});
    }
    Table().Map01 = Layout(Terrain::Sea, fixed);
    g->MapNumber = 1;
    // Replaces the campaign's countries, so just these two share the cities. The enemy is kept out
    // of the dictionary and can only receive what is left.
    g->CountryDic.clear();
    g->CountryDic.insert_or_assign(Country::MuYuan, 5);
    g->CountryDic.insert_or_assign(Country::LongYa, 5);
    g->EnemyCountry = Country::GaoTa;
    for (int round = 0; round < 2; ++round) {
        Generate(11 + round);
        std::map<Country, int> owned;
        std::vector<Country> inOrder;
        // Walks the cells in creation order, the order in which owners are handed out, so the
        // leftovers must be the entries at 6 and 7.
        for (const auto& cell : map->Grids) {
            if (cell->TheGrid.GridBuildType == Build::City) {
                inOrder.push_back(cell->countryType);
                ++owned[cell->countryType];
            }
        }
        ASSERT_EQ(inOrder.size(), 8u);
        EXPECT_EQ(owned[Country::MuYuan], 3);
        EXPECT_EQ(owned[Country::LongYa], 3);
        EXPECT_EQ(inOrder[6], Country::GaoTa);
        EXPECT_EQ(inOrder[7], Country::GaoTa);
        // This is the map's own CountryDic, not the one in Globle. It must be empty after a
        // generation so that the next round starts counting from nothing.
        EXPECT_TRUE(map->CountryDic.empty());
    }
}

TEST_F(Generation, FixedEventsBecomeCitiesAndIslands) {
    Table().Map01 = Layout(Terrain::Sea, {{50, Build::None, 2}, {60, Build::None, 86}, {70, Build::None, 73}},
                           {{50, Terrain::Forest}});
    g->MapNumber = 1;
    Generate(3);
    // Cell 50 is forest in the layout: the city made from event 2 also has to change the terrain
    // under it. The island at 60 keeps its sea.
    EXPECT_EQ(At(50).GridBuildType, Build::City);
    EXPECT_EQ(At(50).GridType, Terrain::City);
    EXPECT_EQ(At(60).GridBuildType, Build::Island);
    EXPECT_EQ(At(60).GridType, Terrain::Sea);
    EXPECT_EQ(At(70).GridBuildType, Build::None);
    EXPECT_EQ(At(70).EventNumber, 73);
    ASSERT_NE(City(60), nullptr);
    EXPECT_EQ(City(60)->Name.empty(), false);
    // Event 73 puts no building on the cell, and without a building there is no city record.
    EXPECT_EQ(City(70), nullptr);
}

TEST_F(Generation, LayoutCellsOffTheMapAreLeftOut) {
    // Valid numbers are 0 to 206. The entries lie far above, below zero and, with 207 in the
    // forest list, exactly one past the end; none may make the table grow.
    MapDate m = Layout(Terrain::Grass, {{300, Build::City, 2}, {-4, Build::Town, 3}});
    m.ForestList.push_back(207);
    Table().Map01 = m;
    g->MapNumber = 1;
    Generate(5);
    EXPECT_EQ(map->MapGrids.size(), 207u);
}

// Buildings on their cells with the owner's colour on their markers; the hero's country on the main city.
TEST_F(Generation, BuildingsStandOnTheirCellsInTheirOwnersColours) {
    Generate(99);
    ASSERT_FALSE(map->Builds.empty());
    for (const auto& building : map->Builds) {
        // Finds the cell from where the building stands in the world, so a misplaced building
        // shows up as a negative number or an unbuilt cell.
        const int n = HexGrid::Region().CellAt(building->transform().position().xy());
        ASSERT_GE(n, 0);
        EXPECT_NE(At(n).GridBuildType, Build::None);
        auto* colours = building->getComponent<CountryColorC>();
        ASSERT_NE(colours, nullptr);
        const Country owner = Cell(n)->countryType;
        // Holds no value for an owner without a colour, such as Empty; the markers must then be
        // switched off instead of tinted.
        const auto colour = CountryColorC::ColourOf(static_cast<int>(owner));
        for (const auto& spr : colours->SPRs) {
            EXPECT_EQ(spr->entity()->activeSelf(), colour.has_value());
            if (colour) {
                EXPECT_EQ(spr->color, *colour);
            }
        }
    }
}

TEST_F(Generation, TheTutorialMapIsMadeFromItsOwnLayoutWithoutRandomBuildings) {
    MapPreviewScene::PreviewRun run;
    run.tutorial = true;
    Campaign(run);
    // Generate() would build a region map, so the clearing is done here by hand before the
    // tutorial's own entry point.
    map->CityDates.clear();
    map->CreatTeachGrids();
    // Compares addresses: the map must use the shared tutorial grid itself.
    EXPECT_EQ(&map->Layout(), &HexGrid::Teach());
    ASSERT_EQ(map->Grids.size(), 59u);
    // The tutorial layout lives with the hero data, not in the region table the other tests write
    // to.
    const GridDateBase::MapDate& layout = g->HeroDateBase->TeachMapDate;
    std::set<int> fixed;
    for (const auto& r : layout.RigidGridDates) {
        fixed.insert(r.GridNumber);
        EXPECT_EQ(At(r.GridNumber).GridBuildType, r.GridBuildType);
    }
    for (const auto& cell : map->Grids) {
        if (!fixed.count(cell->Number)) {
            EXPECT_EQ(cell->TheGrid.GridBuildType, Build::None) << cell->Number;
            EXPECT_EQ(cell->TheGrid.EventNumber, 0) << cell->Number;
        }
    }
    ASSERT_EQ(CellsWith(Build::MainCity).size(), 1u);
    // As in act 1, the record is found under -1, and its GridNumber tells which cell the main city
    // stands on.
    const CityDate* main = City(-1);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GridNumber, CellsWith(Build::MainCity)[0]);
    // Every fixed cell of the tutorial has a record, the main city included, so nothing is
    // subtracted.
    EXPECT_EQ(map->CityDates.size(), fixed.size());
    // Cells the tutorial map does not have keep their empty records.
    EXPECT_EQ(At(5).GridType, Terrain::Sea);
}

} // namespace
