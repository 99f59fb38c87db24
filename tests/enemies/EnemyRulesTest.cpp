// The enemy rules without a scene: stats by band and rank, tower buff rows, state buffs, shield caps,
// elite parameters, loops, count-downs and the defence value, as tables.

#include "game/enemies/EnemyRules.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using A = TableEnums::AtionType;
using EnemyRules::Mode;

// A campaign mode has 1 as its first value and varies only the difficulty. The last value, the
// tower's rank, stays at 1, so a campaign case must not depend on it.
Mode Campaign(int difficulty) {
    return Mode{1, difficulty, 1};
}
// A tower mode has 0 as its first value and varies only the rank; the difficulty stays 0.
Mode Tower(int rank) {
    return Mode{0, 0, rank};
}

// Each band has its own health and shield, so a result shows which band was read: 30/6 is the top,
// 20/4 the middle and 10/2 the low one.
EnemyDateBase::Enemy BandRow() {
    EnemyDateBase::Enemy e;
    e.Health = 30, e.Sheild = 6;
    e.MidHealth = 20, e.MidShield = 4;
    e.LowHealth = 10, e.LowShield = 2;
    return e;
}

// The job is Wizard so that the card matches the wizard rows of BuffRows and not the fighter row
// placed before them.
CardDateBase::Card Card(int rare, int attack = 3, int magic = 1) {
    CardDateBase::Card c;
    c.Number = 7;
    c.Rare = rare;
    c.Attack = attack;
    c.Magic = magic;
    c.JobType = TableEnums::JobType::Wizard;
    return c;
}

struct BandCase {
    const char* name;
    Mode mode;
    int rare;
    int health, shield;
};

// Rarity 0 reads the top band at every difficulty tried here. Above that the difficulty decides:
// at 5, rare 2 gets the middle band and rare 1 the low one, at 3 even rare 3 gets the low one, and
// at 6 rare 3 gets the top.
TEST(EnemyStats, BandsByDifficultyAndRarity) {
    const std::vector<BandCase> cases = {
        {"difficulty 6, rare 3: top", Campaign(6), 3, 30, 6},
        {"difficulty 5, rare 2: middle", Campaign(5), 2, 20, 4},
        {"difficulty 5, rare 1: low", Campaign(5), 1, 10, 2},
        {"difficulty 4, rare 0: top", Campaign(4), 0, 30, 6},
        {"difficulty 3, rare 3: low", Campaign(3), 3, 10, 2},
        {"difficulty 3, rare 0: top", Campaign(3), 0, 30, 6},
        {"tower rare 0: top", Tower(1), 0, 30, 6},
        {"tower rare 2: low", Tower(3), 2, 10, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is ordered health, shield, attack, magic. The empty buff list leaves the
        // card's attack 3 and magic 1 untouched.
        const auto s = EnemyRules::Stats(Card(c.rare), BandRow(), c.mode, {});
        EXPECT_EQ(s[0], c.health);
        EXPECT_EQ(s[1], c.shield);
        EXPECT_EQ(s[2], 3);
        EXPECT_EQ(s[3], 1);
    }
}

// Rare 1 reads the low band in both modes, and LowShield is 2. The campaign still answers 0
// because the top shield is 0, while the tower gives the 2.
TEST(EnemyStats, ACampaignRowWithoutTopShieldHasNoneInAnyBandButTheTowerTakesTheLowOne) {
    EnemyDateBase::Enemy e = BandRow();
    e.Sheild = 0;
    EXPECT_EQ(EnemyRules::Stats(Card(1), e, Campaign(3), {})[1], 0);
    EXPECT_EQ(EnemyRules::Stats(Card(1), e, Tower(2), {})[1], 2);
}

CustomArrays Row(std::vector<int> values) {
    CustomArrays a;
    a.Array = std::move(values);
    return a;
}

// Buff rows are {attack, magic, health, shield} per level index.
std::vector<CardDateBase::UpdateSt> BuffRows() {
    // The fighter row stands first with 100 everywhere, so taking a row without matching the job
    // would show at once in the totals.
    CardDateBase::UpdateSt other;
    other.JobType = TableEnums::JobType::fighter;
    other.update = {Row({100, 100, 100, 100})};
    CardDateBase::UpdateSt wizard;
    wizard.JobType = TableEnums::JobType::Wizard;
    // Row 0 raises all four stats by different amounts, and each later row raises a single one, so
    // a total tells which rows went in. A buff row starts with attack and magic, whereas Stats
    // returns health and shield first.
    wizard.update = {Row({1, 2, 3, 4}), Row({10, 0, 0, 0}), Row({0, 20, 0, 0}), Row({0, 0, 30, 0}),
                     Row({0, 0, 0, 40})};
    CardDateBase::UpdateSt second = wizard; // only the first row of a job counts
    second.update = {Row({9, 9, 9, 9}), Row({9, 9, 9, 9})};
    return {other, wizard, second};
}

struct RankCase {
    const char* name;
    int rank, rare;
    std::array<int, 4> stats; // health, shield, attack, magic
};

// Rank 7 with rare 0 adds update[1] and one update[0]: health 30+3=33, shield 6+4=10, attack
// 3+10+1=14, magic 1+2=3. Ranks 8 and 11 add update[0] two and three times. Rare 3 at rank 6 gets
// update[0] on the low band, 10+3=13 health, and not the 40 shield of update[4].
TEST(EnemyStats, TowerBuffRowsByRank) {
    // Base: rare 0 top band 30/6, rare >= 1 low band 10/2; attack 3, magic 1.
    const std::vector<RankCase> cases = {
        {"rank 3 adds nothing", 3, 0, {30, 6, 3, 1}},
        {"rank 4 adds update[rare + 1]", 4, 0, {30, 6, 13, 1}},
        {"rank 4, rare 2", 4, 2, {40, 2, 3, 1}},
        {"rank 5 as rank 4", 5, 1, {10, 2, 3, 21}},
        {"rank 7 adds update[0] once", 7, 0, {33, 10, 14, 3}},
        {"rank 8 adds update[0] twice", 8, 0, {36, 14, 15, 5}},
        {"rank 11 three times", 11, 0, {39, 18, 16, 7}},
        {"rare 3 takes only update[0]", 6, 3, {13, 6, 4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnemyRules::Stats(Card(c.rare), BandRow(), Tower(c.rank), BuffRows()), c.stats);
    }
}

// A state is written as rank, type, whether it can be reduced, and its parameters. The first case
// lists type 5 before type 3 and still gives 7+2=9; applied in list order, type 3 would overwrite
// the 2 and leave 7.
TEST(EnemyStats, StateBuffsInTypeOrder) {
    using S = StatesDate::State;
    struct Case {
        const char* name;
        std::vector<S> states;
        int attack, magic, health;
    };
    // With 34 and 41 together, 34 gives attack +1 and magic -4, then 41 at rank 2 takes 2 from
    // both, which leaves -1 and -6. For 23 and 32 the parameter is multiplied by the rank: 2*3 +
    // 3*1 = 9.
    const std::vector<Case> cases = {
        {"none", {}, 0, 0, 0},
        {"3 sets the attack part before the others add", {{1, 5, false, {2}}, {1, 3, false, {7}}}, 9, 0, 0},
        {"12 takes two per rank", {{3, 12, true, {}}}, -6, 0, 0},
        {"23 and 32 scale with rank", {{2, 23, true, {3}}, {3, 32, true, {1}}}, 9, 0, 0},
        {"34 sets the magic part, 41 then takes the rank",
         {{2, 41, true, {}}, {1, 34, true, {1, 4}}},
         -1,
         -6,
         0},
        {"51 sets health and lowers both", {{1, 51, false, {5, 1, 2}}}, -1, -2, -5},
        {"64, 66 and 70 raise both", {{1, 64, 0, {1}}, {1, 66, 0, {2}}, {1, 70, 0, {3}}}, 6, 6, 0},
        {"65 magic, 71 both down, 72 magic down",
         {{1, 65, 0, {4}}, {1, 71, 0, {1}}, {1, 72, 0, {2}}},
         -1,
         1,
         0},
        {"the first state of a type counts", {{1, 20, false, {2}}, {1, 20, false, {9}}}, 2, 0, 0},
        {"26 lowers, 73 raises", {{1, 26, false, {3}}, {1, 73, false, {1}}}, -2, 0, 0},
        {"a state without its parameter reads 0", {{1, 36, false, {}}}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Buffs returns changes to be added to the base stats, so negative results are valid here.
        const auto b = EnemyRules::Buffs(c.states);
        EXPECT_EQ(b.attack, c.attack);
        EXPECT_EQ(b.magic, c.magic);
        EXPECT_EQ(b.health, c.health);
    }
}

// The campaign cap grows with rarity: 99 for rare 0 and 1, 299 for rare 2, 999 for rare 3. In the
// tower even a rare 0 enemy may hold up to 999. A value within its cap comes back unchanged.
TEST(EnemyStats, ShieldCaps) {
    struct Case {
        const char* name;
        int shield, rare;
        Mode mode;
        int capped;
    };
    const std::vector<Case> cases = {
        {"rare 2 keeps 250", 250, 2, Campaign(5), 250},
        {"rare 2 at 350 to 299", 350, 2, Campaign(5), 299},
        {"rare 1 at 150 to 99", 150, 1, Campaign(5), 99},
        {"rare 0 at 100 to 99", 100, 0, Campaign(2), 99},
        {"rare 3 keeps 999", 999, 3, Campaign(5), 999},
        {"rare 3 at 1000 to 999", 1000, 3, Campaign(5), 999},
        {"tower 1200 to 999", 1200, 0, Tower(3), 999},
        {"tower keeps 150", 150, 0, Tower(3), 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnemyRules::CapShield(c.shield, c.rare, c.mode), c.capped);
    }
}

TEST(EnemyElites, DateTablesToTheValue) {
    // Rank 1..10, summed in single precision and truncated.
    const std::vector<std::pair<int, std::array<int, 10>>> table = {
        {4, {5, 5, 6, 6, 7, 7, 8, 9, 9, 10}},           {9, {6, 6, 7, 7, 8, 9, 9, 10, 10, 11}},
        {11, {12, 13, 14, 15, 16, 18, 19, 20, 21, 22}}, {13, {14, 15, 17, 18, 20, 21, 23, 24, 26, 27}},
        {14, {3, 3, 4, 4, 5, 5, 6, 7, 7, 8}},           {15, {5, 5, 6, 6, 7, 7, 8, 8, 9, 9}},
    };
    for (const auto& [kind, values] : table) {
        for (int rank = 1; rank <= 10; ++rank) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " rank " + std::to_string(rank));
            // Ranks start at 1 and the array at 0, hence rank - 1.
            EXPECT_EQ(EnemyRules::EliteDate(kind, rank), std::vector<int>{values[rank - 1]});
        }
    }
    // Rank 0 gives the same value as rank 1, and kinds without a parameter give an empty list
    // instead of a 0.
    EXPECT_EQ(EnemyRules::EliteDate(4, 0), std::vector<int>{5});
    EXPECT_TRUE(EnemyRules::EliteDate(1, 6).empty());
    EXPECT_TRUE(EnemyRules::EliteDate(10, 6).empty());
}

// The addresses are compared because Loop must return a reference into the row itself; a copy with
// equal contents would fail. The full loop starts at campaign difficulty 5 and at tower rank 4.
TEST(EnemyTurnRules, LoopByDifficultyAndRank) {
    EnemyDateBase::Enemy e;
    e.LoopAtion = {A::Heavy};
    e.LowLoopAtion = {A::Attack};
    EXPECT_EQ(&EnemyRules::Loop(e, Campaign(5)), &e.LoopAtion);
    EXPECT_EQ(&EnemyRules::Loop(e, Campaign(4)), &e.LowLoopAtion);
    EXPECT_EQ(&EnemyRules::Loop(e, Tower(4)), &e.LoopAtion);
    EXPECT_EQ(&EnemyRules::Loop(e, Tower(3)), &e.LowLoopAtion);
}

TEST(EnemyTurnRules, CountDownsByModeAndEase) {
    EnemyDateBase::Enemy e;
    // The four row values differ, so a mixed-up action shows. Random has no value in the row and
    // counts from 2.
    e.AttackCold = 3, e.HeavyCold = 4, e.DefenceCold = 5, e.SpellCold = 6;
    struct Case {
        const char* name;
        Mode mode;
        std::array<int, 5> colds; // Attack, Heavy, Defence, Spell, Random
    };
    // The easiest setting of either mode adds one to every action, Random included (2 becomes 3).
    // From tower rank 4 the first three actions take fixed short counts, while Spell still reads
    // the row's 6.
    const std::vector<Case> cases = {
        {"campaign difficulty 3", Campaign(3), {3, 4, 5, 6, 2}},
        {"campaign difficulty 1 adds one", Campaign(1), {4, 5, 6, 7, 3}},
        {"tower rank 3 uses the row", Tower(3), {3, 4, 5, 6, 2}},
        {"tower rank 4 and above", Tower(4), {1, 2, 2, 6, 2}},
        {"tower rank 1 adds one", Tower(1), {4, 5, 6, 7, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int a = 0; a < 5; ++a) {
            // The cast needs the enum values 0 to 4 to run Attack, Heavy, Defence, Spell, Random,
            // the order of the colds array.
            EXPECT_EQ(EnemyRules::ColdFor(static_cast<A>(a), e, c.mode), c.colds[static_cast<std::size_t>(a)])
                << a;
        }
    }
}

// The defence value follows the same bands as the stats: 9 is the top, 6 the middle, 3 the low
// one, and rare 0 gets the top even at difficulty 3.
TEST(EnemyTurnRules, DefenceValueByDifficultyAndRarity) {
    EnemyDateBase::Enemy e;
    e.DefenceNumber = 9, e.MidDefenceNumber = 6, e.LowDefenceNumber = 3;
    struct Case {
        int difficulty, rare, value;
    };
    for (const Case& c :
         std::vector<Case>{{6, 3, 9}, {5, 2, 6}, {4, 1, 3}, {5, 0, 9}, {3, 2, 3}, {3, 0, 9}}) {
        SCOPED_TRACE(std::to_string(c.difficulty) + "/" + std::to_string(c.rare));
        EXPECT_EQ(EnemyRules::DefenceValue(e, c.difficulty, c.rare), c.value);
    }
}

} // namespace
