// The run save records: what a campaign or tower run is written as and read back by, field for field.

#include "TestEngine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/RecordJson.h"
#include "game/data/CityDateForSaveNew.h"
#include "game/data/CityMapping.h"
#include "game/data/Save.h"
#include "game/data/SaveNew.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Country = TableEnums::CountryType;

// Builds a card whose values follow from its arguments alone, so neighbouring cards differ and a
// mix-up between them breaks an equality check. For example, savedCard(17, 43) has Level 3, Health
// 73, NowHealth 55, Rare 3, no Fix (43 % 3 is 1) and no Dates (43 % 5 is 3).
Globle::CardForSaveNew savedCard(int number, int copy) {
    Globle::CardForSaveNew card;
    card.Number = number;
    card.Level = copy % 4;
    card.OnlyNumber = copy;
    card.Health = 30 + copy;
    card.NowHealth = 12 + copy;
    card.Attack = 7;
    card.Shield = -2; // curses can push stats below zero
    card.Magic = 4;
    card.Rare = copy % 4;
    card.Fix = copy % 3 == 0 ? 180 : 0;
    // Copies divisible by five, 0 included, carry notes and the rest an empty list, so a deck of
    // copies 1 to 40 holds both shapes: 8 cards with notes and 32 without.
    card.Dates = copy % 5 == 0 ? std::vector<std::string>{"标记-1", ""} : std::vector<std::string>{};
    return card;
}

// Builds a city from its cell number. Cell 0 is the special case, with CityNumber -1 and a name of
// its own; any other cell gives its number to both CityNumber and GridNumber.
CityDateForSaveNew savedCity(int cell) {
    CityDateForSaveNew city;
    city.CityNumber = cell == 0 ? -1 : cell;
    city.GridNumber = cell;
    city.Name = cell == 0 ? "王城" : "高塔城" + std::to_string(cell);
    // The two countries differ on purpose: if one were stored or read in place of the other,
    // comparing the cities would show it.
    city.OverCountryType = Country::GaoTa;
    city.TrueCountryType = Country::QiQiu;
    city.GridBuildType = GridDateBase::GridBuildType::City;
    city.functions = {0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
    city.FoodForYear = 120;
    city.NowFood = 33;
    city.MoneyForYear = 900;
    city.NowMoney = 450;
    city.FoodCost = 11;
    city.AmyBaseNumber = 3;
    // A card with a number stands between two of number 0, so its position in the list counts as
    // well as its contents. A form that dropped the zero entries would move it from index 1 to 0.
    city.AmyBase = {savedCard(0, 0), savedCard(17, 40 + cell), savedCard(0, 0)};
    city.UpdateTimes = 1;
    city.MarketItemRank = 2;
    city.MarketItems = {{12, 300}, {0, 0}, {41, 1250}};
    // No price table at all, which is also what CityMapping::toSave leaves here. The campaign
    // round trip therefore covers a null nested inside a list of cities.
    city.MarketItemCost = std::nullopt;
    city.MarketAmyRank = 1;
    city.MarketAmy = {23, 0, 57};
    city.HealthTrain = {3, 5};
    city.SheildTrain = {1, 2};
    city.AttackTrain = {2, 2};
    city.MagicTrain = {0, 4};
    // Rows of numbers, the same shape as the price table that CityMapping::toSave puts in this
    // field.
    city.EnemyDate = {{100, 120}, {80, 90}};
    city.MassageNumber = {4, 17};
    city.PosNumber = 77;
    city.IsUsed = cell % 2 == 1;
    city.Dates = {};
    return city;
}

// A campaign in its second act, as the map would save it after a few months.
SaveNew campaignSave() {
    // Every name that fieldNames<SaveNew>() is expected to list is assigned below. Keep it so when
    // a field is added, with a value unlike its default: a field left at its default compares
    // equal after a round trip even if it was never stored.
    SaveNew save;
    save.Difficulty = 3;
    // Negative, so the sign has to survive the file too.
    save.RandomSeed = -1827364;
    save.EnemyNumbersList = {101, 102, 102, 140};
    save.NowField = GridDateBase::GridType::Snowland;
    save.InFight = false;
    save.Money = 12345;
    save.Food = 87;
    save.Year = 2;
    save.Mouth = 7;
    save.Day = 30;
    save.eventactnumber = 4;
    save.eventdatesave = -1;
    save.HaveCaptive = true;
    save.ArtifactItem = {201, 205};
    // One state has an empty list and the other a list with a negative number, so both forms pass
    // through the nested record.
    save.states = {{3, 1, true, {}}, {30, 11, false, {2, -4}}};
    // The remainders give each cell its own mix of values. Cell 35, for example, gets GridType 5,
    // a City, EventNumber 0, country 11 and MassageNumber 2, and has not been visited because it
    // is not below 20.
    for (int cell = 0; cell < 60; ++cell) {
        GridDateBase::Grid grid;
        grid.GridNumber = cell;
        grid.GridType = static_cast<GridDateBase::GridType>(cell % 10);
        grid.GridBuildType =
            cell % 7 == 0 ? GridDateBase::GridBuildType::City : GridDateBase::GridBuildType::None;
        grid.EventNumber = cell % 5;
        grid.HaveBeenTo = cell < 20;
        grid.countryType = static_cast<Country>(cell % 12);
        grid.MassageNumber = cell % 3;
        save.MapGrids.push_back(grid);
    }
    // The step of seven matches the cells marked City above, so each of those has a city record:
    // 0, 7, 14 and so on up to 56, nine in all.
    for (int cell = 0; cell < 60; cell += 7) {
        save.CityDates.push_back(savedCity(cell));
    }
    save.NowGridNumber = 35;
    save.IsSea = false;
    save.MapNumber = 2;
    save.ActNumber = 2;
    save.IsBack = true;
    save.GaiTeCountry = 5;
    save.EnemyCountry = Country::LongYa;
    // Not in key order: the order is part of the run (draws walk it).
    save.CountryDic.insert_or_assign(Country::YiNa, 4);
    save.CountryDic.insert_or_assign(Country::GaoTa, 9);
    save.CountryDic.insert_or_assign(Country::LongYa, 1);
    save.UsedEvents = {3, 8, 21};
    save.MovedGridNumber = {12, 13, 24, 35};
    save.FightTimes = 6;
    save.LastOnlyNumber = 42;
    // Copies 1 to 40 give card numbers 8, 15, 22 up to 281. The remainder by 350 does not wrap at
    // this size, so no number repeats, and each OnlyNumber stays below the LastOnlyNumber of 42.
    for (int copy = 1; copy <= 40; ++copy) {
        save.DeckForSave.push_back(savedCard(copy * 7 % 350 + 1, copy));
    }
    save.NowHero.JobNumber = 7;
    save.NowHero.HeroJob = "圣骑士";
    save.NowHero.JobTalk = "以光之名，守护同伴。";
    // The leading space is part of the value; a reader that trimmed text would fail the
    // comparison.
    save.NowHero.LastJob = " 战士 骑士";
    save.NowHero.Level = 9;
    save.NowHero.JobType = heroDateBase::JobType::Pastor;
    save.NowHero.CountryType = Country::ShengJiao;
    save.NowHero.IsIns = false;
    save.NowHero.MaXHealth = 230;
    save.NowHero.MaXAttack = 31;
    save.NowHero.MaXMagic = 18;
    save.NowHero.Shield = 12;
    save.NowHero.HealthPlus = 40;
    save.NowHero.DamageHealth = -15;
    save.NowHero.Actives = {11, 0, 25, 3};
    save.NowHero.Passives = {2, 9};
    save.MinionState = {5, 1, 0, 2};
    save.HeroState = {0, 3, 0, 0};
    // Nine entries, as in a new save. The position is the slot, so the zeros between items have to
    // be kept.
    save.EquipItems = {12, 0, 33, 0, 41, 201, 0, 0, 205};
    // The same item twice: the pack is a list and duplicates count.
    save.PackItems = {3, 3, 17, 88};
    save.ScrollNumber = {{301, 12, 10, 4}};
    save.FileName = "张三";
    save.FileNumber = 2;
    save.NowTime = {2024, 11, 3, 22, 41};
    save.AllTime = {95, 12};
    save.AllFightTimes = 14;
    // The rows have different lengths (4, 6 and 4), so a reader cannot assume a fixed width.
    save.EventLog = {{1, 1, 1, -1}, {1, 3, 12, 18, 4, 2}, {2, 1, 1, -5}};
    save.Dates = {"ActII", "Country-GaoTa-QiQiu"};
    return save;
}

// Lists a record's field names by walking a default-built one with hx::forEachField and ignoring
// the values. The result is in visiting order, so comparing it checks order as well as spelling. T
// must be default constructible.
template <class T> std::vector<std::string> fieldNames() {
    std::vector<std::string> names;
    T record;
    hx::forEachField(record, [&](const char* name, const auto&) { names.emplace_back(name); });
    return names;
}

// The expected names are written out by hand rather than taken from the records, so adding,
// removing, renaming or moving a field fails here until the list is changed on purpose.
TEST(SaveRecords, FieldNamesAndOrderAreTheStoredLayout) {
    // A stored save is read back by these names; a rename silently loses the field.
    EXPECT_EQ(fieldNames<SaveNew>(),
              (std::vector<std::string>{"Difficulty",  "RandomSeed",     "EnemyNumbersList",
                                        "NowField",    "InFight",        "Money",
                                        "Food",        "Year",           "Mouth",
                                        "Day",         "eventactnumber", "eventdatesave",
                                        "HaveCaptive", "ArtifactItem",   "states",
                                        "MapGrids",    "CityDates",      "NowGridNumber",
                                        "IsSea",       "MapNumber",      "ActNumber",
                                        "IsBack",      "GaiTeCountry",   "EnemyCountry",
                                        "CountryDic",  "UsedEvents",     "MovedGridNumber",
                                        "FightTimes",  "LastOnlyNumber", "DeckForSave",
                                        "NowHero",     "MinionState",    "HeroState",
                                        "EquipItems",  "PackItems",      "ScrollNumber",
                                        "FileName",    "FileNumber",     "NowTime",
                                        "AllTime",     "AllFightTimes",  "EventLog",
                                        "Dates"}));
    // The old Save has the same fields in the same order except for the last one, Dates. Dropping
    // the last name works only while Dates stays at the end of SaveNew.
    std::vector<std::string> old = fieldNames<SaveNew>();
    old.pop_back();
    EXPECT_EQ(fieldNames<Save>(), old);
    EXPECT_EQ(fieldNames<CityDateForSaveNew>(), (std::vector<std::string>{"CityNumber",
                                                                          "GridNumber",
                                                                          "Name",
                                                                          "OverCountryType",
                                                                          "TrueCountryType",
                                                                          "GridBuildType",
                                                                          "functions",
                                                                          "FoodForYear",
                                                                          "NowFood",
                                                                          "MoneyForYear",
                                                                          "NowMoney",
                                                                          "FoodCost",
                                                                          "AmyBaseNumber",
                                                                          "AmyBase",
                                                                          "UpdateTimes",
                                                                          "MarketItemRank",
                                                                          "MarketItems",
                                                                          "MarketItemCost",
                                                                          "MarketAmyRank",
                                                                          "MarketAmy",
                                                                          "HealthTrain",
                                                                          "SheildTrain",
                                                                          "AttackTrain",
                                                                          "MagicTrain",
                                                                          "EnemyDate",
                                                                          "MassageNumber",
                                                                          "PosNumber",
                                                                          "IsUsed",
                                                                          "Dates"}));
    // The old city lacks MarketItemCost as well as Dates. The first is missing from the middle, so
    // dropping the last name would not do and the 27 names are listed in full.
    EXPECT_EQ(fieldNames<CityDateForSave>(),
              (std::vector<std::string>{"CityNumber",      "GridNumber",    "Name",        "OverCountryType",
                                        "TrueCountryType", "GridBuildType", "functions",   "FoodForYear",
                                        "NowFood",         "MoneyForYear",  "NowMoney",    "FoodCost",
                                        "AmyBaseNumber",   "AmyBase",       "UpdateTimes", "MarketItemRank",
                                        "MarketItems",     "MarketAmyRank", "MarketAmy",   "HealthTrain",
                                        "SheildTrain",     "AttackTrain",   "MagicTrain",  "EnemyDate",
                                        "MassageNumber",   "PosNumber",     "IsUsed"}));
    EXPECT_EQ(fieldNames<Globle::CardForSaveNew>(),
              (std::vector<std::string>{"Number", "Level", "OnlyNumber", "Health", "NowHealth", "Attack",
                                        "Shield", "Magic", "Rare", "Fix", "Dates"}));
}

TEST(SaveRecords, NewSaveStartsWithNineEmptyEquipSlotsOutOfFight) {
    SaveNew save;
    EXPECT_EQ(save.EquipItems, std::vector<int>(9, 0));
    EXPECT_FALSE(save.InFight);
    EXPECT_TRUE(save.DeckForSave.empty());
    EXPECT_TRUE(save.Dates.empty());
}

// Goes through the JSON text in memory, without a file. A failed parse stops the test with the
// parser's own message before the result is used.
TEST(SaveRecords, CampaignSaveRoundTripsFieldForField) {
    const SaveNew save = campaignSave();
    std::string error;
    std::optional<SaveNew> back = hx::parseRecord<SaveNew>(hx::toJson(save), {}, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, save);
    // The country relations keep their insertion order, not their key order.
    std::vector<Country> order;
    // Walks the relations as they were read back, so the order check does not depend on how
    // CountryDic compares in the equality above.
    for (const auto& [country, relation] : back->CountryDic) {
        order.push_back(country);
    }
    EXPECT_EQ(order, (std::vector<Country>{Country::YiNa, Country::GaoTa, Country::LongYa}));
}

TEST(SaveRecords, OldSaveRoundTrips) {
    Save old;
    old.Money = 800;
    old.NowHero.HeroJob = "盗贼";
    // The cards are filled by position, nine numbers each, so reordering the old card's fields
    // would change which field each number lands in.
    old.DeckForSave = {{5, 1, 1, 20, 9, 4, 1, 0, 2}, {8, 0, 2, 14, 14, 3, 0, 6, 0}};
    CityDateForSave city;
    city.Name = "月之港";
    city.AmyBase = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};
    city.EnemyDate = {{1, 2, 3}};
    old.CityDates = {city};
    old.EventLog = {{1, 1, 2, 9}};
    std::optional<Save> back = hx::parseRecord<Save>(hx::toJson(old));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, old);
}

// The two states must differ in the text as well as after reading: no table is written as null and
// an empty table as []. The cities are otherwise identical, so only this field is in play.
TEST(SaveRecords, NoPriceTableIsKeptApartFromAnEmptyOne) {
    CityDateForSaveNew none = savedCity(3);
    none.MarketItemCost = std::nullopt;
    CityDateForSaveNew empty = none;
    empty.MarketItemCost = std::vector<std::vector<int>>{};
    const std::string noneJson = hx::toJson(none);
    // The search expects no space after the colon, so it also relies on the writer's compact
    // layout.
    EXPECT_NE(noneJson.find("\"MarketItemCost\":null"), std::string::npos);
    EXPECT_NE(hx::toJson(empty).find("\"MarketItemCost\":[]"), std::string::npos);

    std::optional<CityDateForSaveNew> noneBack = hx::parseRecord<CityDateForSaveNew>(noneJson);
    std::optional<CityDateForSaveNew> emptyBack = hx::parseRecord<CityDateForSaveNew>(hx::toJson(empty));
    ASSERT_TRUE(noneBack && emptyBack);
    EXPECT_FALSE(noneBack->MarketItemCost.has_value());
    ASSERT_TRUE(emptyBack->MarketItemCost.has_value());
    EXPECT_TRUE(emptyBack->MarketItemCost->empty());
}

TEST(SaveRecords, SaveFileWrittenAndReadThroughTheDataFolder) {
    hxtest::TestEngine engine;
    const std::string path = hx::Paths::dataPath(SaveNew::CampaignFile);
    const SaveNew save = campaignSave();
    hx::saveRecordFile(path, save);
    // The load below reads from disk, so a write that is still queued has to land first.
    hx::Files::flush();
    SaveNew loaded;
    ASSERT_EQ(hx::loadRecordFile(path, loaded), hx::LoadStatus::Ok);
    EXPECT_EQ(loaded, save);
}

TEST(SaveRecords, TruncatedSaveIsUnreadableAndLeavesTheRecordAlone) {
    hxtest::TestEngine engine;
    const std::string path = hx::Paths::dataPath(SaveNew::TowerFile);
    std::string json = hx::toJson(campaignSave());
    // Half of the text leaves the outer object unclosed, so it cannot parse. The synchronous write
    // puts the file in place without a flush.
    hx::Files::writeSync(path, json.substr(0, json.size() / 2));
    SaveNew loaded;
    // A marker value. Money stands near the front of the record, so the cut text still holds its
    // 12345; a loader that filled fields as it read would overwrite the 7 before it met the break.
    loaded.Money = 7;
    EXPECT_EQ(hx::loadRecordFile(path, loaded), hx::LoadStatus::Unreadable);
    EXPECT_EQ(loaded.Money, 7);
    EXPECT_FALSE(hx::Files::exists(path)); // moved aside, not destroyed
}

// ---- The city mapping ----

CityDate liveCity() {
    CityDate city;
    city.CityNumber = -1;
    city.GridNumber = 40;
    city.Name = "长牙要塞";
    city.OverCountryType = Country::LongYa;
    city.TrueCountryType = Country::LongYa;
    city.GridBuildType = GridDateBase::GridBuildType::MainCity;
    city.functions = {0, 1, 1, 0, 0, 1, 0, 0, 0, 0};
    city.FoodForYear = 200;
    city.NowFood = 150;
    city.MoneyForYear = 1000;
    city.NowMoney = 999;
    city.FoodCost = 9;
    city.AmyBaseNumber = 2;
    // Only fields that the saved card also has are set here. The name is left out because it comes
    // from the card table on loading.
    CardDateBase::Card stationed;
    stationed.Number = 190;
    stationed.OnlyNumber = 12;
    stationed.Health = 50;
    stationed.NowHealth = 20;
    stationed.Fix = 33;
    stationed.Dates = {"x"};
    city.AmyBase = {stationed, CardDateBase::Card{}};
    city.UpdateTimes = 3;
    city.MarketItemRank = 1;
    city.MarketItems = {{7, 150}, {0, 0}};
    city.MarketItemCost = {{10, 20}, {30, 40}};
    city.MarketAmyRank = 2;
    city.MarketAmy = {0, 45};
    city.HealthTrain = {1, 1};
    city.SheildTrain = {2, 2};
    city.AttackTrain = {3, 3};
    city.MagicTrain = {4, 4};
    city.MassageNumber = {9, 3};
    city.PosNumber = 41;
    city.IsUsed = true;
    city.Dates = {"note-1"};
    return city;
}

// Follows the prices {{10, 20}, {30, 40}} through the whole path: toSave puts them in EnemyDate
// and leaves MarketItemCost null, the JSON form keeps both, and fromSave turns them back into the
// live city's MarketItemCost.
TEST(CityMapping, PriceTableTravelsInEnemyDateAndComesBack) {
    const CityDate city = liveCity();
    CityDateForSaveNew saved = CityMapping::toSave(city);
    EXPECT_FALSE(saved.MarketItemCost.has_value());
    EXPECT_EQ(saved.EnemyDate, city.MarketItemCost);
    // Checked with ASSERT because the lines below index into the list.
    ASSERT_EQ(saved.AmyBase.size(), 2u);
    EXPECT_EQ(saved.AmyBase[0].Number, 190);
    EXPECT_EQ(saved.AmyBase[0].Fix, 33);
    EXPECT_EQ(saved.AmyBase[0].Dates, std::vector<std::string>{"x"});

    // Through the file form too, so the null MarketItemCost is what a loaded save holds.
    std::optional<CityDateForSaveNew> read = hx::parseRecord<CityDateForSaveNew>(hx::toJson(saved));
    ASSERT_TRUE(read);
    CardDateBase table;
    // Card rows are found by number, so the table must reach past index 190. Only that row gets a
    // name, which shows that the name came from the table and not from the save.
    table.CardDate.resize(200);
    table.CardDate[190].Name = "粮仓守卫";
    CityDate back = CityMapping::fromSave(*read, &table);
    EXPECT_EQ(back.MarketItemCost, city.MarketItemCost);
    EXPECT_EQ(back.Dates, city.Dates);
    EXPECT_EQ(back.AmyBase[0].Name, "粮仓守卫");
    // Apart from what the card table supplies, the city comes back as it was.
    back.AmyBase = city.AmyBase;
    // Compares the remaining fields in one go, so a field that CityMapping forgets in either
    // direction shows up here if liveCity gives it a value other than its default.
    EXPECT_EQ(back, city);
}

} // namespace
