// Ten years on one generated map: every month the player buys, recruits, plunders, reads messages and
// takes cities as the panels do, relations, GaiTe's stage, the hero's level and passives change, and the
// month ends through Globle's own calendar. After every month end every city record must hold values it
// can hold, and no artifact may ever be offered twice.

#include "MapFixture.h"

#include <random>
#include <set>

namespace {

using Country = TableEnums::CountryType;
using Nation = TableEnums::NationType;
using Job = heroDateBase::JobType;
using Rare = ItemDateBase::RareType;
using Equip = ItemDateBase::EquipType;
using Build = TableEnums::GridBuildType;

// Drives one generated campaign through 120 rounds of random changes followed by a real month end,
// checking the city records after each round. The tables are stocked before the campaign and its
// grid are created, so map creation and every later month end draw on the same rows. Each round
// first changes city records and campaign state, then lets the calendar turn, then inspects the
// records, so a check sees what the month end made of the player's changes. The dice and the set
// of seen artifacts live in the fixture and carry over from month to month.
class EconomySoak : public MapFixture {
protected:
    // The fixed seed repeats the same choices on every run, so a failing month can be reproduced.
    // Another standard library may map the same engine output to different rolls.
    std::mt19937 dice{20240611};
    // Grows over all cities and all months, so a second sighting anywhere fails, including an
    // artifact still lying in the same market a month later.
    std::set<int> artifactsSeen;

    // Gives 0 to below - 1. The argument must be at least 1, as the distribution needs a non-empty
    // range; callers rolling on a container's size test for empty first.
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(dice); }

    void Stock() {
        ClearItems();
        // Prices differ per row, from 70 for item 1 to 650 for item 30, and n % 6 spreads the rows
        // evenly over six equip types.
        for (int n = 1; n <= 30; ++n) {
            SetItem(n, Rare::Normal, 50 + 20 * n, static_cast<Equip>(n % 6));
        }
        for (int n = 31; n <= 45; ++n) {
            SetItem(n, Rare::Rare, 400 + 30 * n, static_cast<Equip>(n % 6));
        }
        // The pool is rebuilt to hold exactly the sixteen artifacts stocked here, because
        // CheckCity compares markets with it.
        g->ArtifactItem.clear();
        for (int n = 150; n <= 165; ++n) {
            SetItem(n, Rare::Artifact, 3000, Equip::Marvel);
            g->ArtifactItem.push_back(n);
        }
        // One scroll per level: item 61 points at hero row 15 with level 1, item 65 at row 19 with
        // level 5. The row's job and level are set too, so scroll and hero data agree.
        for (int level = 1; level <= 5; ++level) {
            const int row = 14 + level;
            SetItem(60 + level, Rare::Rare, 800, Equip::Scroll, row);
            g->HeroDateBase->HeroDate[static_cast<std::size_t>(row)].JobType = Job::fighter;
            g->HeroDateBase->HeroDate[static_cast<std::size_t>(row)].Level = level;
        }
        const Country countries[] = {Country::Empty,  Country::GaoTa,     Country::MuYuan, Country::QiQiu,
                                     Country::LongYa, Country::ShengJiao, Country::HaiDao};
        // The four cycles have lengths 4, 7, 3 and 5, which share no factor, so no two of these
        // 120 cards have the same combination. Card 200, for example, gets 0, LongYa, Elf and job
        // 0.
        for (int n = 200; n < 320; ++n) {
            SetCard(n, n % 4, countries[n % 7],
                    n % 3 == 0   ? Nation::Human
                    : n % 3 == 1 ? Nation::Orc
                                 : Nation::Elf,
                    static_cast<Job>(n % 5));
        }
        auto& messages = map->EventsDateBase->MassagesDate;
        messages.clear();
        // Message m must sit at index m - 1, since CheckCity looks it up that way. Its events are
        // 10 + m and 40 + m, so message 3 has 13 and 43 and belongs to a Town.
        for (int m = 1; m <= 30; ++m) {
            const Build kind = m % 3 == 0 ? Build::Town : m % 3 == 1 ? Build::City : Build::PoolE;
            messages.push_back({m, {10 + m, 40 + m}, 0, kind, "传闻", "话"});
        }
    }

    // One month of the player: the panels' changes, each written back as they write it.
    void PlayAMonth() {
        for (int k = 0; k < 6 && !map->CityDates.empty(); ++k) {
            const int pos = Roll(static_cast<int>(map->CityDates.size()));
            // A copy is changed and handed back by ChangeCityDate under its CityNumber, which need
            // not equal the position rolled here.
            CityDate city = map->CityDates[static_cast<std::size_t>(pos)];
            const int number = city.CityNumber;
            switch (Roll(7)) {
            case 0: // buy
                if (!city.MarketItems.empty()) {
                    // The bought place stays in the list as {0, 0} instead of being erased. Two
                    // such places left after the month end would fail CheckCity's duplicate test.
                    city.MarketItems[static_cast<std::size_t>(
                        Roll(static_cast<int>(city.MarketItems.size())))] = {0, 0};
                }
                break;
            case 1: // recruit
                if (!city.MarketAmy.empty()) {
                    city.MarketAmy[static_cast<std::size_t>(Roll(static_cast<int>(city.MarketAmy.size())))] =
                        0;
                }
                break;
            case 2: // buy food, take money
                // Clamped at zero, as the roll can exceed what the city has left.
                city.NowFood = std::max(0, city.NowFood - Roll(40));
                city.NowMoney = std::max(0, city.NowMoney - Roll(900));
                break;
            case 3: // plunder or read the message
                city.IsUsed = true;
                city.NowFood = 0;
                city.NowMoney = 0;
                break;
            case 4: // take the city
                // Only a City changes hands here; for other building types this roll leaves the
                // record as it was.
                if (city.GridBuildType == Build::City) {
                    city.OverCountryType = g->NowHero.CountryType;
                }
                break;
            case 5: // station a card and upgrade
                if (!city.AmyBase.empty()) {
                    city.AmyBase[0] = g->CardDateBase->CardDate[200];
                }
                city.UpdateTimes += 1;
                break;
            default: // the hero leaves a cell
                g->MovedGridNumber.push_back(Roll(207));
                break;
            }
            map->ChangeCityDate(number, city);
        }
        switch (Roll(6)) {
        case 0:
            for (const auto& entry : g->CountryDic) {
                // Shifts the first country's relation by -2 to 2. The break leaves the loop before
                // the iterator is used again after the change.
                g->ChangeCountryDic(entry.first, Roll(5) - 2);
                break;
            }
            break;
        case 1:
            g->ChangeGaiTeCountry(Roll(3) - 1);
            break;
        case 2:
            g->NowHero.Level = 1 + Roll(4);
            break;
        case 3:
            g->NowHero.Passives = {};
            // Each of the three passives is kept or left out by its own coin toss, so the list
            // ranges from empty to all three.
            for (int p : {6, 13, 22}) {
                if (Roll(2)) {
                    g->NowHero.Passives.push_back(p);
                }
            }
            break;
        case 4:
            g->ActNumber = 1 + Roll(3);
            break;
        default:
            if (Roll(2)) {
                g->AddStates(7, 1, true, {}); // next month's markets a rank up
            }
            break;
        }
    }

    void CheckCity(const CityDate& city, int month) {
        SCOPED_TRACE("month " + std::to_string(month) + ", city " + std::to_string(city.CityNumber));
        // A failed ASSERT leaves only CheckCity, not the test; the month loop notices it through
        // HasFailure. It also guards the loops and indexing that follow.
        ASSERT_EQ(city.functions.size(), 10u);
        for (int f : city.functions) {
            EXPECT_TRUE(f == 0 || f == 1);
        }
        EXPECT_GE(city.NowFood, 0);
        EXPECT_GE(city.NowMoney, 0);
        EXPECT_LE(city.NowFood, city.FoodForYear);
        EXPECT_LE(city.NowMoney, city.MoneyForYear);
        EXPECT_TRUE(city.FoodCost == 45 || city.FoodCost == 50);
        EXPECT_GE(city.AmyBaseNumber, 0);
        EXPECT_LE(city.AmyBaseNumber, 3);
        EXPECT_EQ(city.AmyBase.size(), city.GridBuildType == Build::MainCity ? 4u : 3u);
        EXPECT_GE(city.UpdateTimes, 0);
        const auto ranks = map->MarketRanks(city);
        EXPECT_LE(ranks[0], 5);
        EXPECT_LE(ranks[1], 5);
        EXPECT_LE(city.MarketItems.size(), 13u);
        std::set<int> items;
        for (const auto& [item, price] : city.MarketItems) {
            const ItemDateBase::Item& row = g->ItemDateBase->ItemDate[static_cast<std::size_t>(item)];
            EXPECT_NE(row.Name, "未定") << item;
            // Integer percentages of the table price: an item worth 70 may cost 63 to 90, an
            // artifact worth 3000 may cost 2700 to 3870.
            EXPECT_GE(price, row.Money * 90 / 100) << item;
            EXPECT_LE(price, row.Money * 129 / 100) << item;
            EXPECT_TRUE(items.insert(item).second) << "twice in one market: " << item;
            if (row.RareType == Rare::Artifact) {
                EXPECT_TRUE(artifactsSeen.insert(item).second) << "artifact offered again: " << item;
                // Once offered, an artifact must also have left the pool, or a later month could
                // draw it again.
                EXPECT_EQ(std::count(g->ArtifactItem.begin(), g->ArtifactItem.end(), item), 0);
            }
        }
        EXPECT_LE(city.MarketAmy.size(), 8u);
        std::set<int> cards;
        for (int card : city.MarketAmy) {
            // Recruiting leaves a 0 in the list, so this also proves that the month end cleared or
            // refilled such places.
            ASSERT_GT(card, 0);
            EXPECT_NE(g->CardDateBase->CardDate[static_cast<std::size_t>(card)].Name, "未定") << card;
            EXPECT_TRUE(cards.insert(card).second) << "twice in one army market: " << card;
        }
        for (const std::vector<int>* train :
             {&city.HealthTrain, &city.SheildTrain, &city.AttackTrain, &city.MagicTrain}) {
            ASSERT_EQ(train->size(), 2u);
            EXPECT_GE((*train)[0], 0);
            EXPECT_LE((*train)[0], 15);
            EXPECT_GE((*train)[1], 0);
            EXPECT_LE((*train)[1], 15);
        }
        ASSERT_EQ(city.MassageNumber.size(), 2u);
        // Message numbers start at 1, so 0 can stand for no message, and then the event number
        // must be 0 as well.
        const int m = city.MassageNumber[0];
        if (m > 0) {
            const auto& row = map->EventsDateBase->MassagesDate[static_cast<std::size_t>(m - 1)];
            EXPECT_NE(std::find(row.EventNumber.begin(), row.EventNumber.end(), city.MassageNumber[1]),
                      row.EventNumber.end());
            EXPECT_FALSE(city.IsUsed); // a new message to read
        } else {
            EXPECT_EQ(city.MassageNumber[1], 0);
        }
        // -1 is allowed beside the region's cell numbers 0 to 206.
        EXPECT_GE(city.PosNumber, -1);
        EXPECT_LT(city.PosNumber, 207);
        // These kinds must be open to use again each month. A City counts only while its holder
        // differs from its true country, which case 4 of PlayAMonth can bring about.
        const bool plunderedKind =
            city.GridBuildType == Build::EndCity || city.GridBuildType == Build::Island ||
            (city.GridBuildType == Build::City && city.OverCountryType != city.TrueCountryType);
        if (plunderedKind) {
            EXPECT_FALSE(city.IsUsed);
        }
    }
};

TEST_F(EconomySoak, TenYearsOfMonthsKeepEveryCityInItsRanges) {
    Stock();
    MapPreviewScene::PreviewRun run;
    run.region = 4;
    run.seed = 77;
    Campaign(run);
    // Emptied so that the records gathered below come from the CreatGrids call that follows.
    map->CityDates.clear();
    map->CreatGrids();
    // A copy, not a reference, so that the comparison at the end can detect a changed cell.
    const std::vector<GridDateBase::Grid> cells = map->MapGrids;
    std::set<int> buildings;
    for (const CityDate& city : map->CityDates) {
        buildings.insert(city.GridNumber);
    }
    ASSERT_GT(buildings.size(), 20u);
    g->Food = 999;
    for (int month = 1; month <= 120; ++month) {
        PlayAMonth();
        const int before = g->Mouth;
        g->DayOver(30);
        // Tests for a difference rather than an increase, so the step from a year's last month to
        // its first passes too.
        ASSERT_NE(g->Mouth, before) << "the month must turn";
        g->Food = 999;
        std::set<int> now;
        for (const CityDate& city : map->CityDates) {
            now.insert(city.GridNumber);
            CheckCity(city, month);
        }
        ASSERT_EQ(now, buildings) << "month " << month;
        // With the sets equal, equal counts also rule out two records sharing one cell.
        ASSERT_EQ(map->CityDates.size(), buildings.size());
        // Stops at the first bad month, since later ones would repeat or build on the same fault.
        if (HasFailure()) {
            break;
        }
    }
    // The refresh restocks cities and never touches the map's cells.
    EXPECT_EQ(map->MapGrids, cells);
    // Without a single artifact on offer, the once-only check would have passed without testing
    // anything.
    EXPECT_FALSE(artifactsSeen.empty());
}

} // namespace
