// The reward rules of a won fight: the campaign's recruit chance and money, the tower's candidates and
// upgrade points, the item tiers of the result panel and which four of many recruit offers it shows.

#include "game/battle/FightEndRules.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace FightEndRules;
using Nation = CardDateBase::NationType;

// One recruit offer and the chance it must have. The tables in this file feed plain values to the
// rules and compare exact results; where a rule depends on luck, the draw is a field of the row,
// so the outcome repeats.
struct ChanceCase {
    const char* name;
    RecruitInput in;
    int chance;
};

// Sets the two values the base chance depends on and leaves the rest at the defaults of
// RecruitInput, so a row names just what it changes.
RecruitInput Recruit(int rare, int level) {
    RecruitInput in;
    in.rare = rare;
    in.heroLevel = level;
    return in;
}

// Works on its own copy and returns it, which lets a row adjust an input inside an expression. The
// change must take its argument by reference, as the auto& lambdas do, or its edits would be lost.
template <class F> RecruitInput With(RecruitInput in, F change) {
    change(in);
    return in;
}

class RecruitChanceTable : public ::testing::TestWithParam<ChanceCase> {};

// The result is compared as it comes, so the rows also pin values below 0 and above 100.
TEST_P(RecruitChanceTable, ChanceInPercent) {
    EXPECT_EQ(RecruitChance(GetParam().in), GetParam().chance);
}

// The rows build on each other. Rarity 1 at level 2 gives 20; the same job makes that 70 and the
// same country 120. Passive twelve adds 20 at level 2 and 40 at level 4, where the base for rarity
// 1 is 60, hence 40 + 60. Rarity 3 at level 5 stays at its base of 40.
INSTANTIATE_TEST_SUITE_P(
    FightEnd, RecruitChanceTable,
    ::testing::Values(
        ChanceCase{"RarityAtTheHeroLevelIsRefused", Recruit(2, 2), -60},
        ChanceCase{"RarityAboveTheHeroLevelIsRefusedHarder", Recruit(3, 1), -180},
        ChanceCase{"OneBelowTheHeroLevelGetsTwenty", Recruit(1, 2), 20},
        ChanceCase{"FarBelowTheHeroLevelGetsTwentyPerLevel", Recruit(0, 3), 60},
        ChanceCase{"TheHerosJobAddsFifty", With(Recruit(1, 2), [](auto& i) { i.sameJob = true; }), 70},
        ChanceCase{"TheHerosCountryAddsAHundred", With(Recruit(1, 2), [](auto& i) { i.sameCountry = true; }),
                   120},
        ChanceCase{"AnotherCountryRefusesAll",
                   With(Recruit(0, 3),
                        [](auto& i) {
                            // sameCountry is left unset, which makes this a foreigner. The base of
                            // 60 and the job's 50 would give 110, but the refusal overrides both
                            // and the result is 0.
                            i.hasCountry = true;
                            i.sameJob = true;
                        }),
                   0},
        ChanceCase{"ItemThirtyNineAddsTen", With(Recruit(1, 2), [](auto& i) { i.item39 = true; }), 30},
        ChanceCase{"PassiveTwelveAtLowLevelAddsTwenty",
                   With(Recruit(1, 2), [](auto& i) { i.passive12 = true; }), 40},
        ChanceCase{"PassiveTwelveGrowsWithTheLevel", With(Recruit(1, 4), [](auto& i) { i.passive12 = true; }),
                   40 + 60},
        ChanceCase{"PassiveTwelveLeavesTheRareOut", With(Recruit(3, 5), [](auto& i) { i.passive12 = true; }),
                   40},
        ChanceCase{"CardTwoOThreeLiftsAnOrcFromBelowZero",
                   With(Recruit(2, 2),
                        [](auto& i) {
                            i.nation = Nation::Orc;
                            // With these counts the refused -60 becomes 30; the next row changes
                            // the nation alone and stays at -60.
                            i.deck203 = {1, 2};
                        }),
                   30},
        ChanceCase{"CardTwoOThreeIgnoresAHuman",
                   With(Recruit(2, 2),
                        [](auto& i) {
                            i.nation = Nation::Human;
                            i.deck203 = {1, 2};
                        }),
                   -60},
        ChanceCase{"CardTwoOFourTakesAKraken",
                   With(Recruit(1, 2),
                        [](auto& i) {
                            i.nation = Nation::Kraken;
                            // A single count in the first place lifts the base of 20 to 30.
                            i.deck204 = {1, 0};
                        }),
                   30}),
    hxtest::CaseName{});

TEST(FightEndRules, RecruitMoneyByRarity) {
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(RecruitMoney(3), (std::pair{200, 300}));
    EXPECT_EQ(RecruitMoney(2), (std::pair{100, 150}));
    EXPECT_EQ(RecruitMoney(1), (std::pair{80, 110}));
    EXPECT_EQ(RecruitMoney(0), (std::pair{60, 90}));
    // A rarity below 0 is paid like rarity 0.
    EXPECT_EQ(RecruitMoney(-1), (std::pair{60, 90}));
}

struct CandidateCase {
    const char* name;
    CandidateInput in;
    int chance;
};

// As with Recruit, the flags keep their defaults; bonus is optional, so rows that are not about it
// leave it at 0.
CandidateInput Candidate(int rare, int level, int bonus = 0) {
    CandidateInput in;
    in.rare = rare;
    in.heroLevel = level;
    in.bonus = bonus;
    return in;
}

class CandidateTable : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(CandidateTable, ChanceInPercent) {
    EXPECT_EQ(CandidateChance(GetParam().in), GetParam().chance);
}

// The tower's rule differs from the campaign's. Rarity 0 at level 3 with a bonus of 10 gives 50,
// where the recruit table has 60, so a bonus can also lower a chance. Job and country together
// bring rarity 1 at level 2 to 50, while in the campaign the job alone makes it 70.
INSTANTIATE_TEST_SUITE_P(FightEnd, CandidateTable,
                         ::testing::Values(CandidateCase{"AtTheLevelTheBonusLifts", Candidate(2, 2, 30), -40},
                                           CandidateCase{"PassiveTwelveSoftensTheRare",
                                                         [] {
                                                             // The lambda is called on the spot, so the row
                                                             // receives the finished input rather than a
                                                             // function.
                                                             auto in = Candidate(2, 1, 30);
                                                             in.passive12 = true;
                                                             return in;
                                                         }(),
                                                         -50},
                                           CandidateCase{"OneBelowIsTwenty", Candidate(1, 2, 30), 20},
                                           CandidateCase{"FarBelowTheBonusLowers", Candidate(0, 3, 10), 50},
                                           CandidateCase{"SameJobAndCountry",
                                                         [] {
                                                             auto in = Candidate(1, 2);
                                                             in.sameJob = true;
                                                             in.sameCountry = true;
                                                             return in;
                                                         }(),
                                                         50},
                                           CandidateCase{"ForeignCountryLowers",
                                                         [] {
                                                             auto in = Candidate(1, 2);
                                                             // A foreign country lowers the chance to -20 here,
                                                             // instead of setting it to 0 as the campaign rule
                                                             // does.
                                                             in.hasCountry = true;
                                                             return in;
                                                         }(),
                                                         -20},
                                           CandidateCase{"PassiveThirtyOneTakesTheUndead",
                                                         [] {
                                                             auto in = Candidate(1, 2);
                                                             in.undead = true;
                                                             in.passive31 = true;
                                                             return in;
                                                         }(),
                                                         60}),
                         hxtest::CaseName{});

// The checks sit on the edges of the bands: 9 against 8 and 5 against 4 for the candidate bonus.
// The kill bonus is 20 for two kills and 30 for three, but seven give 40 and not 70.
TEST(FightEndRules, TowerBonusesByKillsAndMetaOptions) {
    EXPECT_EQ(CandidateBonus(9), (std::pair{20, 40}));
    EXPECT_EQ(CandidateBonus(8), (std::pair{10, 20}));
    EXPECT_EQ(CandidateBonus(5), (std::pair{10, 20}));
    EXPECT_EQ(CandidateBonus(4), (std::pair{0, 0}));
    EXPECT_EQ(TowerKillBonus(0), 0);
    EXPECT_EQ(TowerKillBonus(2), 20);
    EXPECT_EQ(TowerKillBonus(3), 30);
    EXPECT_EQ(TowerKillBonus(7), 40);
    EXPECT_EQ(UpgradePoints(10, false, false), (std::pair{1, 3}));
    EXPECT_EQ(UpgradePoints(10, true, false), (std::pair{1, 4}));
    EXPECT_EQ(UpgradePoints(3, false, true), (std::pair{4, 4}))
        << "a rank too low for points still gets 47's";
}

// Money, the campaign length and the draw v, with the four item views they must produce; 0 is a
// view without an item.
struct TierCase {
    const char* name;
    int money;
    bool actTwo;
    float v;
    std::array<int, 4> views;
};

class ItemTierTable : public ::testing::TestWithParam<TierCase> {};

// Runs the three rules as a chain: money gives a tier, the draw may lower it, and the lowered tier
// picks the views.
TEST_P(ItemTierTable, ViewsOfTheMoney) {
    const TierCase& c = GetParam();
    EXPECT_EQ(ItemViews(LowerTier(ItemTier(c.money), c.actTwo, c.v)), c.views);
}

// A small v lowers the tier. With 3001 money, 0.85 keeps it, 0.5 takes off one and 0.3 two, but in
// the short campaign 0.3 takes off just one. The limits 400 and 900 still belong to the tier
// below, and lowering 401 gives nothing instead of a negative tier.
INSTANTIATE_TEST_SUITE_P(
    FightEnd, ItemTierTable,
    ::testing::Values(TierCase{"FourHundredGivesNothing", 400, false, 0.9f, {0, 0, 0, 0}},
                      TierCase{"FourHundredAndOneGivesOne", 401, false, 0.9f, {1, 0, 0, 0}},
                      TierCase{"LoweredBelowZeroGivesNothing", 401, false, 0.1f, {0, 0, 0, 0}},
                      TierCase{"ThreeThousandAndOneUnlowered", 3001, false, 0.85f, {1, 1, 2, 2}},
                      TierCase{"ThreeThousandAndOneLoweredByOne", 3001, false, 0.5f, {1, 2, 2, 0}},
                      TierCase{"ThreeThousandAndOneLoweredByTwo", 3001, false, 0.3f, {2, 2, 0, 0}},
                      TierCase{"ShortCampaignLowersLessOften", 3001, true, 0.7f, {1, 1, 2, 2}},
                      TierCase{"ShortCampaignByOneBelowSixTenths", 3001, true, 0.3f, {1, 2, 2, 0}},
                      TierCase{"NineHundredIsTierTwo", 900, false, 0.9f, {1, 1, 0, 0}},
                      TierCase{"NineHundredAndOneIsTierThree", 901, false, 0.9f, {1, 1, 1, 0}}),
    hxtest::CaseName{});

struct TowerItemCase {
    const char* name;
    int kills;
    int option;
    float v;
    std::array<int, 4> views;
};

class TowerItemTable : public ::testing::TestWithParam<TowerItemCase> {};

// The option reaches the rule through TowerItemBonus, so a row tests both functions together.
TEST_P(TowerItemTable, ViewsOfTheKills) {
    const TowerItemCase& c = GetParam();
    EXPECT_EQ(TowerItemViews(c.kills, TowerItemBonus(c.option), c.v), c.views);
}

// A low v is the lucky side: nine kills give a rare at 0.39 and two normal items at 0.41, while
// option 3 still gives the rare at 0.69. Five kills without an option stay at one item even at
// 0.0. Tower items fill the views from the last place, unlike the money tiers.
INSTANTIATE_TEST_SUITE_P(
    FightEnd, TowerItemTable,
    ::testing::Values(TowerItemCase{"ManyKillsLuckyGetARare", 9, 0, 0.39f, {0, 0, 0, 2}},
                      TowerItemCase{"ManyKillsOtherwiseTwoNormal", 9, 0, 0.41f, {0, 0, 1, 1}},
                      TowerItemCase{"MetaOptionWidensTheRare", 9, 3, 0.69f, {0, 0, 0, 2}},
                      TowerItemCase{"FiveKillsAtLeastOne", 5, 0, 0.0f, {0, 0, 0, 1}},
                      TowerItemCase{"FiveKillsLuckyTwo", 5, 2, 0.1f, {0, 0, 1, 1}},
                      TowerItemCase{"FewKillsLuckyOne", 4, 1, 0.29f, {0, 0, 0, 1}},
                      TowerItemCase{"FewKillsOtherwiseNone", 4, 1, 0.31f, {0, 0, 0, 0}}),
    hxtest::CaseName{});

Card Offer(int number, int rare) {
    Card c;
    c.Number = number;
    c.Rare = rare;
    return c;
}

// Rarity decides first, and equal rarities keep the order of the kills. Card 4 has rarity 3 and
// leads; 2 and 5 share rarity 2 and stay in that order; 3 follows with rarity 1, and card 1 with
// rarity 0 is dropped.
TEST(FightEndRules, FiveOffersShowTheFourOfHighestRarityInKillOrder) {
    const std::vector<Card> offers = {Offer(1, 0), Offer(2, 2), Offer(3, 1), Offer(4, 3), Offer(5, 2)};
    std::vector<int> shown;
    for (const Card& c : FirstFourByRarity(offers)) {
        shown.push_back(c.Number);
    }
    EXPECT_EQ(shown, (std::vector<int>{4, 2, 5, 3}));
}

// The sum is held between 0 and Health: 8 + 4 is cut to 10, and -5 + 2 is raised from -3 to 0.
TEST(FightEndRules, HealingStaysWithinTheCardsHealth) {
    Card c;
    c.Health = 10;
    c.NowHealth = 0;
    EXPECT_EQ(Healed(c, 4), 4) << "a dead card comes back";
    c.NowHealth = 8;
    EXPECT_EQ(Healed(c, 4), 10);
    c.NowHealth = -5;
    EXPECT_EQ(Healed(c, 2), 0);
}

} // namespace
