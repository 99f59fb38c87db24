// BMapC: the city records of the map's buildings, their names, lookup and write-back, and the monthly
// refresh that restocks them and rolls their markets and messages.

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"

#include <algorithm>

namespace {

using GridBuildType = TableEnums::GridBuildType;
using Country = TableEnums::CountryType;

// Indexes of `functions` (the city panel's service buttons) that are on.
using FunctionSet = std::initializer_list<int>;
// The length of every `functions` list built here. It has to stay above the highest button index
// in use, which is 8, set by CityDateRefresh.
constexpr int kFunctionCount = 10;

// Turns indexes into one 0 or 1 flag per button: {2, 4} becomes 0,0,1,0,1,0,0,0,0,0. The indexes
// are not checked, so each must be from 0 to kFunctionCount - 1.
std::vector<int> Functions(FunctionSet on) {
    std::vector<int> f(kFunctionCount, 0);
    for (int i : on) {
        f[static_cast<std::size_t>(i)] = 1;
    }
    return f;
}

const FunctionSet kMainSet = {1, 2, 5};
const FunctionSet kSetA = {2, 3, 4, 5};
const FunctionSet kSetB = {2, 3, 4, 5, 6};
const FunctionSet kPoolSet = {0, 2, 4, 5};
const FunctionSet kCollegeSet = {3, 5, 6};
const FunctionSet kTownSet = {2, 4};
const FunctionSet kIslandSet = {1, 7}; // also a city the hero took
const FunctionSet kNoSet = {};

// What a city or end city holds by its owner at creation (and, on cities, at every refresh).
struct OwnerRow {
    // Picks kSetB, which is kSetA with button 6 added.
    bool setB;
    int foodForYear;
    int moneyForYear;
    int moneyForYearLater; // from the first refresh on
    int foodCost;
    int rank; // item and army market rank alike
    std::array<int, 2> health, sheild, attack, magic;
};

// Owners without a row of their own, such as Empty, Shen and ShenYun, take the default one. Only
// WanLin has a different yearly sum after the first refresh: 2000 falls to 1500.
OwnerRow OwnerRowOf(Country owner) {
    switch (owner) {
    case Country::GaoTa:
        return {true, 60, 2000, 2000, 50, 0, {5, 0}, {0, 0}, {2, 1}, {3, 2}};
    case Country::MuYuan:
        return {false, 40, 1200, 1200, 45, 0, {10, 5}, {5, 0}, {3, 1}, {3, 1}};
    case Country::QiQiu:
        return {false, 60, 1500, 1500, 50, 0, {10, 5}, {5, 5}, {3, 2}, {1, 0}};
    case Country::YiNa:
        return {false, 90, 3000, 3000, 45, 1, {5, 0}, {0, 0}, {2, 1}, {2, 1}};
    case Country::WanLin:
        return {false, 120, 2000, 1500, 50, 0, {15, 5}, {0, 0}, {2, 1}, {2, 1}};
    case Country::ShengJiao:
        return {false, 60, 2000, 2000, 50, 0, {5, 0}, {0, 0}, {2, 1}, {2, 1}};
    case Country::LongYa:
        return {true, 60, 2000, 2000, 50, 0, {5, 10}, {0, 5}, {2, 3}, {2, 3}};
    default:
        return {false, 60, 1500, 1500, 50, 0, {0, 0}, {0, 0}, {2, 1}, {2, 1}};
    }
}

std::vector<int> Pair(std::array<int, 2> v) {
    return {v[0], v[1]};
}

// The owner's values on a record; `refresh` takes the values a refresh restores.
void ApplyOwnerRow(CityDate& city, Country owner, bool refresh) {
    // Overwrites the buttons, stock, ranks and training whole, so changes made to them since the
    // last call are lost. AmyBaseNumber is not touched; both callers set it themselves.
    const OwnerRow row = OwnerRowOf(owner);
    city.functions = Functions(row.setB ? kSetB : kSetA);
    city.FoodForYear = row.foodForYear;
    city.NowFood = row.foodForYear / 2;
    // Must be set before NowMoney, which is half of it. A WanLin city starts with 2000 a year and
    // 1000 in hand, and a refresh gives it 1500 and 750.
    city.MoneyForYear = refresh ? row.moneyForYearLater : row.moneyForYear;
    city.NowMoney = city.MoneyForYear / 2;
    city.FoodCost = row.foodCost;
    city.MarketItemRank = row.rank;
    city.MarketAmyRank = row.rank;
    city.HealthTrain = Pair(row.health);
    city.SheildTrain = Pair(row.sheild);
    city.AttackTrain = Pair(row.attack);
    city.MagicTrain = Pair(row.magic);
}

// What every other building holds at creation.
void ApplyBuildingRow(CityDate& city, GridBuildType building) {
    struct Row {
        // Copying an initializer_list does not copy its elements. The rows below must therefore
        // name one of the constant sets above, whose arrays live as long as the program; a list
        // written out in a row would be gone once the lambda returns.
        FunctionSet functions;
        int foodForYear, moneyForYear, amyBase, itemRank, amyRank;
        std::array<int, 2> health, sheild, attack, magic;
    };
    const Row row = [&]() -> Row {
        switch (building) {
        case GridBuildType::Town:
            return {kTownSet, 40, 800, 1, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
        case GridBuildType::PoolW:
        case GridBuildType::PoolE:
            return {kPoolSet, 40, 1200, 0, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
        case GridBuildType::GateW:
        case GridBuildType::GateE:
            return {kNoSet, 60, 600, 3, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
        case GridBuildType::WarCollege:
            return {kCollegeSet, 60, 600, 0, 0, 1, {0, 0}, {5, 5}, {4, 3}, {0, 0}};
        case GridBuildType::MagicCollege:
            return {kCollegeSet, 60, 600, 0, 0, 1, {5, 5}, {0, 0}, {0, 0}, {4, 3}};
        case GridBuildType::Island:
            return {kIslandSet, 40, 600, 1, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
        default:
            return {kNoSet, 0, 0, 0, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
        }
    }();
    // As with the owner rows, half of the yearly amounts is in hand at once: a town with 40 food
    // and 800 money a year starts with 20 and 400.
    city.functions = Functions(row.functions);
    city.FoodForYear = row.foodForYear;
    city.NowFood = row.foodForYear / 2;
    city.MoneyForYear = row.moneyForYear;
    city.NowMoney = row.moneyForYear / 2;
    city.FoodCost = 50;
    city.AmyBaseNumber = row.amyBase;
    city.MarketItemRank = row.itemRank;
    city.MarketAmyRank = row.amyRank;
    city.HealthTrain = Pair(row.health);
    city.SheildTrain = Pair(row.sheild);
    city.AttackTrain = Pair(row.attack);
    city.MagicTrain = Pair(row.magic);
}

::CardDateBase::Card EmptyCard() {
    // Card 0 of the table fills the empty places of a garrison. Without a table a default-made
    // card does, so AmyBase has its full length either way.
    const Globle* g = Globle::Ins();
    if (g && g->CardDateBase && !g->CardDateBase->CardDate.empty()) {
        return g->CardDateBase->CardDate[0];
    }
    return {};
}

bool HasPassive(const Globle& g, int passive) {
    const auto& p = g.NowHero.Passives;
    return std::find(p.begin(), p.end(), passive) != p.end();
}

bool IsPool(GridBuildType b) {
    return b == GridBuildType::PoolW || b == GridBuildType::PoolE;
}

// The tutorial's fixed stock: the main city's item market and army, and the war college's army.
const std::vector<std::array<int, 2>> kTeachMainItems = {{1, 507},  {14, 392}, {27, 734}, {33, 411},
                                                         {59, 406}, {57, 421}, {58, 392}};
const std::vector<int> kTeachMainAmy = {95, 92, 94, 91};
const std::vector<int> kTeachWarAmy = {13, 172, 6, 182};

// The name lists and the arrays of GridDateBase they are refilled from.
struct NameSource {
    const char* name;
    // `list` is the map's working copy, which DrawName uses up; `source` is the table's list,
    // which is only read. Both are member pointers, so one row serves whatever BMapC and table it
    // is applied to.
    std::vector<std::string> BMapC::*list;
    std::vector<std::string> GridDateBase::*source;
};
// GetCityName looks up the country rows by the enum's own name, so their spelling must match the
// enumerators exactly. A country without a row gets an empty city name.
const NameSource kNameSources[] = {
    {"GaoTa", &BMapC::GaoTa, &GridDateBase::GaoTa},
    {"MuYuan", &BMapC::MuYuan, &GridDateBase::MuYuan},
    {"QiQiu", &BMapC::QiQiu, &GridDateBase::QiQiu},
    {"YiNa", &BMapC::YiNa, &GridDateBase::YiNa},
    {"WanLin", &BMapC::WanLin, &GridDateBase::WanLin},
    {"ShengJiao", &BMapC::ShengJiao, &GridDateBase::ShengJiao},
    {"LongYa", &BMapC::LongYa, &GridDateBase::LongYa},
    {"ShenYun", &BMapC::ShenYun, &GridDateBase::ShenYun},
    {"ShenPu", &BMapC::ShenPu, &GridDateBase::ShenPu},
    {"Town", &BMapC::Town, &GridDateBase::Town},
    {"Pool", &BMapC::Pool, &GridDateBase::Pool},
    {"Island", &BMapC::Island, &GridDateBase::Island},
};

} // namespace

std::vector<std::string>* BMapC::NameList(const std::string& name) {
    for (const NameSource& s : kNameSources) {
        if (name == s.name) {
            return &(this->*s.list);
        }
    }
    return nullptr;
}

// Never returns null: a missing table or an unknown name gives a shared empty list, so DrawName
// can copy the result without a check.
const std::vector<std::string>* BMapC::SourceNames(const std::string& name) const {
    static const std::vector<std::string> none;
    if (!GridDateBase) {
        return &none;
    }
    for (const NameSource& s : kNameSources) {
        if (name == s.name) {
            return &((*GridDateBase).*s.source);
        }
    }
    return &none;
}

// Takes a random name out of the working list, so it does not come up again before the next
// refill. An unknown list or an empty source gives an empty name.
std::string BMapC::DrawName(const std::string& listName) {
    std::vector<std::string>* list = NameList(listName);
    if (!list) {
        return {};
    }
    // Refills with one name still left, and the copy replaces that name. From a list of three, two
    // draws leave one; the third draw then starts again from the full source, so names already on
    // the map can return.
    if (list->size() <= 1) {
        *list = *SourceNames(listName);
    }
    if (list->empty()) {
        hx::Log::error("BMapC: no city names in %s", listName.c_str());
        return {};
    }
    const int index = hx::Random::range(0, static_cast<int>(list->size()));
    // The string is moved out before its emptied slot is erased; the other way round, the index
    // would point at the next name or past the end.
    std::string name = std::move((*list)[static_cast<std::size_t>(index)]);
    list->erase(list->begin() + index);
    return name;
}

// Only a City's name depends on its owner. An EndCity draws from ShenPu whoever holds it, and
// gates and colleges have fixed names that repeat across the map.
std::string BMapC::GetCityName(GridBuildType gridBuildType, CountryType countryType) {
    switch (gridBuildType) {
    case GridBuildType::City:
        switch (countryType) {
        case Country::GaoTa:
        case Country::MuYuan:
        case Country::QiQiu:
        case Country::YiNa:
        case Country::WanLin:
        case Country::ShengJiao:
        case Country::LongYa:
        case Country::ShenYun:
            return DrawName(std::string(hx::enumName(countryType).value_or("?")));
        case Country::Shen:
            return DrawName("ShenPu");
        default:
            return "城堡";
        }
    case GridBuildType::EndCity:
        return DrawName("ShenPu");
    case GridBuildType::Town:
        return DrawName("Town");
    case GridBuildType::PoolW:
    case GridBuildType::PoolE:
        return DrawName("Pool");
    case GridBuildType::Island:
        return DrawName("Island");
    case GridBuildType::GateW:
    case GridBuildType::GateE:
        return "要塞";
    case GridBuildType::WarCollege:
        return "战争学院";
    case GridBuildType::MagicCollege:
        return "魔法学院";
    default:
        return "城堡";
    }
}

// Adds the hero's main city record and returns its owner for the cell's colour. It does not go
// through the building rows, which have none for a main city; the values are set here, again with
// half a year in hand: 25 of 50 food, 750 of 1500 money.
BMapC::CountryType BMapC::InsMainCityDate(int MainNumber) {
    const Globle* g = Globle::Ins();
    const CountryType hero = g ? g->NowHero.CountryType : CountryType::Empty;
    CityDate city;
    // The fixed key of the main city. Its GridNumber changes with the map, so the act change finds
    // the record by -1.
    city.CityNumber = -1;
    city.GridNumber = MainNumber;
    city.Name = "主城";
    city.OverCountryType = hero;
    city.TrueCountryType = hero;
    city.GridBuildType = GridBuildType::MainCity;
    city.functions = Functions(kMainSet);
    city.FoodForYear = 50;
    city.NowFood = 25;
    city.MoneyForYear = 1500;
    city.NowMoney = 750;
    city.FoodCost = 50;
    city.AmyBaseNumber = 2;
    // Four garrison places, against three in the records InsCityDate makes.
    city.AmyBase.assign(4, EmptyCard());
    city.UpdateTimes = 1;
    city.HealthTrain = {0, 2};
    city.SheildTrain = {0, 2};
    city.AttackTrain = {2, 2};
    city.MagicTrain = {2, 2};
    CityDates.push_back(std::move(city));
    return hero;
}

// Settles the owner first, because the name and the values of a city follow from it. The owner is
// returned so that PlaceBuildings can colour the cell and the building.
BMapC::CountryType BMapC::InsCityDate(int GridNumber, GridBuildType gridBuildType) {
    const Globle* g = Globle::Ins();
    const CountryType enemy = g ? g->EnemyCountry : CountryType::Empty;
    CountryType owner = CountryType::Empty;
    switch (gridBuildType) {
    case GridBuildType::EndCity:
    case GridBuildType::GateW:
    case GridBuildType::GateE:
        owner = enemy;
        break;
    case GridBuildType::City:
        // Each draw uses up one of the country's places in CountryDic, so it must happen once per
        // city.
        owner = DrawCityOwner();
        break;
    case GridBuildType::MainCity:
        // Only the tutorial map records its main city this way outside the first act; it is the hero's.
        owner = g ? g->NowHero.CountryType : CountryType::Empty;
        break;
    default:
        break; // towns, colleges, pools and islands belong to nobody
    }
    CityDate city;
    city.CityNumber = GridNumber;
    city.GridNumber = GridNumber;
    city.Name = GetCityName(gridBuildType, owner);
    // Both fields start equal. RestockCity later compares them to tell a city that changed hands,
    // and restores its values by the true one.
    city.OverCountryType = owner;
    city.TrueCountryType = owner;
    city.GridBuildType = gridBuildType;
    if (gridBuildType == GridBuildType::City || gridBuildType == GridBuildType::EndCity) {
        ApplyOwnerRow(city, owner, false);
        city.AmyBaseNumber = 2;
    } else {
        ApplyBuildingRow(city, gridBuildType);
    }
    city.AmyBase.assign(3, EmptyCard());
    city.UpdateTimes = 1;
    CityDates.push_back(std::move(city));
    return owner;
}

// Looks through every CityNumber before trying any GridNumber, so a match on the first kind wins
// wherever it stands. A main city on cell 40 is found by -1 in the first pass and by 40 in the
// second. Returns -1 when neither matches.
int BMapC::GetCityPosNumberWithCityNumber(int CityNumber) const {
    for (std::size_t i = 0; i < CityDates.size(); ++i) {
        if (CityDates[i].CityNumber == CityNumber) {
            return static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < CityDates.size(); ++i) {
        if (CityDates[i].GridNumber == CityNumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void BMapC::ChangeCityDate(int CityNumber, CityDate NewDate) {
    const int pos = GetCityPosNumberWithCityNumber(CityNumber);
    if (pos < 0) {
        // A record that was never made is not made here: the panels only write back cities they read.
        hx::Log::warning("BMapC::ChangeCityDate: no city %d to replace", CityNumber);
        return;
    }
    // The new record goes to the end, so the order changes: replacing A in A, B, C gives B, C, A.
    // A position taken from GetCityPosNumberWithCityNumber before this call must not be used after
    // it.
    CityDates.erase(CityDates.begin() + pos);
    CityDates.push_back(std::move(NewDate));
}

// Restores what a building holds for a new month, by its kind. Kinds not listed in the switch keep
// their stock as it is.
void BMapC::RestockCity(CityDate& city) const {
    const Globle* g = Globle::Ins();
    const CountryType hero = g ? g->NowHero.CountryType : CountryType::Empty;
    switch (city.GridBuildType) {
    case GridBuildType::City:
        // Goes by the true owner, so a city the hero took keeps the yield, ranks and training of
        // its old country. It must come first, since the lines below replace some of what it sets.
        ApplyOwnerRow(city, city.TrueCountryType, true);
        city.AmyBaseNumber = 2;
        if (city.OverCountryType != city.TrueCountryType && city.OverCountryType == hero) {
            // A city the hero took: plundered last month, it has nothing new this month.
            city.functions = Functions(kIslandSet);
            if (city.IsUsed) {
                city.NowFood = 0;
                city.NowMoney = 0;
            }
            // Cleared so that the pause lasts one refresh: the next one leaves the half-year stock
            // in place unless the city was used again.
            city.IsUsed = false;
        }
        break;
    case GridBuildType::EndCity:
    case GridBuildType::Island:
        // The same rule of one empty refresh after use. An unused island is refilled to 20 food
        // and 300 money, half of its 40 and 600.
        if (city.IsUsed) {
            city.NowFood = 0;
            city.NowMoney = 0;
            city.IsUsed = false;
        } else {
            city.NowFood = city.FoodForYear / 2;
            city.NowMoney = city.MoneyForYear / 2;
        }
        break;
    default:
        break;
    }
}

// Works out the item and army ranks, in that order, for this refresh only. They are not stored in
// the record, so the act and the bonuses are not added again on top of themselves next month.
std::array<int, 2> BMapC::MarketRanks(const CityDate& city) const {
    const Globle* g = Globle::Ins();
    if (!g) {
        return {city.MarketItemRank, city.MarketAmyRank};
    }
    const bool teach = g->UnBlockTeach[0] == 0;
    const int act = g->ActNumber;
    // A market gains one rank per act: base rank 1 gives 1 in act 1 and 3 in act 3.
    int amy = city.MarketAmyRank + act - 1;
    if (city.OverCountryType == g->NowHero.CountryType) {
        // In the hero's own cities the hero's level sets a floor. With base rank 0 in act 1 and
        // level 4, the rank is 3, or 4 during the tutorial.
        amy = std::max(amy, teach ? g->NowHero.Level : g->NowHero.Level - 1);
    } else if (const int* relation = g->CountryDic.find(city.OverCountryType)) {
        // A relation of 6 or more is worth one rank: base rank 0 in act 2 gives 1 at relation 5
        // and 2 at relation 6. A country with no relation entry keeps the plain rank.
        amy = *relation < 6 ? city.MarketAmyRank + act - 1 : city.MarketAmyRank + act;
    }
    int item = city.MarketItemRank + act - 1 + g->GaiTeCountry;
    int bonus = 0;
    if (g->GetStatesNumber(8) >= 0) {
        ++bonus;
    }
    if (city.GridBuildType == GridBuildType::MainCity && HasPassive(*g, 6)) {
        ++bonus;
    }
    if (HasPassive(*g, 13)) {
        ++bonus;
    }
    if (g->GetStatesNumber(10) >= 0) {
        ++bonus;
    }
    // The bonus counts for both markets and the cap comes last: an item rank of 4 with a bonus of
    // 2 ends at 5.
    return {std::min(item + bonus, 5), std::min(amy + bonus, 5)};
}

// Refreshes each record in turn: stock first, then ranks, markets, message and position. The
// creation of a map ends with it too, because new records are made without market goods.
void BMapC::CityDateRefresh() {
    const Globle* g = Globle::Ins();
    const bool teach = g && g->UnBlockTeach[0] == 0;
    const bool passive22 = g && HasPassive(*g, 22);
    for (std::size_t i = 0; i < CityDates.size(); ++i) {
        // Works on a copy, written back at the end of the pass. Until then CityDates[i] still
        // holds the values from before this refresh, also during the call that is given the index.
        CityDate city = CityDates[i];
        // Must come before MarketRanks, because it resets the base ranks of a city, and before the
        // message step, because it still needs the old IsUsed to decide the stock.
        RestockCity(city);
        const auto [itemRank, amyRank] = MarketRanks(city);
        if (passive22) {
            city.UpdateTimes = 0;
            if (city.GridBuildType == GridBuildType::MainCity) {
                // Makes sure index 8 exists before it is written, whatever length the record's
                // list has. RestockCity does not reset a main city's buttons, so this one stays
                // on.
                city.functions.resize(kFunctionCount, 0);
                city.functions[8] = 1;
            }
        }
        const bool teachMain = teach && city.GridBuildType == GridBuildType::MainCity;
        const bool teachWar = teach && city.GridBuildType == GridBuildType::WarCollege;
        if (teachMain) {
            city.MarketItems = kTeachMainItems;
            city.MarketAmy = kTeachMainAmy;
        } else {
            city.MarketItems = GetMarketItem(itemRank);
            city.MarketAmy =
                teachWar ? kTeachWarAmy : GetMarketAmy(amyRank, city.GridBuildType, city.TrueCountryType);
        }
        city.MassageNumber = GetMassageType(static_cast<int>(i));
        // A new message is a new one to read: the flag of the last one read must not hide it.
        if (!city.MassageNumber.empty() && city.MassageNumber[0] > 0) {
            city.IsUsed = false;
        }
        city.PosNumber = GetPosNumber(!IsPool(city.GridBuildType));
        CityDates[i] = std::move(city);
    }
}
