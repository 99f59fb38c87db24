// The map's rules without a scene: the encounter roll, the cells cleared when left, the event pool's
// filters, the enemy groups of sieges and field fights, and the route of the act change.

#include "game/map/MapRules.h"

#include "CaseName.h"
#include "TestEngine.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using MapRules::Encounter;
using Terrain = TableEnums::GridType;
using Country = TableEnums::CountryType;

// ---- The encounter roll ----

struct RollCase {
    const char* name;
    float v;
    // Handed to RollFor as its second and third arguments. The table runs through the six pairs
    // whose sum is at most two.
    int n, e;
    bool item45, card183;
    Encounter expected;
};

// Many values sit close beside a border. For the pair 1, 0 the result turns from Nothing to Event
// between 0.61 and 0.63, for 0, 1 between 0.41 and 0.43, and for 0, 2 between 0.69 and 0.71.
// Moving one of these borders by 0.02 makes a case fail.
const RollCase kRolls[] = {
    {"FreshSceneLowValueFights", 0.05f, 0, 0, false, false, Encounter::Fight},
    {"FreshSceneMiddleValueIsNothing", 0.3f, 0, 0, false, false, Encounter::Nothing},
    {"FreshSceneHighValueIsAnEvent", 0.6f, 0, 0, false, false, Encounter::Event},
    {"Item45TurnsTheLowValueToNothing", 0.05f, 0, 0, true, false, Encounter::Nothing},
    {"Card183TurnsTheMiddleValueToAnEvent", 0.5f, 0, 0, false, true, Encounter::Event},
    {"Card183AlsoTakesTheFightAway", 0.05f, 0, 0, false, true, Encounter::Nothing},
    {"OneEmptyLeftFightsBelowTwelve", 0.11f, 1, 0, false, false, Encounter::Fight},
    {"OneEmptyLeftNothingUpToSixtyTwo", 0.61f, 1, 0, false, false, Encounter::Nothing},
    {"OneEmptyLeftAnEventAbove", 0.63f, 1, 0, false, false, Encounter::Event},
    {"OneEventLeftNothingUpToFortyTwo", 0.41f, 0, 1, false, false, Encounter::Nothing},
    {"OneEventLeftAnEventAbove", 0.43f, 0, 1, false, false, Encounter::Event},
    {"TwoEmptyLeftFightsBelowTwenty", 0.19f, 2, 0, false, false, Encounter::Fight},
    {"TwoEmptyLeftAnEventAboveHalf", 0.51f, 2, 0, false, false, Encounter::Event},
    {"EmptyAndEventLeftNothingUpToSixty", 0.59f, 1, 1, false, false, Encounter::Nothing},
    {"TwoEventsLeftNothingUpToSeventy", 0.69f, 0, 2, false, false, Encounter::Nothing},
    {"TwoEventsLeftAnEventAboveSeventy", 0.71f, 0, 2, false, false, Encounter::Event},
};

class EncounterRoll : public ::testing::TestWithParam<RollCase> {};

// The value is passed in instead of being drawn inside the rule, so a case has one fixed outcome
// and needs no random generator.
TEST_P(EncounterRoll, SplitsTheValueIntoFightNothingOrEvent) {
    const RollCase& c = GetParam();
    EXPECT_EQ(MapRules::RollFor(c.v, c.n, c.e, c.item45, c.card183), c.expected);
}

// The last argument supplies the test names. gtest wants them unique within the suite and made of
// letters and digits, which a new row's name has to respect.
INSTANTIATE_TEST_SUITE_P(Map, EncounterRoll, ::testing::ValuesIn(kRolls), hxtest::CaseName{});

TEST(MapCellsLeft, CountEmptyCellsAndEventsButNotBuildingsVisitedOrTheIsland) {
    // 0 empty; -1 visited and 1..7 buildings count nowhere; 8 a fight, 73 the storm and 90 an event count
    // as events; 86 the island does not.
    const std::array<int, 2> counted = MapRules::CountLeft({0, -1, 1, 4, 7, 8, 73, 86, 90, 0});
    // Slot 0 holds the empty cells and slot 1 the events. Of the ten cells the two zeros give 2,
    // and 8, 73 and 90 give 3; the other five add to neither.
    EXPECT_EQ(counted[0], 2);
    EXPECT_EQ(counted[1], 3);
}

struct ClearCase {
    const char* name;
    int event;
    bool cleared;
};

// Counting and clearing are separate rules: 73 counts as an event in the test above, yet its cell
// is kept here. The neighbours 7 and 8 pin the border between the buildings and the events that
// are cleared, and -1 gives false because there is nothing left to clear.
const ClearCase kClears[] = {
    {"EmptyCell", 0, true},    {"AlreadyVisited", -1, false}, {"MainCity", 1, false},
    {"Gate", 5, false},        {"Harbour", 7, false},         {"FieldFight", 8, true},
    {"RandomEvent", 40, true}, {"Storm73", 73, false},        {"Island86", 86, false},
};

class CellLeft : public ::testing::TestWithParam<ClearCase> {};

TEST_P(CellLeft, BecomesVisitedUnlessABuildingOrAKeptEvent) {
    EXPECT_EQ(MapRules::ClearedWhenLeft(GetParam().event), GetParam().cleared);
}

INSTANTIATE_TEST_SUITE_P(Map, CellLeft, ::testing::ValuesIn(kClears), hxtest::CaseName{});

// ---- The event pool ----

EventsDateBase::EventsDate Row(int number, bool sea = false, bool once = false, bool oneAct = false) {
    // With the defaults, Row(9) is a land event without a limit on its use. The flags are given by
    // position: at sea, once per run, once per act.
    EventsDateBase::EventsDate r;
    r.EventNumber = number;
    r.IsOnSea = sea;
    r.IsOnec = once;
    r.IsOneAct = oneAct;
    return r;
}

TEST(MapEventPool, KeepsTheSideOfTheSeaAndLeavesOutUsedOnceEvents) {
    // On land 11 drops out as a sea event, and 12 and 14 because they are limited and already
    // used. 16 is limited too but not used yet, so it stays beside 9. The comparison also fixes
    // the order, which is that of the table.
    const std::vector<EventsDateBase::EventsDate> rows = {Row(9), Row(11, true), Row(12, false, true),
                                                          Row(14, false, false, true), Row(16, false, true)};
    const std::vector<int> used = {12, 14};
    MapRules::PoolRun run;
    run.terrain = Terrain::Grass;
    // The run keeps a pointer to the list, so the list has to live as long as the run is in use.
    run.usedEvents = &used;
    EXPECT_EQ(MapRules::EventPool(rows, run), (std::vector<int>{9, 16}));
    // Only the side of the sea changes here, so the land events 9 and 16 have to go and 11 has to
    // come in.
    run.atSea = true;
    EXPECT_EQ(MapRules::EventPool(rows, run), (std::vector<int>{11}));
}

TEST(MapEventPool, TakesOutTheEventsOfOtherActsTerrainsRelationsAndAlwaysTheFixedOnes) {
    std::vector<EventsDateBase::EventsDate> rows;
    for (int n : {2, 10, 13, 18, 21, 35, 36, 50, 53, 55, 64, 73, 75, 90}) {
        rows.push_back(Row(n));
    }
    hx::OrderedMap<Country, int> relations;
    relations[Country::GaoTa] = 5; // 55 needs 2..6 with GaoTa: kept; 64 needs 7..9: gone
    MapRules::PoolRun run;
    run.act = 1;
    run.terrain = Terrain::Forest;
    run.food = 20;
    run.deckSize = 1;
    run.relations = &relations;
    const std::vector<int> pool = MapRules::EventPool(rows, run);
    // Act 1 takes out 21 and 90; the forest keeps 13 and 53 and loses the dust's 50; more than 15 food
    // takes out 36, a deck of one card 10; 2, 18 and 73 never come.
    EXPECT_EQ(pool, (std::vector<int>{13, 35, 53, 55, 75}));

    // The second run turns the conditions round. Act 3 lets 21 and 90 in, the dust brings 50 and
    // drops 13 and 53, and 15 food is no longer more than 15, so 36 comes. Two cards allow 10,
    // relation 8 swaps 55 for 64, and 35 drops out. 75 is in both pools.
    run.act = 3;
    run.terrain = Terrain::Dust;
    run.food = 15;
    run.deckSize = 2;
    // The run points at this dictionary, so the next call sees the new relation without the
    // pointer being set again.
    relations[Country::GaoTa] = 8;
    const std::vector<int> late = MapRules::EventPool(rows, run);
    EXPECT_EQ(late, (std::vector<int>{10, 21, 36, 50, 64, 75, 90}));
}

// ---- Sieges ----

CustomArrays Group(int n) {
    // A group of one number serves as a label: the tests read it back to tell which list a group
    // was taken from.
    CustomArrays g(1);
    g[0] = n;
    return g;
}

std::vector<CustomArrays> Groups(int first, int count) {
    std::vector<CustomArrays> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Group(first + i));
    }
    return out;
}

// ActI 1..3, ActII 11..14, ActIII 21..25.
EventsDateBase::CityEnemysDate SiegeRow() {
    // The three lists differ in length and share no number, so a result tells both its list and
    // its place in it: 14 can only be the last group of ActII, and 21 or more means ActIII.
    EventsDateBase::CityEnemysDate row;
    row.CountryType = Country::GaoTa;
    row.ActI = Groups(1, 3);
    row.ActII = Groups(11, 4);
    row.ActIII = Groups(21, 5);
    return row;
}

struct SiegeCase {
    const char* name;
    MapRules::Campaign campaign;
    bool endCity;
    std::vector<int> fixed; // the groups taken as they stand, in order
    int drawn;              // then this many groups of ActIII, each once
};

// The braces fill Campaign in the order of its fields: act, two-act mode, stage, tutorial done. A
// field moved or inserted there would change what these values mean. The stage is left at 0 in
// three-act mode.
MapRules::Campaign Three(int act) {
    return {act, false, 0, true};
}
MapRules::Campaign Two(int act, int stage) {
    return {act, true, stage, true};
}
// The campaign comes in by value, so just this copy loses its finished tutorial and the other
// settings stay those of the normal case.
MapRules::Campaign Tutorial(MapRules::Campaign c) {
    c.tutorialDone = false;
    return c;
}

// For the third city of three acts, the result is 14 followed by two different groups from 21 to
// 25, three in all. The tutorial rows draw nothing and give their act's list short of its last two
// groups: 1 to 3 becomes 1, 11 to 14 becomes 11 and 12, 21 to 25 becomes 21 to 23.
const SiegeCase kSieges[] = {
    {"ThreeActsFirstCity", Three(1), false, {1, 2}, 0},
    {"ThreeActsSecondCity", Three(2), false, {11, 12, 13}, 0},
    {"ThreeActsThirdCityLastOfActTwoThenTwoDrawn", Three(3), false, {14}, 2},
    {"ThreeActsFirstEndCityAllOfActOne", Three(1), true, {1, 2, 3}, 0},
    {"ThreeActsSecondEndCityAllOfActTwo", Three(2), true, {11, 12, 13, 14}, 0},
    {"ThreeActsThirdEndCityLastOfActTwoThenThreeDrawn", Three(3), true, {14}, 3},
    {"TwoActsFirstCity", Two(1, 1), false, {1, 2}, 0},
    {"TwoActsLastStageCity", Two(2, 4), false, {14}, 2},
    {"TwoActsEarlierStageCityTwoOfActTwoThenOneDrawn", Two(2, 3), false, {13, 14}, 1},
    {"TwoActsFirstEndCity", Two(1, 0), true, {1, 2, 3}, 0},
    {"TwoActsLastStageEndCity", Two(2, 4), true, {14}, 3},
    {"TwoActsEarlierStageEndCity", Two(2, 2), true, {13, 14}, 2},
    {"TutorialEndCityFirstActLessItsLastTwo", Tutorial(Three(1)), true, {1}, 0},
    {"TutorialEndCityThirdActFromActThree", Tutorial(Three(3)), true, {21, 22, 23}, 0},
    {"TutorialEndCityTwoActsLastStage", Tutorial(Two(2, 4)), true, {21, 22, 23}, 0},
    {"TutorialEndCityTwoActsEarlierStage", Tutorial(Two(2, 3)), true, {11, 12}, 0},
};

class SiegeGroups : public ::testing::TestWithParam<SiegeCase> {
protected:
    hxtest::TestEngine t; // a fresh generator for the draws
};

TEST_P(SiegeGroups, TakeTheActsListThenDrawTheRestOnce) {
    const SiegeCase& c = GetParam();
    // The fixed groups must come out the same for the three seeds, while the drawn ones may
    // differ. Seeding inside the loop lets a failure be repeated from the seed alone.
    for (int seed : {1, 7, 12345}) {
        hx::Random::initState(seed);
        const std::vector<CustomArrays> groups = MapRules::SiegeList(SiegeRow(), c.endCity, c.campaign);
        // A wrong count stops the test here, since the loop below tells fixed groups from drawn
        // ones by position.
        ASSERT_EQ(groups.size(), c.fixed.size() + static_cast<std::size_t>(c.drawn)) << "seed " << seed;
        // Starts empty for each seed: a group may come up again under another seed, but not twice
        // in one siege.
        std::set<int> drawn;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            ASSERT_EQ(groups[i].Array.size(), 1u);
            if (i < c.fixed.size()) {
                EXPECT_EQ(groups[i][0], c.fixed[i]) << "group " << i;
            } else {
                EXPECT_GE(groups[i][0], 21) << "a drawn group comes from ActIII";
                EXPECT_LE(groups[i][0], 25);
                // insert reports false when the number is already in the set, so a second 23
                // within one list fails here.
                EXPECT_TRUE(drawn.insert(groups[i][0]).second) << "group " << groups[i][0] << " drawn twice";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Map, SiegeGroups, ::testing::ValuesIn(kSieges), hxtest::CaseName{});

// The third end city of three acts normally adds three draws to group 14. With ActIII cut down to
// one group, the list has to end after 14 and 21, without repeating 21 to fill up.
TEST(MapSiege, ASiegeAskingForMoreThanActThreeHoldsTakesItAllOnce) {
    hxtest::TestEngine t;
    EventsDateBase::CityEnemysDate row = SiegeRow();
    row.ActIII = Groups(21, 1);
    const std::vector<CustomArrays> groups = MapRules::SiegeList(row, true, Three(3));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0][0], 14);
    EXPECT_EQ(groups[1][0], 21);
}

// ---- Field fights ----

enum List { Iron, IronMore, IronPlus, Silver, SilverMore, SilverPlus, Glod, Legend };

// Row r's list l holds the single group r * 10 + l.
std::vector<EventsDateBase::FieldEnemy> FieldRows() {
    // Seven rows are needed because the cases below read rows 0 to 6.
    std::vector<EventsDateBase::FieldEnemy> rows(7);
    for (int r = 0; r < 7; ++r) {
        auto& row = rows[static_cast<std::size_t>(r)];
        // This order must stay that of the enum List, since the index l stands for its
        // enumerators. Glod is 6, so row 5 holds 56 there. With fewer than ten lists, no two of
        // the labels r * 10 + l are equal.
        std::vector<CustomArrays>* lists[] = {&row.Iron,       &row.IronMore,   &row.IronPlus, &row.Silver,
                                              &row.SilverMore, &row.SilverPlus, &row.Glod,     &row.Legend};
        for (int l = 0; l < 8; ++l) {
            *lists[l] = {Group(r * 10 + l)};
        }
    }
    return rows;
}

struct FieldCase {
    const char* name;
    MapRules::FieldRun run;
    int row;
    List list;
};

MapRules::FieldRun Field(MapRules::Campaign c, Terrain terrain, int fights, int level, bool firstJob) {
    return {c, terrain, fights, level, firstJob};
}

// The terrain picks the row: Forest 0, Earth 1, Dust 2, Grass 3, Snowland 4, Swamp 5, Sea 6. The
// Glod cases on land are the exception and read row 5 even from Forest or Dust. Fight counts stand
// on both sides of a border: 4 and 5 in the first act, 5 and 6 in the second.
const FieldCase kFields[] = {
    {"FirstActEarlyWithAJobAtLevelTwo", Field(Three(1), Terrain::Forest, 4, 2, true), 0, IronPlus},
    {"FirstActEarlyWithAJob", Field(Three(1), Terrain::Earth, 4, 1, true), 1, Iron},
    {"FirstActEarlyWithoutAJob", Field(Three(1), Terrain::Dust, 2, 3, false), 2, IronMore},
    {"FirstActAfterFourFights", Field(Three(1), Terrain::Grass, 5, 2, true), 3, IronMore},
    {"SecondActLevelThree", Field(Three(2), Terrain::Snowland, 9, 3, false), 4, SilverPlus},
    {"SecondActEarly", Field(Three(2), Terrain::Swamp, 5, 1, false), 5, Silver},
    {"SecondActAfterFiveFights", Field(Three(2), Terrain::Sea, 6, 1, false), 6, SilverMore},
    {"ThirdActLevelThreeOnLandReadsTheLandRow", Field(Three(3), Terrain::Forest, 0, 3, false), 5, Glod},
    {"ThirdActSixFightsAtSea", Field(Three(3), Terrain::Sea, 6, 1, false), 6, Glod},
    {"ThirdActOtherwiseTheTerrainsSilverPlus", Field(Three(3), Terrain::Forest, 2, 1, false), 0, SilverPlus},
    {"TwoActsFirstActStageOne", Field(Two(1, 1), Terrain::Earth, 0, 1, false), 1, IronPlus},
    {"TwoActsFirstActStageTwo", Field(Two(1, 2), Terrain::Earth, 0, 1, false), 1, Silver},
    {"TwoActsFirstActStageZero", Field(Two(1, 0), Terrain::Earth, 0, 1, false), 1, Iron},
    {"TwoActsLastStageOnLandReadsTheLandRow", Field(Two(2, 4), Terrain::Dust, 0, 1, false), 5, Glod},
    {"TwoActsSecondActStageThree", Field(Two(2, 3), Terrain::Dust, 0, 1, false), 2, SilverPlus},
    {"TwoActsSecondActStageTwo", Field(Two(2, 2), Terrain::Snowland, 0, 1, false), 4, Silver},
};

class FieldFight : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldFight, ReadsTheListOfTheActAndTheRowOfTheTerrain) {
    const FieldCase& c = GetParam();
    const std::vector<EventsDateBase::FieldEnemy> rows = FieldRows();
    // The list comes back as a pointer, null when the table has no such row, so it is checked
    // before anything is read through it.
    const std::vector<CustomArrays>* list = MapRules::FieldList(rows, c.run);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    // Row and list are checked in one number. Level three in the third act on Forest has to give
    // 56, while the forest's own row would give 6.
    EXPECT_EQ((*list)[0][0], c.row * 10 + c.list);
}

INSTANTIATE_TEST_SUITE_P(Map, FieldFight, ::testing::ValuesIn(kFields), hxtest::CaseName{});

TEST(MapFieldFight, AShortTableGivesNoListInsteadOfReadingPastIt) {
    std::vector<EventsDateBase::FieldEnemy> rows = FieldRows();
    // Rows 0 to 4 remain. Sea asks for row 6 and gets null, while Snowland asks for row 4, the
    // last one left, and still gets its list.
    rows.resize(5);
    EXPECT_EQ(MapRules::FieldList(rows, Field(Three(1), Terrain::Sea, 0, 1, true)), nullptr);
    EXPECT_NE(MapRules::FieldList(rows, Field(Three(1), Terrain::Snowland, 0, 1, true)), nullptr);
}

// ---- The act change's route ----

TEST(MapActRoute, EveryChangeSlidesToTheNeighbourRegionItNames) {
    // Regions 1..9 row by row; the slide moves the view the way the next region lies.
    auto rowOf = [](int r) { return (r - 1) / 3; };
    // Together with rowOf this turns a region into a place on a three by three board: region 6
    // lies in row 1, column 2, both counted from 0.
    auto colOf = [](int r) { return (r - 1) % 3; };
    // Region 5, the centre, is in neither set and is left out of the loop below, because no route
    // leads on from it.
    const std::set<int> edges = {2, 4, 6, 8};
    const std::set<int> corners = {1, 3, 7, 9};
    for (int region : {1, 2, 3, 4, 6, 7, 8, 9}) {
        std::set<int> reached;
        for (bool goBig : {false, true}) {
            const auto next = MapRules::NextRegionOf(region, goBig);
            ASSERT_TRUE(next.has_value()) << region;
            const int dr = rowOf(next->region) - rowOf(region);
            const int dc = colOf(next->region) - colOf(region);
            // A sum of one means the regions share a side. It rules out diagonals and also
            // neighbours by number alone: 3 to 4 is one row down and two columns back, which makes
            // 3.
            EXPECT_EQ(std::abs(dr) + std::abs(dc), 1) << region << " -> " << next->region;
            // The expected way follows from the move itself: 1 to the next column, 2 to the one
            // before, 3 to the next row and 4 to the one before. From 4 to 1 the row goes down by
            // one, so the way is 4.
            const int way = dc == 1 ? 1 : dc == -1 ? 2 : dr == 1 ? 3 : 4;
            EXPECT_EQ(next->way, way) << region << " -> " << next->region;
            // An edge region leads to a corner (act 2), a corner back to an edge (act 3).
            EXPECT_EQ(edges.count(region) ? corners.count(next->region) : edges.count(next->region), 1u);
            reached.insert(next->region);
        }
        // The two values of goBig must not meet in the same region. Corner 1, for example, has to
        // lead to 2 with one and to 4 with the other.
        EXPECT_EQ(reached.size(), 2u) << "the two sides of region " << region << " lead apart";
    }
    // The centre has no next region, and neither has a number outside 1 to 9. Both come back as an
    // empty optional, whichever side is asked for.
    EXPECT_FALSE(MapRules::NextRegionOf(5, true).has_value());
    EXPECT_FALSE(MapRules::NextRegionOf(0, false).has_value());
}

// Pins down which side is which: the test above would also pass with the two swapped, since region
// 4 borders on the corners 1 and 7.
TEST(MapActRoute, FromRegionFourBelowTheMainCityGoesUpToOneComingBack) {
    const auto next = MapRules::NextRegionOf(4, false);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->region, 1);
    EXPECT_EQ(next->way, 4);
    EXPECT_TRUE(next->isBack);
}

TEST(MapActRoute, TheNextActReleasesOncePerActEventsButNotSeventyFiveOrOncePerRun) {
    const std::vector<EventsDateBase::EventsDate> rows = {Row(20, false, false, true),
                                                          Row(75, false, false, true), Row(30, false, true),
                                                          Row(31, false, true, true)};
    // The first 20 is released and the later one stays. 75 stays although its row is marked once
    // per act, and 30 stays because it is limited per run alone. 31 carries both marks and is
    // released, so the mark for the act decides.
    std::vector<int> used = {20, 75, 30, 31, 20};
    MapRules::ReleaseActEvents(used, rows);
    // Each release takes out one entry: a number used twice stays once.
    EXPECT_EQ(used, (std::vector<int>{75, 30, 20}));
}

} // namespace
