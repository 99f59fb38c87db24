// The statistics of a won fight: what the counters are worth to each quest-scroll ritual, the streak
// records in the profile's text records, and the shortest won fight kept apart from "never won".

#include "game/battle/FightStatsRules.h"

#include "CaseName.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace FightStatsRules;
using Country = TableEnums::CountryType;
using Job = TableEnums::JobType;

// Card numbers of the lookup: 1..3 fighters of GaoTa, 4 a wizard of MuYuan, 5 a thief of no country.
CardFacts Lookup(int number) {
    if (number >= 1 && number <= 3) {
        return {Country::GaoTa, Job::fighter};
    }
    if (number == 4) {
        return {Country::MuYuan, Job::Wizard};
    }
    // Every number outside 1 to 4 ends here. Its Country::Empty is counted as a country of its
    // own: cards 1, 4 and 5 make three in ThreeCountriesWithNone, while 1, 2 and 4 make only two.
    return {Country::Empty, Job::Thief};
}

// The counters of a won fight with nothing counted: entries 3, 6, 7 and 9 are lists by then.
Counters Zero() {
    // Each entry starts as one element holding 0, so a case can write c[k][0] directly. The 39
    // entries are indexes 0 to 38; the cases below reach up to 37.
    Counters c(39, std::vector<int>{0});
    // The list entries must be truly empty: a leftover 0 would be read as a placed card, a buffed
    // card or a kill. It also means c[k][0] is out of range for them until a case fills them.
    for (std::size_t k : {3u, 6u, 7u, 9u}) {
        c[k].clear();
    }
    return c;
}

// Runs the whole ritual calculation with GaoTa as the home country and picks the first pair whose
// job matches, so a case sees one ritual and ignores the rest.
int Amount(const Counters& c, int job, std::vector<int> hurt = {}) {
    for (const auto& [j, a] : Rituals(c, Country::GaoTa, hurt, Lookup)) {
        if (j == job) {
            return a;
        }
    }
    // A ritual absent from the result is a failure, not an amount of 0. The -1 matches no amount
    // in the table, so the caller's comparison fails as well.
    ADD_FAILURE() << "no ritual " << job;
    return -1;
}

// One ritual checked against one set of counters. An empty set leaves the counters as Zero made
// them, and hurt holds card numbers that go through Lookup, so {2, 4} means a fighter and a
// wizard.
struct RitualCase {
    const char* name;
    int job;
    std::function<void(Counters&)> set;
    std::vector<int> hurt;
    int amount;
};

class RitualTable : public ::testing::TestWithParam<RitualCase> {};

TEST_P(RitualTable, AmountOfAWonFight) {
    const RitualCase& c = GetParam();
    Counters counters = Zero();
    // Calling an empty std::function throws std::bad_function_call, so the cases given nullptr
    // have to skip this step.
    if (c.set) {
        c.set(counters);
    }
    EXPECT_EQ(Amount(counters, c.job, c.hurt), c.amount);
}

// For the single-number entries only: on 3, 6, 7 or 9 the element 0 does not exist after Zero. The
// values are captured by copy because the lambda runs long after Set has returned.
auto Set(std::size_t k, int v) {
    return [k, v](Counters& c) { c[k][0] = v; };
}
// Replaces the whole entry, so the length of v is what a ritual that counts list items sees: {7,
// 7, 8} gives 3 for job 19, duplicates included.
auto List(std::size_t k, std::vector<int> v) {
    return [k, v](Counters& c) { c[k] = v; };
}

// The thresholds come in pairs, one case on the limit and one just past it: job 7 still pays at 20
// and not at 21, job 11 pays at 200 and not at 199, job 10 at four cards and not at three. Jobs 8,
// 19 and 40 return a quantity instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    FightStats, RitualTable,
    ::testing::Values(RitualCase{"NoHeroSkillGivesItsPoint", 3, nullptr, {}, 1},
                      RitualCase{"AHeroSkillTakesItAway", 3, Set(1, 1), {}, 0},
                      RitualCase{"EveryWonFightCounts", 4, nullptr, {}, 1},
                      RitualCase{"NoCardPlacedCountsAsHome", 6, nullptr, {}, 1},
                      RitualCase{"OnlyHomeCardsPlaced", 6, List(3, {1, 2, 3}), {}, 1},
                      RitualCase{"AForeignCardPlaced", 6, List(3, {1, 4}), {}, 0},
                      RitualCase{"TwentyMinionDamageStillCounts", 7, Set(4, 20), {}, 1},
                      RitualCase{"TwentyOneMinionDamageDoesNot", 7, Set(4, 21), {}, 0},
                      RitualCase{"HeroDamageAddsItself", 8, Set(5, 57), {}, 57},
                      RitualCase{"OnlyFightersHurt", 9, nullptr, {1, 3}, 1},
                      RitualCase{"AWizardHurt", 9, nullptr, {2, 4}, 0},
                      RitualCase{"NobodyHurt", 9, nullptr, {}, 1},
                      RitualCase{"FourBuffedCards", 10, List(7, {11, 12, 13, 14}), {}, 1},
                      RitualCase{"ThreeBuffedCards", 10, List(7, {11, 12, 13}), {}, 0},
                      RitualCase{"TwoHundredHeroDamage", 11, Set(5, 200), {}, 1},
                      RitualCase{"OneNinetyNineHeroDamage", 11, Set(5, 199), {}, 0},
                      RitualCase{"ThreeCountriesWithNone", 12, List(3, {1, 4, 5}), {}, 1},
                      RitualCase{"TwoCountries", 12, List(3, {1, 2, 4}), {}, 0},
                      RitualCase{"KillsCountByTheList", 19, List(9, {7, 7, 8}), {}, 3},
                      RitualCase{"EachColourTenTimes",
                                 24,
                                 [](Counters& c) {
                                     for (std::size_t k = 11; k <= 16; ++k) {
                                         c[k][0] = 10;
                                     }
                                 },
                                 {},
                                 1},
                      RitualCase{"OneColourShort",
                                 24,
                                 [](Counters& c) {
                                     for (std::size_t k = 11; k <= 16; ++k) {
                                         c[k][0] = 10;
                                     }
                                     // Five of the six entries still hold 10, so a rule that
                                     // summed them (59) or accepted any single one would be caught
                                     // here.
                                     c[14][0] = 9;
                                 },
                                 {},
                                 0},
                      RitualCase{"RecolouredWindAndFire",
                                 40,
                                 [](Counters& c) {
                                     // The amount is the sum of the two entries, 3 + 4 = 7;
                                     // different values show that both are read.
                                     c[28][0] = 3;
                                     c[30][0] = 4;
                                 },
                                 {},
                                 7},
                      RitualCase{"EveryColourExploded",
                                 43,
                                 [](Counters& c) {
                                     for (std::size_t k = 32; k <= 37; ++k) {
                                         c[k][0] = 1;
                                     }
                                 },
                                 {},
                                 1},
                      RitualCase{"OneColourNotExploded",
                                 43,
                                 [](Counters& c) {
                                     // Stops at 36, leaving entry 37 at 0, so the last entry of
                                     // the range is proved to matter.
                                     for (std::size_t k = 32; k <= 36; ++k) {
                                         c[k][0] = 1;
                                     }
                                 },
                                 {},
                                 0}),
    hxtest::CaseName{});

TEST(FightStats, RecordsAreReadByTheirKey) {
    // The records stand in another order than the fields of Records (skill, damage, clear), so
    // reading by position would give wrong numbers.
    const std::vector<std::string> dates = {"Other-3", "DamageCount-25", "SkillCount-4", "ClearCount-11"};
    EXPECT_EQ(ReadRecords(dates), (Records{4, 25, 11}));
    EXPECT_EQ(ReadRecords({"Other-3"}), (Records{0, 0, 0})) << "absent records are 0";
    // The unreadable first record yields 0 and ends the search; the valid 5 behind it is not used
    // as a fallback.
    EXPECT_EQ(ReadRecords({"SkillCount-x", "SkillCount-5"}).skill, 0) << "the first record of a key counts";
}

TEST(FightStats, WritingRecordsKeepsTheOthersInOrderAndDropsOldForms) {
    // Covers what has to go: a current record, a key with a space before the dash, and a second
    // SkillCount. The three new records are then appended as skill, damage, clear, whatever places
    // the old ones had.
    const std::vector<std::string> dates = {"A-1",          "SkillCount-2", "B-2",         "DamageCount -7",
                                            "ClearCount-3", "C-3",          "SkillCount-9"};
    EXPECT_EQ(
        WriteRecords(dates, Records{5, 30, 12}),
        (std::vector<std::string>{"A-1", "B-2", "C-3", "SkillCount-5", "DamageCount-30", "ClearCount-12"}));
}

// The stored number and the text records are separate inputs, because a stored 0 alone cannot tell
// a win in round 0 from no win at all.
struct ShortCase {
    const char* name;
    int stored;
    std::vector<std::string> dates;
    int round;
    int best;
};

class ShortestTable : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortestTable, KeepsTheShortestWin) {
    // A copy, since ShortestFight edits the records it is given and the parameter is const.
    ShortCase c = GetParam();
    EXPECT_EQ(ShortestFight(c.stored, c.dates, c.round), c.best);
    // Exactly one record must match the result, also where the case began with none, so the record
    // is added when missing and not doubled when present.
    EXPECT_EQ(std::count(c.dates.begin(), c.dates.end(), "ShortFightRound-" + std::to_string(c.best)), 1);
    // A second win of the same length leaves it.
    EXPECT_EQ(ShortestFight(c.best, c.dates, c.best + 3), c.best);
}

// With stored 0, the record decides: without one, round 6 is taken; with ShortFightRound-0, round
// 5 loses to 0. A nonzero stored value counts even without a record, so 7 holds against 9.
INSTANTIATE_TEST_SUITE_P(FightStats, ShortestTable,
                         ::testing::Values(ShortCase{"FirstWinIsTaken", 0, {}, 6, 6},
                                           ShortCase{"ShorterWinReplaces", 6, {"ShortFightRound-6"}, 4, 4},
                                           ShortCase{"LongerWinLeavesIt", 4, {"ShortFightRound-4"}, 9, 4},
                                           ShortCase{
                                               "AWinInRoundZeroStaysSet", 0, {"ShortFightRound-0"}, 5, 0},
                                           ShortCase{"AnOldProfileWithAValueButNoRecord", 7, {}, 9, 7}),
                         hxtest::CaseName{});

} // namespace
