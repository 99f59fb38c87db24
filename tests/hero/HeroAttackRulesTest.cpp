// The hero attack's rules: the pattern from equipment and passives, the sword-run damage, the target.

#include "game/hero/HeroRules.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using AT = TableEnums::AttackType;

// Checks HeroRules on plain values, with no scene or engine running. Pattern and target rows are
// each run as a test of their own, named from the row's name field, so those names must stay
// unique and usable as identifiers. Sword damage and the aura are checked directly, one call per
// expectation.
struct PatternCase {
    const char* name;
    std::vector<int> items;
    std::vector<int> passives;
    AT pattern;
};

class Pattern : public ::testing::TestWithParam<PatternCase> {};

const PatternCase kPatterns[] = {
    {"Nothing", {}, {}, AT::Normal},
    {"Item5Bow", {5}, {}, AT::Bow},
    {"Item9Through", {9}, {}, AT::Through},
    {"Item10Sweep", {10}, {}, AT::Sweep},
    {"Items5And10Sweep", {5, 10}, {}, AT::Sweep},
    {"Items5And9And10Sweep", {10, 9, 5}, {}, AT::Sweep},
    {"Passive35WithItem10Bow", {10}, {35}, AT::Bow},
    {"OtherPassivesNothing", {0, 0}, {3, 44}, AT::Normal},
};

// The order of the item list does not count: {10, 9, 5} still gives Sweep. Passive 35 is tested
// after the items, so it turns item 10's Sweep into Bow.
TEST_P(Pattern, LaterTestsWin) {
    EXPECT_EQ(HeroRules::Pattern(GetParam().items, GetParam().passives), GetParam().pattern);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pattern, ::testing::ValuesIn(kPatterns),
                         [](const auto& info) { return std::string(info.param.name); });

// Three swords deal the attack itself and each further sword adds half of it: six swords with
// attack 4 give 4 x 2.5 = 10.
TEST(HeroAttackRules, SwordRunDamage) {
    EXPECT_EQ(HeroRules::SwordDamage(3, 7), 7);
    EXPECT_EQ(HeroRules::SwordDamage(4, 7), 10); // 10.5 truncated
    EXPECT_EQ(HeroRules::SwordDamage(5, 7), 14);
    EXPECT_EQ(HeroRules::SwordDamage(6, 4), 10);
    EXPECT_EQ(HeroRules::SwordDamage(4, 0), 0);
}

struct TargetCase {
    const char* name;
    std::array<HeroRules::EnemySlot, 4> slots;
    AT pattern;
    bool item137;
    int target;
};

class Target : public ::testing::TestWithParam<TargetCase> {};

// The three flags are live, hidden and flying, in that order, so a default slot counts as empty.
constexpr HeroRules::EnemySlot kLive{true, false, false};
constexpr HeroRules::EnemySlot kEmpty{};
constexpr HeroRules::EnemySlot kHidden{true, true, false};
constexpr HeroRules::EnemySlot kFlying{true, false, true};

// Index 0 is the front. Bow searches from the other end, so with slots 1 and 3 live it takes 3,
// where Normal would take 1. The result -1 means that no slot qualifies.
const TargetCase kTargets[] = {
    {"FirstLiveFromTheFront", {kEmpty, kLive, kLive, kEmpty}, AT::Normal, false, 1},
    {"FlyingSkippedWithoutItem137", {kFlying, kLive, kEmpty, kEmpty}, AT::Normal, false, 1},
    {"FlyingTakenWithItem137", {kFlying, kLive, kEmpty, kEmpty}, AT::Normal, true, 0},
    {"HiddenNeverTaken", {kHidden, kHidden, kEmpty, kEmpty}, AT::Sweep, true, -1},
    {"BowFromTheBack", {kEmpty, kLive, kEmpty, kLive}, AT::Bow, false, 3},
    {"NoEnemy", {kEmpty, kEmpty, kEmpty, kEmpty}, AT::Through, false, -1},
};

TEST_P(Target, Choice) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(HeroRules::ChooseTarget(c.slots, c.pattern, c.item137), c.target);
}

INSTANTIATE_TEST_SUITE_P(Cases, Target, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// AuraInput holds pointers to the two lists, so they must outlive it. Item 38 turns missing health
// into attack: 30 missing gives 10, and 2 missing still gives 1, so a third is not simply cut
// down.
TEST(HeroAttackRules, AuraTerms) {
    std::vector<int> items{38};
    std::vector<int> passives{26};
    HeroRules::AuraInput in;
    in.equipItems = &items;
    in.passives = &passives;
    in.maxHealth = 30;
    in.nowHealth = 0;
    EXPECT_EQ(HeroRules::ComputeAura(in).attack, 10);
    in.nowHealth = 28;
    EXPECT_EQ(HeroRules::ComputeAura(in).attack, 1);
    in.wizardMinions = 2;
    EXPECT_EQ(HeroRules::ComputeAura(in).magic, 0) << "outside battle passive 26 adds nothing";
    in.inBattle = true;
    EXPECT_EQ(HeroRules::ComputeAura(in).magic, 2);
}

} // namespace
