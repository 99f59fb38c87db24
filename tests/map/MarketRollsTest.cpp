// The draws that stock a city, on rows of the tests' own and with the generator scripted where the
// exact draws matter: item pools and scrolls, the item market's counts by rank with its prices, the army
// market's counts and the picks that pass down, army candidates by building, messages and message cells.

#include "CaseName.h"
#include "MapFixture.h"
#include "engine/platform/Log.h"

#include <map>
#include <set>

namespace {

using Country = TableEnums::CountryType;
using Nation = TableEnums::NationType;
using Job = heroDateBase::JobType;
using Rare = ItemDateBase::RareType;
using Equip = ItemDateBase::EquipType;
using Build = TableEnums::GridBuildType;
using Terrain = TableEnums::GridType;

class Rolls : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        ClearItems();
        ClearCards();
        g->ArtifactItem.clear();
        g->AllDeck.clear();
        g->NowHero.JobType = Job::fighter;
        g->NowHero.Level = 1;
        g->NowHero.IsIns = false;
    }

    // `count` rows of a rarity from `first` on, each priced 100 x its number.
    void Items(int first, int count, Rare rare) {
        for (int n = first; n < first + count; ++n) {
            SetItem(n, rare, 100 * n);
        }
    }

    // A scroll item leading to hero row `row` of that job and level.
    void Scroll(int item, int row, Job job, int level) {
        SetItem(item, Rare::Rare, 800, Equip::Scroll, row);
        heroDateBase::Hero& h = g->HeroDateBase->HeroDate[static_cast<std::size_t>(row)];
        h.JobType = job;
        h.Level = level;
    }

    Rare RareOf(int item) { return g->ItemDateBase->ItemDate[static_cast<std::size_t>(item)].RareType; }
    bool IsScroll(int item) {
        return g->ItemDateBase->ItemDate[static_cast<std::size_t>(item)].EquipType == Equip::Scroll;
    }
};

TEST_F(Rolls, ItemPoolsLeaveOutScrollsItemFortyAndUnwrittenRows) {
    Items(1, 3, Rare::Normal);
    SetItem(40, Rare::Normal, 10);
    SetItem(41, Rare::Rare, 10);
    Scroll(60, 15, Job::fighter, 2);
    g->ArtifactItem = {54, 55};
    EXPECT_EQ(map->GetRareItem(Rare::Normal), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(map->GetRareItem(Rare::Rare), (std::vector<int>{41}));
    EXPECT_EQ(map->GetRareItem(Rare::Artifact), (std::vector<int>{54, 55}));
}

TEST_F(Rolls, ScrollsForTheHerosJobAndNextLevelWhileTheirCountryIsAFriend) {
    Scroll(61, 15, Job::fighter, 2);  // next level: offered
    Scroll(62, 16, Job::fighter, 3);  // a level too far
    Scroll(63, 17, Job::Wizard, 2);   // another job
    Scroll(72, 18, Job::fighter, 2);  // GaoTa's
    Scroll(70, 19, Job::fighter, 2);  // QiQiu's
    Scroll(101, 20, Job::fighter, 2); // MuYuan's
    g->CountryDic.clear();
    g->CountryDic.insert_or_assign(Country::GaoTa, 1);
    g->CountryDic.insert_or_assign(Country::MuYuan, 5);
    g->EnemyCountry = Country::GaoTa;
    EXPECT_EQ(map->GetScrollItem(), (std::vector<int>{61, 101}));
    // A first job's scrolls lead to level 1 whatever the hero's level.
    g->NowHero.IsIns = true;
    g->NowHero.Level = 5;
    Scroll(64, 21, Job::fighter, 1);
    EXPECT_EQ(map->GetScrollItem(), (std::vector<int>{64}));
}

TEST_F(Rolls, RandomScrollIsOneOfThemOrNothing) {
    EXPECT_EQ(map->GetRandomScroll(), 0);
    Scroll(61, 15, Job::fighter, 2);
    Scroll(65, 16, Job::fighter, 2);
    hx::Random::script({1});
    EXPECT_EQ(map->GetRandomScroll(), 65);
}

struct ItemMarketCase {
    const char* name;
    int rank;
    std::vector<double> counts; // the count draws, in the order the rank makes them
    int normals, rares, artifacts;
};

const ItemMarketCase kItemMarkets[] = {
    {"RankZeroFewest", 0, {4, 0}, 4, 0, 0}, {"RankZeroMost", 0, {5, 0}, 5, 0, 0},
    {"RankOne", 1, {8, 0, 2}, 6, 2, 0},     {"RankTwo", 2, {9, 4}, 4, 4, 1},
    {"RankThree", 3, {1, 5}, 4, 5, 1},      {"RankFour", 4, {2, 6}, 2, 6, 2},
    {"RankFive", 5, {6}, 1, 6, 3},          {"AboveFive", 9, {5}, 2, 5, 3},
    {"BelowZero", -1, {5}, 2, 5, 3},
};

class ItemMarket : public Rolls, public ::testing::WithParamInterface<ItemMarketCase> {};

// Three scrolls first, then artifacts, rares and normals; reversed; every price 90..129 % of the table's.
TEST_P(ItemMarket, CountsByRankAndTheOrderOfTheOffers) {
    const ItemMarketCase& c = GetParam();
    Items(1, 12, Rare::Normal);
    Items(20, 12, Rare::Rare);
    Scroll(61, 15, Job::fighter, 2);
    Scroll(62, 16, Job::fighter, 2);
    Scroll(63, 17, Job::fighter, 2);
    Scroll(64, 18, Job::fighter, 2);
    g->ArtifactItem = {150, 151, 152, 153};
    for (int n : g->ArtifactItem) {
        SetItem(n, Rare::Artifact, 5000);
    }
    hx::Random::script(c.counts);
    const auto market = map->GetMarketItem(c.rank);
    EXPECT_EQ(hx::Random::scriptedLeft(), 0u);
    ASSERT_EQ(market.size(), static_cast<std::size_t>(3 + c.normals + c.rares + c.artifacts));
    std::vector<char> kinds;
    for (const auto& [item, price] : market) {
        const char kind = IsScroll(item)                   ? 's'
                          : RareOf(item) == Rare::Artifact ? 'a'
                          : RareOf(item) == Rare::Rare     ? 'r'
                                                           : 'n';
        kinds.push_back(kind);
        const int money = g->ItemDateBase->ItemDate[static_cast<std::size_t>(item)].Money;
        EXPECT_GE(price, money * 90 / 100) << item;
        EXPECT_LE(price, money * 129 / 100) << item;
    }
    std::vector<char> expected;
    expected.insert(expected.end(), static_cast<std::size_t>(c.normals), 'n');
    expected.insert(expected.end(), static_cast<std::size_t>(c.rares), 'r');
    expected.insert(expected.end(), static_cast<std::size_t>(c.artifacts), 'a');
    expected.insert(expected.end(), 3, 's');
    EXPECT_EQ(kinds, expected);
    // Offered artifacts have left the run's pool.
    EXPECT_EQ(g->ArtifactItem.size(), static_cast<std::size_t>(4 - c.artifacts));
    std::set<int> distinct;
    for (const auto& offer : market) {
        EXPECT_TRUE(distinct.insert(offer[0]).second) << "offered twice: " << offer[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Map, ItemMarket, ::testing::ValuesIn(kItemMarkets), hxtest::CaseName{});

TEST_F(Rolls, PicksAndPricesAreTheScriptedDraws) {
    Items(1, 5, Rare::Normal);
    // Rank 0: total 4, rares 0; no scrolls, so the picks are normals 0, 0, 2, 1 of the shrinking pool;
    // then one price draw per offer (10..49 over 80).
    hx::Random::script({4, 0, 0, 0, 2, 1, 10, 49, 20, 30});
    const auto market = map->GetMarketItem(0);
    // Picked 1, 2, 5, 4 (out of 1..5, then 2..5, 3..5, 3 4), then reversed.
    const std::vector<std::array<int, 2>> expected = {
        {4, 400 * 90 / 100}, {5, 500 * 129 / 100}, {2, 200 * 100 / 100}, {1, 100 * 110 / 100}};
    EXPECT_EQ(market, expected);
}

TEST_F(Rolls, AnArtifactOfferedOnceIsNeverOfferedAgain) {
    Items(1, 12, Rare::Normal);
    Items(20, 12, Rare::Rare);
    g->ArtifactItem = {150, 151, 152, 153, 154, 155};
    for (int n : g->ArtifactItem) {
        SetItem(n, Rare::Artifact, 5000);
    }
    std::set<int> seen;
    for (int i = 0; i < 6; ++i) {
        for (const auto& offer : map->GetMarketItem(5)) {
            if (RareOf(offer[0]) == Rare::Artifact) {
                EXPECT_TRUE(seen.insert(offer[0]).second) << offer[0];
            }
        }
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(g->ArtifactItem.empty());
}

class ArmyMarket : public Rolls {
protected:
    // Neutral cards of the run's nations for a town: four of each rarity, 100 + 10 x rarity on.
    void NeutralCards(std::initializer_list<int> rarities) {
        for (int r : rarities) {
            for (int i = 0; i < 4; ++i) {
                SetCard(100 + 10 * r + i, r, Country::Empty, Nation::Human);
            }
        }
    }
    int RareOf(int card) { return g->CardDateBase->CardDate[static_cast<std::size_t>(card)].Rare; }
    std::vector<int> Rarities(const std::vector<int>& market) {
        std::vector<int> out;
        for (int c : market) {
            out.push_back(RareOf(c));
        }
        return out;
    }
};

TEST_F(ArmyMarket, RankZeroOffersOneUncommonFirstAndThreeCommon) {
    NeutralCards({0, 1, 2, 3});
    EXPECT_EQ(Rarities(map->GetMarketAmy(0, Build::Town, Country::Empty)), (std::vector<int>{1, 0, 0, 0}));
}

struct ArmyCase {
    const char* name;
    int rank;
    std::vector<double> counts;
    std::vector<int> rarities; // of the market, in order
};

const ArmyCase kArmies[] = {
    {"RankOne", 1, {}, {1, 1, 0, 0, 0}},
    {"RankTwo", 2, {6, 1, 3}, {1, 1, 1, 0, 0, 2}},
    {"RankThree", 3, {1, 4}, {1, 1, 1, 1, 2, 2, 3}},
    {"RankFour", 4, {8, 3}, {1, 1, 1, 0, 2, 2, 2, 3}},
    {"RankFive", 5, {2}, {1, 1, 1, 2, 2, 2, 3, 3}},
    {"AboveFive", 8, {}, {1, 1, 1, 2, 2, 2, 3, 3}},
};

class ArmyCounts : public ArmyMarket, public ::testing::WithParamInterface<ArmyCase> {};

TEST_P(ArmyCounts, ByRankCommonestFirst) {
    const ArmyCase& c = GetParam();
    NeutralCards({0, 1, 2, 3});
    // The count draws, then one pick draw per offer (always the first card left).
    std::vector<double> script = c.counts;
    script.insert(script.end(), c.rarities.size(), 0);
    hx::Random::script(script);
    const std::vector<int> market = map->GetMarketAmy(c.rank, Build::Town, Country::Empty);
    EXPECT_EQ(hx::Random::scriptedLeft(), 0u);
    EXPECT_EQ(Rarities(market), c.rarities);
}

INSTANTIATE_TEST_SUITE_P(Map, ArmyCounts, ::testing::ValuesIn(kArmies), hxtest::CaseName{});

// Rank 3 in a town without a neutral legendary: the legendary pick passes down to the rares.
TEST_F(ArmyMarket, AnEmptyPoolPassesItsPicksDown) {
    NeutralCards({0, 1, 2});
    hx::Random::script({1, 3}); // one legendary, three uncommon (and so one common)
    const std::vector<int> market = map->GetMarketAmy(3, Build::Town, Country::Empty);
    EXPECT_EQ(Rarities(market), (std::vector<int>{1, 1, 1, 0, 2, 2, 2}));
    // With no rares either, those picks pass on to the uncommon cards.
    ClearCards();
    NeutralCards({0, 1});
    hx::Random::script({1, 3});
    // Six uncommon picks find four cards: the two left over are dropped.
    EXPECT_EQ(Rarities(map->GetMarketAmy(3, Build::Town, Country::Empty)), (std::vector<int>{1, 1, 1, 1, 0}));
}

TEST_F(ArmyMarket, ALegendaryInTheDeckIsNotOfferedAgain) {
    SetCard(200, 3, Country::Empty, Nation::Human);
    SetCard(201, 3, Country::Empty, Nation::Human);
    CardDateBase::Card owned;
    owned.Number = 200;
    g->AllDeck = {owned};
    EXPECT_EQ(map->GetAmyList(3, Build::Town, Country::Empty), std::vector<int>{201});
    EXPECT_EQ(map->GetAmyList(3, Build::Town, Country::Empty).size(), 1u);
}

struct CandidateCase {
    const char* name;
    Build building;
    Country cityCountry;
    std::vector<int> expected;
};

// Cards: 1 GaoTa fighter, 2 MuYuan wizard, 3 neutral Human archer, 4 neutral Elf pastor (Elf is not one
// of the run's nations), 5 pirate (HaiDao), 6 QiQiu (the hero's) Orc fighter, 7 neutral Dwarf thief,
// 8 neutral Human priest, 9 ShengJiao Human wizard, 10 QiQiu Dragon fighter.
const CandidateCase kCandidates[] = {
    {"MainCityOwnCountryOnly", Build::MainCity, Country::QiQiu, {6, 10}},
    {"EndCityOwnCountryOnly", Build::EndCity, Country::GaoTa, {1}},
    {"WarCollegeFriendsAndNeutralsOfItsJobs", Build::WarCollege, Country::Empty, {3, 7}},
    {"MagicCollegeFriendsAndNeutralsOfItsJobs", Build::MagicCollege, Country::Empty, {2, 8, 9}},
    {"IslandHerosPeopleAndOrcsAndDwarves", Build::Island, Country::Empty, {6, 7}},
    {"TownNeutralsOfTheRunsNations", Build::Town, Country::Empty, {3, 7, 8}},
    {"GateNeutralsOfTheRunsNations", Build::GateE, Country::GaoTa, {3, 7, 8}},
};

class ArmyCandidates : public ArmyMarket, public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(ArmyCandidates, FollowTheirBuildingsRule) {
    SetCard(1, 0, Country::GaoTa, Nation::Human, Job::fighter);
    SetCard(2, 0, Country::MuYuan, Nation::Human, Job::Wizard);
    SetCard(3, 0, Country::Empty, Nation::Human, Job::Archers);
    SetCard(4, 0, Country::Empty, Nation::Elf, Job::Pastor);
    SetCard(5, 0, Country::HaiDao, Nation::Human, Job::fighter);
    SetCard(6, 0, Country::QiQiu, Nation::Orc, Job::fighter);
    SetCard(7, 0, Country::Empty, Nation::Dwarf, Job::Thief);
    SetCard(8, 0, Country::Empty, Nation::Human, Job::Pastor);
    SetCard(9, 0, Country::ShengJiao, Nation::Human, Job::Wizard);
    SetCard(10, 0, Country::QiQiu, Nation::Dragon, Job::fighter);
    SetCard(11, 1, Country::GaoTa, Nation::Human, Job::fighter); // another rarity: never a candidate
    g->NowHero.CountryType = Country::QiQiu;
    g->EnemyCountry = Country::GaoTa;
    g->CountryDic.clear();
    for (Country c : {Country::GaoTa, Country::MuYuan, Country::ShengJiao}) {
        g->CountryDic.insert_or_assign(c, 5);
    }
    const CandidateCase& c = GetParam();
    EXPECT_EQ(map->GetAmyList(0, c.building, c.cityCountry), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Map, ArmyCandidates, ::testing::ValuesIn(kCandidates), hxtest::CaseName{});

// A city takes its country's cards and each neutral card of the run's nations on a draw below 0.1; a
// port pirates and neutrals below 0.3. One draw per neutral card that could come, in card order.
TEST_F(ArmyMarket, CitiesAndPortsDrawForTheirNeutrals) {
    SetCard(1, 0, Country::LongYa, Nation::Human);
    SetCard(2, 0, Country::Empty, Nation::Human);
    SetCard(3, 0, Country::Empty, Nation::Elf); // not a nation of the run: no draw
    SetCard(4, 0, Country::Empty, Nation::Orc);
    SetCard(5, 0, Country::HaiDao, Nation::Human);
    hx::Random::script({0.05, 0.2});
    EXPECT_EQ(map->GetAmyList(0, Build::City, Country::LongYa), (std::vector<int>{1, 2}));
    EXPECT_EQ(hx::Random::scriptedLeft(), 0u);
    hx::Random::script({0.29, 0.31});
    EXPECT_EQ(map->GetAmyList(0, Build::PoolW, Country::Empty), (std::vector<int>{2, 5}));
    EXPECT_EQ(hx::Random::scriptedLeft(), 0u);
}

TEST_F(ArmyMarket, AWarCollegeNeverOffersMagesNorTheEnemysCards) {
    for (int n = 1; n <= 40; ++n) {
        const Job job = static_cast<Job>(n % 5);
        const Country country = static_cast<Country>(n % 8);
        SetCard(n, 0, country, n % 3 == 0 ? Nation::Human : Nation::Orc, job);
    }
    g->EnemyCountry = Country::GaoTa;
    int offered = 0;
    for (int seed = 0; seed < 5; ++seed) {
        hx::Random::initState(seed);
        for (int card : map->GetMarketAmy(1, Build::WarCollege, Country::Empty)) {
            ++offered;
            const CardDateBase::Card& row = g->CardDateBase->CardDate[static_cast<std::size_t>(card)];
            EXPECT_NE(row.JobType, Job::Wizard);
            EXPECT_NE(row.JobType, Job::Pastor);
            EXPECT_NE(row.countryType, Country::GaoTa);
        }
    }
    EXPECT_GT(offered, 10);
}

class Messages : public Rolls {
protected:
    void SetUp() override {
        Rolls::SetUp();
        auto& rows = map->EventsDateBase->MassagesDate;
        rows.clear();
        // Message n is row n - 1: towns' 1..7 (5 a late one), cities' 8..30 (8, 29, 30 late), ports' 31.
        for (int m = 1; m <= 31; ++m) {
            const Build kind = m <= 7 ? Build::Town : m <= 30 ? Build::City : Build::PoolE;
            rows.push_back({m, {100 + m, 200 + m}, 0, kind, "传闻", "话"});
        }
        map->CityDates.clear();
        map->InsCityDate(20, Build::Town);
        map->CountryDic.clear();
        map->CountryDic.insert_or_assign(Country::LongYa, 0);
        map->InsCityDate(30, Build::City);
        map->InsCityDate(40, Build::PoolW);
        map->InsCityDate(50, Build::WarCollege);
        g->IsActTwo = false;
    }

    std::set<int> Drawn(int cityPos, int times) {
        std::set<int> out;
        for (int i = 0; i < times; ++i) {
            const std::vector<int> m = map->GetMassageType(cityPos);
            EXPECT_EQ(m.size(), 2u);
            if (m[0] > 0) {
                EXPECT_TRUE(m[1] == 100 + m[0] || m[1] == 200 + m[0]) << m[0] << " " << m[1];
            }
            out.insert(m[0]);
        }
        return out;
    }
};

TEST_F(Messages, EachBuildingDrawsItsOwnKind) {
    hx::Random::initState(1);
    EXPECT_EQ(Drawn(0, 200), (std::set<int>{1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(Drawn(2, 20), (std::set<int>{31}));
    EXPECT_EQ(Drawn(3, 5), (std::set<int>{0}));
    EXPECT_EQ(map->GetMassageType(9), (std::vector<int>{0, 0}));
}

TEST_F(Messages, LateMessagesComeInTheLastActAndEightOnlyFromTheBestFriends) {
    hx::Random::initState(2);
    g->ActNumber = 3;
    EXPECT_EQ(Drawn(0, 200), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    g->CountryDic.insert_or_assign(Country::LongYa, 8);
    std::set<int> city = Drawn(1, 400);
    EXPECT_TRUE(city.count(29) && city.count(30));
    EXPECT_FALSE(city.count(8));
    g->CountryDic.insert_or_assign(Country::LongYa, 9);
    EXPECT_TRUE(Drawn(1, 400).count(8));
    // An owner that is none of the run's countries keeps message 8 too.
    g->CountryDic.erase(Country::LongYa);
    EXPECT_TRUE(Drawn(1, 400).count(8));
    g->ActNumber = 2;
    city = Drawn(1, 400);
    EXPECT_FALSE(city.count(8) || city.count(29) || city.count(30));
    EXPECT_FALSE(Drawn(0, 200).count(5));
}

TEST_F(Messages, TheShortCampaignIsLateAtItsLastStage) {
    g->IsActTwo = true;
    g->ActNumber = 2;
    g->TempFightTimes = 4; // stage 3: not yet
    hx::Random::initState(3);
    EXPECT_FALSE(Drawn(0, 200).count(5));
    g->TempFightTimes = 5; // stage 4
    EXPECT_TRUE(Drawn(0, 200).count(5));
}

TEST_F(Messages, TheEventComesFromTheDrawnMessagesOwnList) {
    hx::Random::script({3, 1}); // the fourth town message, its second event
    EXPECT_EQ(map->GetMassageType(0), (std::vector<int>{4, 204}));
    map->EventsDateBase->MassagesDate[3].EventNumber.clear();
    hx::Random::script({3});
    EXPECT_EQ(map->GetMassageType(0), (std::vector<int>{4, 0}));
    EXPECT_EQ(hx::Random::scriptedLeft(), 0u);
}

class MessageCells : public Rolls {
protected:
    void SetUp() override {
        Rolls::SetUp();
        Table().Map01 = Layout(Terrain::Sea, {},
                               {{20, Terrain::Grass},
                                {21, Terrain::Mountain},
                                {22, Terrain::City},
                                {23, Terrain::Forest},
                                {24, Terrain::Grass}});
        g->MapNumber = 1;
        map->CityDates.clear();
        map->CreatGrids();
    }
    void SetEvent(int n, int e, int message = 0) {
        Cell(n)->TheGrid.EventNumber = e;
        Cell(n)->TheGrid.MassageNumber = message;
    }
};

TEST_F(MessageCells, AnEmptyCellNotYetLeftOnLandOrAtSea) {
    g->MovedGridNumber = {24};
    std::set<int> land;
    std::set<int> sea;
    for (int i = 0; i < 200; ++i) {
        land.insert(map->GetPosNumber(true));
        sea.insert(map->GetPosNumber(false));
    }
    EXPECT_EQ(land, (std::set<int>{20, 23})); // not a mountain, a city tile or a cell left
    EXPECT_GT(sea.size(), 100u);
    for (int n : sea) {
        EXPECT_EQ(Cell(n)->TheGrid.GridType, Terrain::Sea) << n;
    }
}

TEST_F(MessageCells, WhenAllAreTakenACellWithAMessageServesAgainElseNone) {
    g->MovedGridNumber = {24};
    SetEvent(20, -1);
    SetEvent(23, 12, 3);
    EXPECT_EQ(map->GetPosNumber(true), 23);
    SetEvent(23, 12, 0);
    EXPECT_EQ(map->GetPosNumber(true), -1);
    for (const auto& cell : map->Grids) {
        if (cell->TheGrid.GridType == Terrain::Sea) {
            cell->TheGrid.EventNumber = -1;
        }
    }
    EXPECT_EQ(map->GetPosNumber(false), -1);
    SetEvent(100, -1, 2);
    EXPECT_EQ(map->GetPosNumber(false), 100);
}

} // namespace
