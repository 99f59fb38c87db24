// City records: what each building and owner starts with, names, lookup and write-back, the market ranks
// and the monthly refresh.

#include "CaseName.h"
#include "MapFixture.h"

#include <set>

namespace {

using Country = TableEnums::CountryType;
using Build = TableEnums::GridBuildType;

// Builds the ten service flags from the indices that are on: Functions({1, 7}) gives ones at 1 and
// 7 and zeros elsewhere. Indices must lie between 0 and 9, as nothing checks them.
std::vector<int> Functions(std::initializer_list<int> on) {
    std::vector<int> f(10, 0);
    for (int i : on) {
        f[static_cast<std::size_t>(i)] = 1;
    }
    return f;
}

// The region the base fixture built is emptied first, so positions such as CityDates[0] and back()
// refer to records the test itself made.
class CityRecords : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        map->CityDates.clear();
    }

    // The record InsCityDate makes for that building, with the owner it draws forced to `owner`.
    CityDate Make(Build building, Country owner, int cell = 40) {
        // An ordinary city draws its owner from CountryDic. With one entry left the draw can have
        // only one result, and with none the city belongs to nobody. End cities and gates take
        // their owner from EnemyCountry instead, which is why the returned owner is checked for
        // ordinary cities only.
        map->CountryDic.clear();
        if (owner != Country::Empty) {
            map->CountryDic.insert_or_assign(owner, 0);
        }
        const Country got = map->InsCityDate(cell, building);
        if (building == Build::City) {
            EXPECT_EQ(got, owner);
        }
        // New records are appended, so the last one is the one just made. It is returned as a
        // copy: a test that changes it has to write it back to take effect.
        return map->CityDates.back();
    }
};

TEST_F(CityRecords, TheMainCityRecord) {
    g->NowHero.CountryType = Country::ShengJiao;
    EXPECT_EQ(map->InsMainCityDate(77), Country::ShengJiao);
    ASSERT_EQ(map->CityDates.size(), 1u);
    // The whole record is compared at once, so each field not set here is also expected to keep
    // its default. A new field that InsMainCityDate fills has to be added to this list.
    CityDate expected;
    // The main city is numbered -1 whatever its cell, whereas other buildings use their cell as
    // the city number.
    expected.CityNumber = -1;
    expected.GridNumber = 77;
    expected.Name = "主城";
    expected.OverCountryType = expected.TrueCountryType = Country::ShengJiao;
    expected.GridBuildType = Build::MainCity;
    expected.functions = Functions({1, 2, 5});
    expected.FoodForYear = 50;
    // Stocks start at half the yearly figure: 50 / 2 = 25 food and 1500 / 2 = 750 money.
    expected.NowFood = 25;
    expected.MoneyForYear = 1500;
    expected.NowMoney = 750;
    expected.FoodCost = 50;
    // The list has four entries although only two slots are open; the number, not the list's
    // length, says how many cards may be stationed.
    expected.AmyBaseNumber = 2;
    expected.AmyBase.assign(4, g->CardDateBase->CardDate[0]);
    expected.UpdateTimes = 1;
    expected.HealthTrain = {0, 2};
    expected.SheildTrain = {0, 2};
    expected.AttackTrain = {2, 2};
    expected.MagicTrain = {2, 2};
    EXPECT_EQ(map->CityDates[0], expected);
}

struct BuildingCase {
    const char* name;
    Build building;
    std::vector<int> functions;
    int food, money, amyBase, itemRank, amyRank;
    std::vector<int> health, sheild, attack, magic;
    const char* fixedName; // "" when drawn from a name list
};

// Buildings whose starting values do not depend on an owner. Ordinary cities and end cities are
// left to the owner table, and the main city has its own test. Both ports share one set of values,
// as do both gates.
const BuildingCase kBuildings[] = {
    {"Town", Build::Town, Functions({2, 4}), 40, 800, 1, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, ""},
    {"WestPort",
     Build::PoolW,
     Functions({0, 2, 4, 5}),
     40,
     1200,
     0,
     0,
     0,
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0},
     ""},
    {"EastPort",
     Build::PoolE,
     Functions({0, 2, 4, 5}),
     40,
     1200,
     0,
     0,
     0,
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0},
     ""},
    {"WestGate", Build::GateW, Functions({}), 60, 600, 3, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, "要塞"},
    {"EastGate", Build::GateE, Functions({}), 60, 600, 3, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, "要塞"},
    {"WarCollege",
     Build::WarCollege,
     Functions({3, 5, 6}),
     60,
     600,
     0,
     0,
     1,
     {0, 0},
     {5, 5},
     {4, 3},
     {0, 0},
     "战争学院"},
    {"MagicCollege",
     Build::MagicCollege,
     Functions({3, 5, 6}),
     60,
     600,
     0,
     0,
     1,
     {5, 5},
     {0, 0},
     {0, 0},
     {4, 3},
     "魔法学院"},
    {"Island", Build::Island, Functions({1, 7}), 40, 600, 1, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, ""},
};

class BuildingRecords : public CityRecords, public ::testing::WithParamInterface<BuildingCase> {};

TEST_P(BuildingRecords, StartWithTheirBuildingsValues) {
    const BuildingCase& c = GetParam();
    // The enemy is set so that gates can be told from the rest: a gate starts in the enemy's
    // hands, while the other buildings in the table start without an owner.
    g->EnemyCountry = Country::LongYa;
    const CityDate city = Make(c.building, Country::Empty, 58);
    EXPECT_EQ(city.CityNumber, 58);
    EXPECT_EQ(city.GridNumber, 58);
    const bool gate = c.building == Build::GateW || c.building == Build::GateE;
    EXPECT_EQ(city.OverCountryType, gate ? Country::LongYa : Country::Empty);
    EXPECT_EQ(city.TrueCountryType, city.OverCountryType);
    EXPECT_EQ(city.GridBuildType, c.building);
    EXPECT_EQ(city.functions, c.functions);
    EXPECT_EQ(city.FoodForYear, c.food);
    // Half the yearly amount, so a town with 40 food and 800 money starts with 20 and 400.
    EXPECT_EQ(city.NowFood, c.food / 2);
    EXPECT_EQ(city.MoneyForYear, c.money);
    EXPECT_EQ(city.NowMoney, c.money / 2);
    EXPECT_EQ(city.FoodCost, 50);
    EXPECT_EQ(city.AmyBaseNumber, c.amyBase);
    // The list has three entries even where AmyBaseNumber is 0, as in ports and colleges.
    EXPECT_EQ(city.AmyBase.size(), 3u);
    EXPECT_EQ(city.UpdateTimes, 1);
    EXPECT_EQ(city.MarketItemRank, c.itemRank);
    EXPECT_EQ(city.MarketAmyRank, c.amyRank);
    EXPECT_EQ(city.HealthTrain, c.health);
    EXPECT_EQ(city.SheildTrain, c.sheild);
    EXPECT_EQ(city.AttackTrain, c.attack);
    EXPECT_EQ(city.MagicTrain, c.magic);
    EXPECT_TRUE(city.MarketItems.empty() && city.MarketAmy.empty() && city.MassageNumber.empty());
    EXPECT_EQ(city.PosNumber, 0);
    EXPECT_FALSE(city.IsUsed);
    if (*c.fixedName) {
        EXPECT_EQ(city.Name, c.fixedName);
    } else {
        EXPECT_FALSE(city.Name.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Map, BuildingRecords, ::testing::ValuesIn(kBuildings), hxtest::CaseName{});

// What a city gets from its owner. `setB` adds service 6 to the usual 2, 3, 4 and 5; `moneyLater`
// is the yearly money from the first refresh on; `rank` is the starting rank of both markets.
struct OwnerCase {
    const char* name;
    Country owner;
    bool setB;
    int food, money, moneyLater, foodCost, rank;
    std::vector<int> health, sheild, attack, magic;
};

// WanLin is the one row whose two money values differ: its city starts with 2000 a year and 1000
// in stock, and after a refresh has 1500 and 750.
const OwnerCase kOwners[] = {
    {"GaoTa", Country::GaoTa, true, 60, 2000, 2000, 50, 0, {5, 0}, {0, 0}, {2, 1}, {3, 2}},
    {"MuYuan", Country::MuYuan, false, 40, 1200, 1200, 45, 0, {10, 5}, {5, 0}, {3, 1}, {3, 1}},
    {"QiQiu", Country::QiQiu, false, 60, 1500, 1500, 50, 0, {10, 5}, {5, 5}, {3, 2}, {1, 0}},
    {"YiNa", Country::YiNa, false, 90, 3000, 3000, 45, 1, {5, 0}, {0, 0}, {2, 1}, {2, 1}},
    {"WanLin", Country::WanLin, false, 120, 2000, 1500, 50, 0, {15, 5}, {0, 0}, {2, 1}, {2, 1}},
    {"ShengJiao", Country::ShengJiao, false, 60, 2000, 2000, 50, 0, {5, 0}, {0, 0}, {2, 1}, {2, 1}},
    {"LongYa", Country::LongYa, true, 60, 2000, 2000, 50, 0, {5, 10}, {0, 5}, {2, 3}, {2, 3}},
    {"HaiDao", Country::HaiDao, false, 60, 1500, 1500, 50, 0, {0, 0}, {0, 0}, {2, 1}, {2, 1}},
};

class OwnerRecords : public CityRecords, public ::testing::WithParamInterface<OwnerCase> {
protected:
    // The money is passed in apart from the row, because the same check serves both creation and
    // the refresh, which may use different amounts.
    void Check(const CityDate& city, const OwnerCase& c, int money) {
        EXPECT_EQ(city.functions, c.setB ? Functions({2, 3, 4, 5, 6}) : Functions({2, 3, 4, 5}));
        EXPECT_EQ(city.FoodForYear, c.food);
        EXPECT_EQ(city.NowFood, c.food / 2);
        EXPECT_EQ(city.MoneyForYear, money);
        EXPECT_EQ(city.NowMoney, money / 2);
        EXPECT_EQ(city.FoodCost, c.foodCost);
        EXPECT_EQ(city.MarketItemRank, c.rank);
        EXPECT_EQ(city.MarketAmyRank, c.rank);
        EXPECT_EQ(city.AmyBaseNumber, 2);
        EXPECT_EQ(city.HealthTrain, c.health);
        EXPECT_EQ(city.SheildTrain, c.sheild);
        EXPECT_EQ(city.AttackTrain, c.attack);
        EXPECT_EQ(city.MagicTrain, c.magic);
    }
};

// Cities by their owner, at creation and from the first refresh on (WanLin pays less then).
TEST_P(OwnerRecords, CitiesStartWithTheirOwnersValuesAndTheRefreshRestoresThem) {
    const OwnerCase& c = GetParam();
    // The hero must not own the city under test. A city in the hero's hands is refreshed by
    // another rule, with only services 1 and 7, so the QiQiu row makes the hero a GaoTa one.
    g->NowHero.CountryType = Country::QiQiu == c.owner ? Country::GaoTa : Country::QiQiu;
    const CityDate city = Make(Build::City, c.owner);
    Check(city, c, c.money);
    CityDate spent = city;
    // Each value differs from what the table expects, so the second check passes only if the
    // refresh really rebuilt stock, services and garrison slots.
    spent.NowFood = 1;
    spent.NowMoney = 2;
    spent.functions = Functions({9});
    spent.AmyBaseNumber = 0;
    map->CityDates.back() = spent;
    map->CityDateRefresh();
    Check(map->CityDates.back(), c, c.moneyLater);
}

// The end city takes the same values by its owner (the enemy) at creation.
TEST_P(OwnerRecords, EndCitiesStartWithTheirOwnersValues) {
    const OwnerCase& c = GetParam();
    // Make is given no owner and leaves the draw pool empty, so the values can come only from
    // EnemyCountry. The creation amount applies, which for WanLin is 2000.
    g->EnemyCountry = c.owner;
    Check(Make(Build::EndCity, Country::Empty), c, c.money);
}

INSTANTIATE_TEST_SUITE_P(Map, OwnerRecords, ::testing::ValuesIn(kOwners), hxtest::CaseName{});

struct NameCase {
    const char* name;
    Build building;
    Country owner;
    const char* list; // the name list drawn from, or the fixed name
    bool fixed;
};

// Three rows show that the building can outweigh the owner: an end city draws from ShenPu though
// GaoTa owns it, a GaoTa gate has a fixed name, and GetCityName gives the main city the general
// castle name, while InsMainCityDate stores a name of its own.
const NameCase kNames[] = {
    {"GaoTaCity", Build::City, Country::GaoTa, "GaoTa", false},
    {"ShenYunCity", Build::City, Country::ShenYun, "ShenYun", false},
    {"ShenCity", Build::City, Country::Shen, "ShenPu", false},
    {"GaiTeCity", Build::City, Country::GaiTe, "城堡", true},
    {"EmptyCity", Build::City, Country::Empty, "城堡", true},
    {"EndCity", Build::EndCity, Country::GaoTa, "ShenPu", false},
    {"Town", Build::Town, Country::Empty, "Town", false},
    {"Port", Build::PoolE, Country::Empty, "Pool", false},
    {"Island", Build::Island, Country::Empty, "Island", false},
    {"Gate", Build::GateW, Country::GaoTa, "要塞", true},
    {"WarCollege", Build::WarCollege, Country::Empty, "战争学院", true},
    {"MagicCollege", Build::MagicCollege, Country::Empty, "魔法学院", true},
    {"MainCity", Build::MainCity, Country::QiQiu, "城堡", true},
};

class CityNames : public CityRecords, public ::testing::WithParamInterface<NameCase> {};

TEST_P(CityNames, ComeFromTheListOfTheirKind) {
    const NameCase& c = GetParam();
    const std::string name = map->GetCityName(c.building, c.owner);
    if (c.fixed) {
        EXPECT_EQ(name, c.list);
        return;
    }
    // The tag is compared as a std::string, since comparing two char pointers would test
    // addresses. Any tag not named here falls through to Island, so a new list needs its own
    // branch.
    const std::vector<std::string>& source = c.list == std::string("GaoTa")     ? Table().GaoTa
                                             : c.list == std::string("ShenYun") ? Table().ShenYun
                                             : c.list == std::string("ShenPu")  ? Table().ShenPu
                                             : c.list == std::string("Town")    ? Table().Town
                                             : c.list == std::string("Pool")    ? Table().Pool
                                                                                : Table().Island;
    // The name is searched for in the full table and not in the map's working list, because a
    // drawn name has already been taken out of the latter.
    EXPECT_NE(std::find(source.begin(), source.end(), name), source.end()) << name;
}

INSTANTIATE_TEST_SUITE_P(Map, CityNames, ::testing::ValuesIn(kNames), hxtest::CaseName{});

TEST_F(CityRecords, NamesAreDrawnOutOfTheirListAndTheLastOneIsDroppedAtTheRefill) {
    Table().Town = {"甲", "乙", "丙"};
    // Two lists are involved: the table keeps every name, while the map's copy shrinks with each
    // draw. Both are set so the counts start from three.
    map->Town = Table().Town;
    std::set<std::string> drawn;
    drawn.insert(map->GetCityName(Build::Town, Country::Empty));
    drawn.insert(map->GetCityName(Build::Town, Country::Empty));
    EXPECT_EQ(drawn.size(), 2u);
    ASSERT_EQ(map->Town.size(), 1u);
    // With one name left the list is refilled whole first: the next name comes from all three.
    map->GetCityName(Build::Town, Country::Empty);
    // One name was left, so the list is first reset to the table's three names and then one is
    // drawn, leaving 2. The leftover is not added on top, which would have made it 3.
    EXPECT_EQ(map->Town.size(), 2u);
    map->Town = {"乙"};
    // The scripted draw picks index 2. From the single name left that index would not exist; after
    // the refill to three names it is the last one, and the first two remain.
    hx::Random::script({2});
    EXPECT_EQ(map->GetCityName(Build::Town, Country::Empty), "丙");
    EXPECT_EQ(map->Town, (std::vector<std::string>{"甲", "乙"}));
    // With table and working list both empty there is nothing to refill from or draw, and the call
    // must still return.
    Table().Town.clear();
    map->Town.clear();
    EXPECT_EQ(map->GetCityName(Build::Town, Country::Empty), "");
}

TEST_F(CityRecords, LookupByCityNumberThenByCellAndWriteBackAtTheEnd) {
    map->InsMainCityDate(90);
    map->InsCityDate(12, Build::Town);
    map->InsCityDate(33, Build::WarCollege);
    EXPECT_EQ(map->GetCityPosNumberWithCityNumber(-1), 0);
    // No record is numbered 90, so the lookup falls back to the cell and finds the main city at
    // position 0. Number 34 matches neither a number nor a cell and gives -1.
    EXPECT_EQ(map->GetCityPosNumberWithCityNumber(90), 0); // the main city by its cell
    EXPECT_EQ(map->GetCityPosNumberWithCityNumber(33), 2);
    EXPECT_EQ(map->GetCityPosNumberWithCityNumber(34), -1);

    CityDate town = map->CityDates[1];
    town.NowFood = 3;
    // The old record is removed and the new one appended, so the war college slides from position
    // 2 to 1. Positions and references taken before a write-back can no longer be relied on.
    map->ChangeCityDate(12, town);
    ASSERT_EQ(map->CityDates.size(), 3u);
    EXPECT_EQ(map->CityDates.back(), town);
    EXPECT_EQ(map->CityDates[1].GridNumber, 33);
    // A record that does not exist is not made by writing it back.
    CityDate stray = town;
    // Both numbers are changed because the lookup tries the cell as well; leaving GridNumber at 12
    // could still match the town.
    stray.CityNumber = stray.GridNumber = 150;
    map->ChangeCityDate(150, stray);
    EXPECT_EQ(map->CityDates.size(), 3u);
}

// One situation and the two ranks it should give. The base ranks are those stored in the record;
// `item` and `amy` are the expected results. The members with defaults are the modifiers, which
// the table still spells out, since the expected ranks come after them.
struct RankCase {
    const char* name;
    Build building;
    Country owner;
    int baseItem, baseAmy;
    int act;
    std::optional<int> relation; // of the owner; none: not one of the run's countries
    int heroLevel = 1;
    bool teach = false;
    int gaite = 0;
    std::vector<int> statuses = {};
    std::vector<int> passives = {};
    int item, amy;
};

// Each act after the first adds 1 to both ranks. A relation of 6 adds 1 to the Amy rank where 5
// adds nothing. The last row sums to 1 + 2 + 3 + 1 + 1 + 1 = 9 for items (base, act, GaiTe, two
// statuses, passive) and 1 + 2 + 1 + 1 + 1 + 1 = 7 for Amy, and both are cut to 5.
const RankCase kRanks[] = {
    {"YiNaFirstAct", Build::City, Country::YiNa, 1, 1, 1, 5, 1, false, 0, {}, {}, 1, 1},
    {"YiNaSecondActRelationSix", Build::City, Country::YiNa, 1, 1, 2, 6, 1, false, 0, {}, {}, 2, 3},
    {"YiNaSecondActRelationFive", Build::City, Country::YiNa, 1, 1, 2, 5, 1, false, 0, {}, {}, 2, 2},
    {"HeroCityTakesTheHerosLevel", Build::City, Country::QiQiu, 0, 0, 1, {}, 4, false, 0, {}, {}, 0, 3},
    {"HeroCityInTheTutorial", Build::City, Country::QiQiu, 0, 0, 1, {}, 4, true, 0, {}, {}, 0, 4},
    {"HeroCityAboveTheLevel", Build::City, Country::QiQiu, 0, 0, 3, {}, 1, false, 0, {}, {}, 2, 2},
    {"TownOfNobodyByAct", Build::Town, Country::Empty, 0, 0, 3, {}, 1, false, 0, {}, {}, 2, 2},
    {"GaiTeRaisesItems", Build::Town, Country::Empty, 0, 0, 1, {}, 1, false, 2, {}, {}, 2, 0},
    {"MonthStatusEight", Build::Town, Country::Empty, 0, 0, 1, {}, 1, false, 0, {8}, {}, 1, 1},
    {"MonthStatusTen", Build::Town, Country::Empty, 0, 0, 1, {}, 1, false, 0, {10}, {}, 1, 1},
    {"PassiveThirteen", Build::Town, Country::Empty, 0, 0, 1, {}, 1, false, 0, {}, {13}, 1, 1},
    {"PassiveSixOnTheMainCity", Build::MainCity, Country::QiQiu, 0, 0, 1, {}, 1, false, 0, {}, {6}, 1, 1},
    {"PassiveSixElsewhere", Build::Town, Country::Empty, 0, 0, 1, {}, 1, false, 0, {}, {6}, 0, 0},
    {"AllTogetherCappedAtFive", Build::City, Country::YiNa, 1, 1, 3, 9, 1, false, 3, {8, 10}, {13}, 5, 5},
};

class MarketRanks : public CityRecords, public ::testing::WithParamInterface<RankCase> {};

TEST_P(MarketRanks, RiseByActRelationLevelStatusesAndPassives) {
    const RankCase& c = GetParam();
    g->NowHero.CountryType = Country::QiQiu;
    g->NowHero.Level = c.heroLevel;
    g->NowHero.Passives = c.passives;
    g->ActNumber = c.act;
    g->GaiTeCountry = c.gaite;
    // Entry 0 is zero while the tutorial runs. For the hero's level 4 city this lifts the Amy rank
    // from 3 to 4.
    g->UnBlockTeach[0] = c.teach ? 0 : 1;
    // The dictionary is emptied first, so a row without a relation tests a country that is absent
    // from the run and not one with a relation of zero.
    g->CountryDic.clear();
    if (c.relation) {
        g->CountryDic.insert_or_assign(c.owner, *c.relation);
    }
    g->states.clear();
    for (int s : c.statuses) {
        g->AddStates(s, 30, true, {});
    }
    // The record is passed straight to MarketRanks and never enters the map, so only the fields
    // set here and the run's state decide the result.
    CityDate city;
    city.GridBuildType = c.building;
    city.OverCountryType = city.TrueCountryType = c.owner;
    city.MarketItemRank = c.baseItem;
    city.MarketAmyRank = c.baseAmy;
    EXPECT_EQ(map->MarketRanks(city), (std::array<int, 2>{c.item, c.amy}));
}

INSTANTIATE_TEST_SUITE_P(Map, MarketRanks, ::testing::ValuesIn(kRanks), hxtest::CaseName{});

// Hero and enemy are given different countries, so a city held by one cannot be refreshed by the
// other's rule.
class MonthlyRefresh : public CityRecords {
protected:
    void SetUp() override {
        CityRecords::SetUp();
        g->NowHero.CountryType = Country::QiQiu;
        g->EnemyCountry = Country::GaoTa;
    }
};

TEST_F(MonthlyRefresh, ACityTheHeroTookAndPlunderedHasNothingThisMonthAndItsStockNextMonth) {
    CityDate city = Make(Build::City, Country::GaoTa);
    // Only the present owner changes; TrueCountryType stays GaoTa, which is how a conquered city
    // is recorded.
    city.OverCountryType = Country::QiQiu;
    city.IsUsed = true;
    map->CityDates.back() = city;
    map->CityDateRefresh();
    CityDate after = map->CityDates.back();
    EXPECT_EQ(after.functions, Functions({1, 7}));
    EXPECT_EQ(after.NowFood, 0);
    EXPECT_EQ(after.NowMoney, 0);
    // The flag costs the city one refresh and is cleared by it, so the next one refills the stock.
    EXPECT_FALSE(after.IsUsed);
    map->CityDateRefresh();
    after = map->CityDates.back();
    EXPECT_EQ(after.functions, Functions({1, 7}));
    EXPECT_EQ(after.NowFood, 30);
    // The stock follows GaoTa's figures and not the new owner's: 2000 / 2 = 1000, where a QiQiu
    // city's 1500 would give 750.
    EXPECT_EQ(after.NowMoney, 1000);
}

TEST_F(MonthlyRefresh, EndCitiesAndIslandsRefillHalfTheirYearUnlessPlundered) {
    CityDate end = Make(Build::EndCity, Country::Empty, 50);
    // An odd yearly amount fixes the rounding: 61 / 2 is 30 in whole numbers.
    end.FoodForYear = 61;
    end.NowFood = 2;
    // Each changed copy goes back into the last position before the next Make call, which appends
    // another record there.
    map->CityDates.back() = end;
    CityDate island = Make(Build::Island, Country::Empty, 60);
    island.IsUsed = true;
    map->CityDates.back() = island;
    map->CityDateRefresh();
    EXPECT_EQ(City(50)->NowFood, 30);
    EXPECT_EQ(City(50)->NowMoney, City(50)->MoneyForYear / 2);
    EXPECT_EQ(City(60)->NowFood, 0);
    EXPECT_EQ(City(60)->NowMoney, 0);
    EXPECT_FALSE(City(60)->IsUsed);
    map->CityDateRefresh();
    // Once the plunder flag is spent, the island gets half its year again: 40 / 2 = 20 food and
    // 600 / 2 = 300 money.
    EXPECT_EQ(City(60)->NowFood, 20);
    EXPECT_EQ(City(60)->NowMoney, 300);
}

// Towns, ports, gates, colleges and the main city keep their stock and services; only their markets,
// message and message cell are new.
TEST_F(MonthlyRefresh, OtherBuildingsKeepTheirStockAndServices) {
    map->InsMainCityDate(5);
    for (auto [cell, building] : {std::pair{20, Build::Town}, std::pair{30, Build::PoolW},
                                  std::pair{40, Build::GateE}, std::pair{50, Build::MagicCollege}}) {
        map->InsCityDate(cell, building);
    }
    for (CityDate& city : map->CityDates) {
        city.NowFood = 3;
        city.NowMoney = 4;
        // None of these buildings starts with service 9, so a refresh that rebuilt the services
        // from the building's kind would lose it and fail the comparison below.
        city.functions[9] = 1;
        // The number 999 is a marker for last month's offers. The Amy list is later required to
        // differ from it, which shows the market was drawn anew without fixing what the draw
        // gives.
        city.MarketItems = {{999, 1}};
        city.MarketAmy = {999};
    }
    const std::vector<CityDate> before = map->CityDates;
    map->CityDateRefresh();
    ASSERT_EQ(map->CityDates.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const CityDate& city = map->CityDates[i];
        EXPECT_EQ(city.GridNumber, before[i].GridNumber); // replaced in place, in order
        EXPECT_EQ(city.NowFood, 3);
        EXPECT_EQ(city.NowMoney, 4);
        EXPECT_EQ(city.functions, before[i].functions);
        EXPECT_NE(city.MarketAmy, std::vector<int>{999});
        EXPECT_EQ(city.MassageNumber.size(), 2u);
    }
}

TEST_F(MonthlyRefresh, PassiveTwentyTwoResetsUpgradesAndOpensTheMainCitysExtraService) {
    map->InsMainCityDate(5);
    map->InsCityDate(20, Build::Town);
    for (CityDate& city : map->CityDates) {
        // Records start with 1 here, so 4 can be neither the starting value nor the 0 that the
        // passive sets.
        city.UpdateTimes = 4;
    }
    map->CityDateRefresh();
    EXPECT_EQ(map->CityDates[0].UpdateTimes, 4); // without the passive they stay
    g->NowHero.Passives = {22};
    map->CityDateRefresh();
    EXPECT_EQ(map->CityDates[0].UpdateTimes, 0);
    EXPECT_EQ(map->CityDates[1].UpdateTimes, 0);
    // The counter is reset in every record, but service 8 opens in the main city alone; the town's
    // flag stays 0.
    EXPECT_EQ(map->CityDates[0].functions[8], 1);
    EXPECT_EQ(map->CityDates[1].functions[8], 0);
}

TEST_F(MonthlyRefresh, TheTutorialStocksItsMainCityAndWarCollegeWithFixedOffers) {
    // The refresh reads this flag when it stocks the markets, so it has to be cleared before
    // CityDateRefresh runs.
    g->UnBlockTeach[0] = 0;
    map->InsMainCityDate(5);
    map->InsCityDate(20, Build::WarCollege);
    map->CityDateRefresh();
    const std::vector<std::array<int, 2>> items = {{1, 507},  {14, 392}, {27, 734}, {33, 411},
                                                   {59, 406}, {57, 421}, {58, 392}};
    EXPECT_EQ(map->CityDates[0].MarketItems, items);
    EXPECT_EQ(map->CityDates[0].MarketAmy, (std::vector<int>{95, 92, 94, 91}));
    EXPECT_EQ(map->CityDates[1].MarketAmy, (std::vector<int>{13, 172, 6, 182}));
    // The fixed item list belongs to the main city only. The war college gets a fixed Amy list,
    // while its items just have to be something else.
    EXPECT_NE(map->CityDates[1].MarketItems, items);
}

// A message read last month leaves its flag set; a new message is a new one to read.
TEST_F(MonthlyRefresh, ANewMessageClearsTheReadFlag) {
    // The table holds a single message, number 1, meant for towns at cell 40. The town can
    // therefore only receive the pair 1 and 40, and the gate, with no message of its kind, gets 0
    // and 0.
    map->EventsDateBase->MassagesDate = {{1, {40}, 0, Build::Town, "传闻", "话"}};
    CityDate town = Make(Build::Town, Country::Empty, 20);
    town.IsUsed = true;
    map->CityDates.back() = town;
    CityDate gate = Make(Build::GateW, Country::Empty, 30);
    gate.IsUsed = true;
    map->CityDates.back() = gate;
    // For a town IsUsed means the message was read, while for an island or a conquered city it
    // means plundered. The refresh may clear it in a town only when a new message arrives, so the
    // gate's flag stays set.
    map->CityDateRefresh();
    EXPECT_EQ(City(20)->MassageNumber, (std::vector<int>{1, 40}));
    EXPECT_FALSE(City(20)->IsUsed);
    EXPECT_EQ(City(30)->MassageNumber, (std::vector<int>{0, 0}));
    EXPECT_TRUE(City(30)->IsUsed); // no message: nothing to read anew
}

} // namespace
