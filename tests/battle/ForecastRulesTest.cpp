// The forecast's rules over snapshots: which hits each enemy announces for which slot and list, the
// spells the forecast knows, the states and count-downs, and the verdict played out on health and shield.

#include "game/battle/ForecastRules.h"

#include "CaseName.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using namespace ForecastRules;
using Action = TableEnums::AtionType;
using Nation = CardDateBase::NationType;
using Country = CardDateBase::CountryType;
using Chess = TableEnums::ChessColourType;
using L = std::vector<int>;

// The default rank is 2 because a minion's harmful states strike only from rank 2 up; cases where
// the rank does not matter can leave it out.
StatesDate::State State(int type, int rank = 2, std::vector<int> date = {}) {
    StatesDate::State s;
    s.type = type;
    s.Rank = rank;
    s.Date = std::move(date);
    return s;
}

// Four minions (health 20 of 30, shield 3, attack 4) and the caster in enemy slot 0 aiming at minion 0,
// attack 10 and magic 6, its spell due.
Field Standard() {
    // The baseline every table case changes. The numbers are chosen so that results can be told
    // apart: attack 10 and magic 6 give different multiples, and health 20 of 30 leaves each
    // minion hurt but alive.
    Field f;
    for (auto& m : f.minions) {
        m.Number = 16;
        m.NowHealth = 20;
        m.MaxHealth = 30;
        m.NowShield = 3;
        m.NowAttack = 4;
    }
    EnemyView& e = f.enemies[0];
    e.Number = 1;
    e.A = 10;
    e.M = 6;
    e.L = 1;
    e.NowHealth = 25;
    e.NowShield = 0;
    // A count-down of 1 or less means the enemy acts in the coming turn; from 2 up its prepared
    // action is not forecast.
    e.ColdNumber = 1;
    e.NowAction = Action::Spell;
    e.target = 0;
    return f;
}

// Another enemy on the field that does not act in the coming turn.
EnemyView& Other(Field& f, int slot, int number) {
    // The returned reference points into f, so a case can go on setting attack, target or nation
    // on the same enemy. The count-down of 5 keeps its own action out of the lists, leaving only
    // what the caster's spell makes of it.
    EnemyView& o = f.enemies[static_cast<std::size_t>(slot)];
    o.Number = number;
    o.ColdNumber = 5;
    return o;
}

// Stands in for the random source wherever no draw is allowed. It reports the failure and returns
// 0, so Build can finish and the list comparison still runs.
int NoDraw() {
    ADD_FAILURE() << "the forecast drew a number";
    return 0;
}

// The order is sure attack, sure magic, possible attack, possible magic, each with one list of
// hits per minion slot. Members left out in a case are empty, so {} demands that nothing at all is
// announced.
struct Expect {
    Lists SA, SM, NA, NM;
};

// The number is given to the standard caster and setup then alters the field; nullptr means the
// standard field is used as it is.
struct SpellCase {
    const char* name;
    int number;
    std::function<void(Field&)> setup;
    Expect want;
};

// Enemy slot 0, attack 10, magic 6, target minion 0 unless a case says otherwise.
const SpellCase kSpells[] = {
    {"OpenAttack5",
     5,
     [](Field& f) { f.minions[1].states = {State(14)}; },
     {{}, {}, {L{10}, L{}, L{10}, L{10}}, {}}},
    {"TargetAttack9", 9, nullptr, {{L{10}, L{}, L{}, L{}}, {}, {}, {}}},
    {"TargetOnTheHeroAddsNothing", 9, [](Field& f) { f.enemies[0].target = 4; }, {}},
    {"Lane12FromSlotOne",
     12,
     [](Field& f) { std::swap(f.enemies[0], f.enemies[1]); },
     {{L{}, L{20}, L{}, L{20}}, {}, {}, {}}},
    {"EachAttack18", 18, nullptr, {{L{20}, L{20}, L{20}, L{20}}, {}, {}, {}}},
    {"EveryEnemyAtItsTarget24",
     24,
     [](Field& f) {
         // These enemies are not due themselves, yet the caster's spell makes each strike its own
         // target with its own attack, hence 7 on slot 1.
         Other(f, 1, 6).A = 7;
         f.enemies[1].target = 1;
         Other(f, 2, 6).A = 5;
         f.enemies[2].target = 4; // the hero: nothing
     },
     {{L{10}, L{7}, L{}, L{}}, {}, {}, {}}},
    {"SwordsBelowThreeAddNothing26", 26, [](Field& f) { f.board.normalSword = 2; }, {}},
    {"ThreeSwords26", 26, [](Field& f) { f.board.normalSword = 3; }, {{L{10}, L{}, L{}, L{}}, {}, {}, {}}},
    {"FourFrozen27", 27, [](Field& f) { f.board.frozen = 4; }, {{}, {}, {L{20}, L{20}, L{20}, L{20}}, {}}},
    {"OpenMagicThenAQuarter31",
     31,
     [](Field& f) { f.minions[2].states = {State(14)}; },
     {{}, {}, {}, {L{15, 3}, L{15, 3}, L{3}, L{15, 3}}}},
    {"LaneOfEachEnemy36",
     36,
     [](Field& f) {
         // The lanes are slots 0 and 2, and slots 1 and 3. The caster's 2 x 6 = 12 moves back to
         // slot 2, while enemy 3 finds slot 1 occupied and puts 2 x 2 = 4 there.
         f.minions[0].Number = 0; // lane 0 falls to slot 2
         Other(f, 3, 6).M = 2;
     },
     {{}, {L{}, L{4}, L{12}, L{}}, {}, {}}},
    {"WeakestTargetable41",
     41,
     [](Field& f) {
         // Slot 2 has the lowest health but state 15 takes it out of the choice, so the 10 goes to
         // slot 1, the weakest of those left.
         f.minions[1].NowHealth = 5;
         f.minions[2].NowHealth = 3;
         f.minions[2].states = {State(15)};
     },
     {{L{}, L{10}, L{}, L{}}, {}, {}, {}}},
    {"MissingHealthWeighs43",
     43,
     [](Field& f) {
         f.minions[0].NowHealth = 15; // 2 x 6 x (3 - 2 x 15/30) = 24
         f.minions[1].NowHealth = 30; // full health: 12
         f.minions[2].NowHealth = 30;
         f.minions[3].NowHealth = 15;
     },
     {{}, {}, {}, {L{24}, L{12}, L{12}, L{24}}}},
    {"NegativeIgnoresShield47", 47, nullptr, {{}, {}, {}, {L{-12}, L{-12}, L{-12}, L{-12}}}},
    {"UndeadEnemiesOnly50",
     50,
     [](Field& f) {
         f.enemies[0].nation = Nation::Undead;
         // Enemy 1 gets an attack and a target but no Undead nation, so a missing nation check
         // would show up as a 9 on slot 1.
         Other(f, 1, 6).A = 9;
         f.enemies[1].target = 1;
     },
     {{L{10}, L{}, L{}, L{}}, {}, {}, {}}},
    {"LaneNegative55", 55, nullptr, {{L{-30}, L{}, L{-30}, L{}}, {}, {}, {}}},
    {"FrontMagic64", 64, nullptr, {{}, {L{15}, L{15}, L{}, L{}}, {}, {}}},
    {"BackMagic65", 65, nullptr, {{}, {L{}, L{}, L{15}, L{15}}, {}, {}}},
    {"StateFifteenRaises68",
     68,
     [](Field& f) { f.enemies[0].states = {State(15, 1)}; },
     {{L{15}, L{}, L{}, L{}}, {}, {}, {}}},
    {"ThreeTimesEach70",
     70,
     nullptr,
     {{}, {}, {}, {L{12, 12, 12}, L{12, 12, 12}, L{12, 12, 12}, L{12, 12, 12}}}},
    {"WithoutFifteenEach71", 71, nullptr, {{L{15}, L{15}, L{15}, L{15}}, {}, {}, {}}},
    {"WithFifteenLongYaOnly71",
     71,
     [](Field& f) {
         // The state on the caster switches the spell from 15 on every slot to the LongYa enemies'
         // own attacks at their targets. The caster has no such country here, so only the 8 on
         // slot 3 remains.
         f.enemies[0].states = {State(15, 1)};
         Other(f, 1, 6).A = 8;
         f.enemies[1].target = 3;
         f.enemies[1].country = Country::LongYa;
     },
     {{L{}, L{}, L{}, L{8}}, {}, {}, {}}},
    {"ShieldHeldInBand72",
     72,
     [](Field& f) {
         // The hit is the minion's shield held between 2 x 6 = 12 and 4 x 6 = 24: 0 rises to 12,
         // 15 passes unchanged, 40 drops to 24, and the standard shield of 3 in slot 3 also rises
         // to 12.
         f.minions[0].NowShield = 0;
         f.minions[1].NowShield = 15;
         f.minions[2].NowShield = 40;
     },
     {{}, {}, {}, {L{12}, L{15}, L{24}, L{12}}}},
    {"ColoursDecide96",
     96,
     [](Field& f) {
         // One slot for each outcome: yellow gets nothing, purple 5 x 6 = 30, state 14 nothing,
         // and slot 3 with neither colour nor state 2.5 x 6 = 15.
         f.minions[0].colours = {Chess::Light_Yellow};
         f.minions[1].colours = {Chess::Dark_Purple};
         f.minions[2].states = {State(14)};
     },
     {{}, {}, {}, {L{}, L{30}, L{}, L{15}}}},
    {"FireAndDark102",
     102,
     [](Field& f) {
         f.board.normal[static_cast<std::size_t>(Chess::Fire_Red)] = 5;
         f.board.normal[static_cast<std::size_t>(Chess::Dark_Purple)] = 2;
     },
     {{}, {L{2}, L{2}, L{2}, L{2}}, {}, {L{3}, L{3}, L{3}, L{3}}}},
    {"AngelsAndHumansEvenEmpty106",
     106,
     [](Field& f) {
         f.enemies[0].nation = Nation::Human;
         f.enemies[2].nation = Nation::Angel; // an empty slot still counts
         f.enemies[2].A = 3;
     },
     {{}, {}, {L{15, 8}, L{15, 8}, L{15, 8}, L{15, 8}}, {}}},
    {"ShieldAdds173",
     173,
     [](Field& f) { f.enemies[0].NowShield = 7; },
     {{L{13}, L{}, L{}, L{}}, {}, {}, {}}},
    {"NegativeOpen187", 187, nullptr, {{}, {}, {L{-15}, L{-15}, L{-15}, L{-15}}, {}}},
    {"WeakerTargetTakesMore210",
     210,
     [](Field& f) { f.minions[0].NowAttack = 4; },
     {{L{16}, L{}, L{}, L{}}, {}, {}, {}}},
    {"OneHurtSlotIsSure216",
     216,
     [](Field& f) {
         // With the others at full health only slot 0 is hurt, so the spell has a single candidate
         // and its hit moves to the sure list.
         for (int k = 1; k < 4; ++k) {
             f.minions[static_cast<std::size_t>(k)].NowHealth = 30;
         }
     },
     {{L{7}, L{}, L{}, L{}}, {}, {}, {}}},
    {"TwoHurtSlotsMayBe216",
     216,
     [](Field& f) {
         // Slots 0 and 1 both stay hurt, so either may be struck: the same 7 is listed for both,
         // but only as possible.
         f.minions[2].NowHealth = 30;
         f.minions[3].NowHealth = 30;
     },
     {{}, {}, {L{7}, L{7}, L{}, L{}}, {}}},
    {"ShieldedTargetTakesMore227", 227, nullptr, {{L{25}, L{}, L{}, L{}}, {}, {}, {}}},
    {"UnshieldedTarget227",
     227,
     [](Field& f) { f.minions[0].NowShield = 0; },
     {{L{10}, L{}, L{}, L{}}, {}, {}, {}}},
    {"BoardCounts241",
     241,
     [](Field& f) { f.board.normal = {1, 2, 3, 4, 5, 6}; },
     {{}, {L{3}, L{}, L{}, L{}}, {}, {L{}, L{5}, L{2}, L{4}}}},
    {"FireBand242", 242, [](Field& f) { f.board.fireBand = 4; }, {{}, {}, {}, {L{24}, L{24}, L{24}, L{24}}}},
    {"FourHitsAroundTheOccupied244",
     244,
     [](Field& f) {
         // Slots 0 and 2 remain, and the four hits are shared between them, two of 12 each; the
         // empty slots get none.
         f.minions[1].Number = 0;
         f.minions[3].Number = 0;
     },
     {{L{12, 12}, L{}, L{12, 12}, L{}}, {}, {}, {}}},
    {"NoMinionNoHits244",
     244,
     [](Field& f) {
         // With no occupied slot there is nowhere to put the four hits, and the forecast has to
         // come back with empty lists.
         for (auto& m : f.minions) {
             m.Number = 0;
         }
     },
     {}},
    {"BeastsAdd245",
     245,
     [](Field& f) {
         f.enemies[0].nation = Nation::Beast;
         Other(f, 3, 6).nation = Nation::Beast;
     },
     {{L{16}, L{}, L{}, L{}}, {}, {}, {}}},
    {"NotFifteen246",
     246,
     [](Field& f) { f.minions[3].states = {State(15)}; },
     {{}, {}, {L{10}, L{10}, L{10}, L{}}, {}}},
    {"ThirdOfMaxHealth263",
     263,
     [](Field& f) { f.minions[0].MaxHealth = 20; },
     {{}, {}, {}, {L{6}, L{10}, L{10}, L{10}}}},
    {"ChargedCardsOnly270",
     270,
     [](Field& f) { f.minions[2].Power = 3; },
     {{}, {L{}, L{}, L{24}, L{}}, {}, {}}},
    {"EmptyFrontGoesBack276",
     276,
     [](Field& f) {
         // With the front row empty both parts of the spell move to slots 2 and 3: attack 1.5 x 10
         // = 15 and magic 3 x 6 = 18.
         f.minions[0].Number = 0;
         f.minions[1].Number = 0;
     },
     {{L{}, L{}, L{15}, L{15}}, {L{}, L{}, L{18}, L{18}}, {}, {}}},
    {"UndeadRaise329",
     329,
     [](Field& f) {
         f.enemies[0].nation = Nation::Undead;
         Other(f, 1, 6).nation = Nation::Undead;
     },
     {{}, {}, {}, {L{18}, L{18}, L{18}, L{18}}}},
    {"UnknownNumberAddsNothing", 3, nullptr, {}},
};

class SpellTable : public ::testing::TestWithParam<SpellCase> {};

// Uses EXPECT rather than ASSERT so that one run shows all four lists; a hit filed under the wrong
// kind then appears as two labelled mismatches.
void ExpectLists(const Hits& h, const Expect& want) {
    EXPECT_EQ(h.SureAttack, want.SA) << "sure attack";
    EXPECT_EQ(h.SureMagic, want.SM) << "sure magic";
    EXPECT_EQ(h.NoSureAttack, want.NA) << "possible attack";
    EXPECT_EQ(h.NoSureMagic, want.NM) << "possible magic";
}

TEST_P(SpellTable, AddsItsHitsToTheSlotsItNames) {
    Field f = Standard();
    const SpellCase& c = GetParam();
    // The number must be set before setup runs. Lane12FromSlotOne swaps slots 0 and 1, and the
    // spell has to travel with the caster; set afterwards, 12 would land on the empty view in slot
    // 0.
    f.enemies[0].Number = c.number;
    if (c.setup) {
        c.setup(f);
    }
    ExpectLists(Build(f, NoDraw), c.want);
}

INSTANTIATE_TEST_SUITE_P(Forecast, SpellTable, ::testing::ValuesIn(kSpells), hxtest::CaseName{});

// The numbers the forecast knows: probed on a field where every rule that can add something does.
TEST(Forecast, KnowsExactlyTheSpellsOfItsTable) {
    const std::set<int> table = {
        5,   7,   9,   12,  16,  17,  18,  19,  21,  23,  24,  26,  27,  30,  31,  34,  36,  37,  41,  43,
        47,  49,  50,  51,  53,  55,  56,  57,  58,  59,  62,  64,  65,  66,  67,  68,  70,  71,  72,  92,
        94,  96,  97,  98,  102, 104, 106, 155, 158, 159, 160, 173, 174, 182, 187, 188, 195, 197, 198, 207,
        208, 210, 211, 212, 214, 216, 217, 218, 220, 221, 223, 225, 226, 227, 228, 230, 231, 233, 234, 235,
        236, 238, 239, 240, 241, 242, 244, 245, 246, 248, 251, 253, 254, 256, 260, 262, 263, 265, 268, 269,
        270, 274, 275, 276, 277, 280, 287, 292, 298, 302, 308, 316, 324, 326, 329, 330, 333, 342, 348};
    // A std::set silently merges duplicates, so the size check catches a number typed twice in
    // place of another.
    ASSERT_EQ(table.size(), 119u);
    std::set<int> known;
    // Each number gets a fresh field, so nothing carries over from one probe to the next.
    for (int n = 1; n <= 350; ++n) {
        Field f = Standard();
        for (auto& o : f.enemies) {
            // Empty slots are filled with enemy 6 so that spells that look at other enemies find
            // some. The loop also runs over slot 0, which is why the caster's number, count-down
            // and action are set after it.
            o.Number = o.Number == 0 ? 6 : o.Number;
            o.A = 10;
            o.M = 10;
            o.NowHealth = 10;
            o.NowShield = 2;
            o.nation = Nation::Undead;
            o.country = Country::HaiDao;
            o.target = 0;
            o.ColdNumber = 5; // the others stay quiet
        }
        f.enemies[0].Number = n;
        f.enemies[0].ColdNumber = 1;
        f.enemies[0].NowAction = Action::Spell;
        // One enemy differs from the Undead rest, and the lines below supply a charged minion,
        // pieces of every colour, swords, frozen pieces and a fire band. A spell whose condition
        // was not met here would add nothing and look unknown.
        f.enemies[2].nation = Nation::Human;
        f.minions[0].Power = 1;
        f.board.normal.fill(12);
        f.board.normalSword = 3;
        f.board.frozen = 4;
        f.board.fireBand = 2;
        // A real answer is needed in place of NoDraw, because 174 is among the probed numbers and
        // does draw.
        const Hits h = Build(f, [] { return 0; });
        bool any = false;
        for (const Lists* l : {&h.SureAttack, &h.SureMagic, &h.NoSureAttack, &h.NoSureMagic}) {
            for (const auto& v : *l) {
                // Any hit in any slot of any list makes the number known; its size and kind are
                // left to the spell table.
                any = any || !v.empty();
            }
        }
        if (any) {
            known.insert(n);
        }
    }
    // Equality works both ways: a spell that stopped adding hits fails, and so does a number that
    // adds hits without being listed. 42 and 192 stay out because their threat comes only while
    // they are not due.
    EXPECT_EQ(known, table);
}

struct ActionCase {
    const char* name;
    int number;
    int cold;
    Action action;
    Expect want;
};

// Counts of 0 and 1 both act, 2 and 3 do not. Attack puts 10 on the target and Heavy 1.5 x 10 =
// 15. For 192 and 42 the case turns round: waiting, they threaten all four slots as possible
// attack; once due, 192 only strikes its target.
const ActionCase kActions[] = {
    {"AttackOnItsTarget", 1, 1, Action::Attack, {{L{10}, L{}, L{}, L{}}, {}, {}, {}}},
    {"HeavyIsHalfAgain", 1, 0, Action::Heavy, {{L{15}, L{}, L{}, L{}}, {}, {}, {}}},
    {"DefenceAddsNothing", 1, 1, Action::Defence, {}},
    {"NotActingAddsNothing", 1, 2, Action::Attack, {}},
    {"NotActing192ThreatensAll", 192, 3, Action::Attack, {{}, {}, {L{3}, L{3}, L{3}, L{3}}, {}}},
    {"NotActing42ThreatensAll", 42, 2, Action::Heavy, {{}, {}, {L{7}, L{7}, L{7}, L{7}}, {}}},
    {"Acting192OnlyAttacks", 192, 1, Action::Attack, {{L{10}, L{}, L{}, L{}}, {}, {}, {}}},
};

class ActionTable : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionTable, ForecastsTheNextActionOnlyWhenItComes) {
    const ActionCase& c = GetParam();
    Field f = Standard();
    f.minions[2].states = {State(14), State(15)}; // the threat of 192 and 42 passes over nothing
    f.enemies[0].Number = c.number;
    f.enemies[0].ColdNumber = c.cold;
    f.enemies[0].NowAction = c.action;
    ExpectLists(Build(f, NoDraw), c.want);
}

INSTANTIATE_TEST_SUITE_P(Forecast, ActionTable, ::testing::ValuesIn(kActions), hxtest::CaseName{});

TEST(Forecast, MinionStatesOfRankTwoOrMoreHurtThemselvesAndOthers) {
    Field f = Standard();
    // Number 0 takes the caster off the field, so every hit below comes from the minions' own
    // states.
    f.enemies[0].Number = 0;
    f.minions[0].states = {State(16, 2, {5}), State(28, 1, {9})}; // rank 1: the last turn, no hit
    f.minions[1].states = {State(25, 3)};                         // its attack 4 at the others
    f.minions[2].states = {State(42, 2, {10})};
    f.minions[3].states = {State(31, 2, {6}), State(29, 4, {2})};
    const Hits h = Build(f, NoDraw);
    // State 16 puts 5 on its own slot 0, state 42 puts 10 on the other three slots and 16 on its
    // own slot 2, and state 29 puts 2 on its own slot 3. Minions are handled in slot order, which
    // is why slot 3 reads 10 before 2.
    EXPECT_EQ(h.SureMagic, (Lists{L{5, 10}, L{10}, L{16}, L{10, 2}}));
    EXPECT_EQ(h.SureAttack, (Lists{L{}, L{}, L{}, L{6}}));
    // State 25 on minion 1 sends its attack of 4 to the other slots and spares its own.
    EXPECT_EQ(h.NoSureAttack, (Lists{L{4}, L{}, L{4}, L{4}}));
}

TEST(Forecast, EnemyStatesAndDueCountDownsStrike) {
    Field f = Standard();
    EnemyView& e = f.enemies[0];
    // Not due, so its spell stays out and only the states and count-downs can add hits. Unlike the
    // minions' states, these strike at rank 1.
    e.ColdNumber = 3;
    e.states = {State(25, 1), State(43, 1)};
    // The first value is the type, the third is 0 for the minions' side and 1 for the enemies',
    // and the last is the slot. Type 1 gives 25 on slot 1, type 3 gives 20 on slot 2, type 5 gives
    // 10 on slot 3 and type 7 gives 20 on slot 0.
    e.dueCountDowns = {{1, 4, 0, 1}, {3, 4, 0, 2}, {5, 4, 0, 3}, {7, 4, 0, 0}, {2, 4, 0, 0}, {1, 4, 1, 2}};
    f.minions[3].states = {State(15, 1)};
    const Hits h = Build(f, NoDraw);
    // State 25 threatens every slot with the attack of 10 except slot 3, whose state 15 takes it
    // out of reach.
    EXPECT_EQ(h.NoSureAttack, (Lists{L{10}, L{10}, L{10}, L{}}));
    // 43 at its target, then the count-downs by type (2 strikes nothing known; a strike on an enemy
    // slot lands on no minion).
    EXPECT_EQ(h.SureAttack, (Lists{L{10, 20}, L{25}, L{20}, L{10}}));
}

TEST(Forecast, Enemy174DrawsOneSlotAndTakesTheLargestShield) {
    Field f = Standard();
    f.enemies[0].Number = 174;
    Other(f, 1, 6).NowShield = 4;
    Other(f, 3, 6).NowShield = 9;
    int draws = 0;
    // The draw names slot 2, which is empty; the search then ends at the largest shield, 9 in slot
    // 3, passing the 4 in slot 1. The hit is 1.5 x 10 plus that shield, 24.
    const Hits h = Build(f, [&] {
        ++draws;
        return 2;
    });
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(h.NoSureAttack[0], L{15 + 9});
    // Not due: no draw at all.
    f.enemies[0].ColdNumber = 2;
    Build(f, NoDraw);
    f.enemies[0].ColdNumber = 1;
    // Due again, but with an attack prepared: the draw belongs to the spell, so both the
    // count-down and the action must fit before a number is taken.
    f.enemies[0].NowAction = Action::Attack;
    Build(f, NoDraw);
}

TEST(Forecast, Enemy174KeepsAnEmptyStartOnlyUntilAnOccupiedSlot) {
    Field f = Standard();
    f.enemies[0].Number = 174;
    f.enemies[0].NowShield = 0;
    const Hits h = Build(f, [] { return 3; }); // slot 3 is empty: slot 0 (no shield) replaces it
    EXPECT_EQ(h.NoSureAttack[0], L{15});
}

// A flag set to true lets the hit reach minions with that state; slots lists where it must then
// arrive.
struct FlagCase {
    const char* name;
    bool ignore14;
    bool ignore15;
    L slots; // minion 1 has state 14, minion 2 state 15, minion 3 both
};

const FlagCase kFlags[] = {
    {"BothFlagsEverySlot", true, true, {0, 1, 2, 3}},
    {"Ignore14SkipsFifteen", true, false, {0, 1}},
    {"Ignore15SkipsFourteen", false, true, {0, 2}},
    {"NeitherSkipsBoth", false, false, {0}},
};

class NoSureFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(NoSureFlags, AdmitTheSlotsTheyPassOver) {
    Field f = Standard();
    f.minions[1].states = {State(14, 1)};
    f.minions[2].states = {State(15, 1)};
    f.minions[3].states = {State(14, 1), State(15, 1)};
    Hits h;
    // The false after the amount files the hit as magic, so the possible attack lists must stay
    // empty in every slot.
    AddNoSure(h, f, 7, false, GetParam().ignore14, GetParam().ignore15);
    L got;
    for (int k = 0; k < 4; ++k) {
        if (!h.NoSureMagic[static_cast<std::size_t>(k)].empty()) {
            got.push_back(k);
        }
        EXPECT_TRUE(h.NoSureAttack[static_cast<std::size_t>(k)].empty());
    }
    // Minion 3 has both states and is reached only when both flags are set; one flag does not lift
    // the other state.
    EXPECT_EQ(got, GetParam().slots);
}

INSTANTIATE_TEST_SUITE_P(Forecast, NoSureFlags, ::testing::ValuesIn(kFlags), hxtest::CaseName{});

TEST(Forecast, AHitTakesTheShieldFirst) {
    std::array<int, 2> hs{10, 5};
    EXPECT_EQ(ApplyHit(hs, 5), (std::array<int, 2>{10, 0}));
    // ApplyHit changes the pair in place, so it is reset before each hit. Here the shield of 5
    // absorbs part of the 8 and the remaining 3 leave health at 7.
    hs = {10, 5};
    EXPECT_EQ(ApplyHit(hs, 8), (std::array<int, 2>{7, 0}));
    hs = {10, 5};
    EXPECT_EQ(&ApplyHit(hs, 2), &hs) << "the same pair comes back";
    EXPECT_EQ(hs, (std::array<int, 2>{10, 3}));
}

// A damage rule that changes nothing, so the verdict cases can be added up directly from their
// lists.
int Raw(int n, bool, bool) {
    return n;
}

// hs is health, then shield. A verdict of 2 means the sure hits kill, 1 that death needs the
// possible hits too, and 0 that the minion lives through both.
struct VerdictCase {
    const char* name;
    Lists SA, SM, NA, NM;
    std::array<int, 2> hs;
    bool has6, has7;
    int poison, black;
    int want;
};

// Poison and black count with the sure hits: 15 + 3 + 2 = 20 kills. Possible hits come on top of
// them: 10 + 5 + 5 = 20 gives only 1. States 6 and 7 each use up one hit, so 30 is cancelled but
// the 25 after it still kills. A negative hit takes its size from health past the shield.
const VerdictCase kVerdicts[] = {
    {"SurvivesEverything", {L{5}}, {}, {L{4}}, {}, {20, 0}, false, false, 0, 0, 0},
    {"SureHitsKill", {L{15, 5}}, {}, {}, {}, {20, 0}, false, false, 0, 0, 2},
    {"StateSixCancelsTheOnlySureHit", {L{30}}, {}, {}, {}, {20, 0}, true, false, 0, 0, 0},
    {"StateSixCancelsOnlyTheFirst", {L{30, 25}}, {}, {}, {}, {20, 0}, true, false, 0, 0, 2},
    {"StateSevenCancelsMagic", {}, {L{30}}, {}, {}, {20, 0}, false, true, 0, 0, 0},
    {"NegativeIgnoresTheShield", {L{-20}}, {}, {}, {}, {20, 50}, false, false, 0, 0, 2},
    {"ShieldHoldsAPositiveHit", {L{20}}, {}, {}, {}, {20, 50}, false, false, 0, 0, 0},
    {"PoisonAndBlackCount", {L{15}}, {}, {}, {}, {20, 0}, false, false, 3, 2, 2},
    {"PossibleHitsMayKill", {L{10}}, {}, {L{5}}, {L{5}}, {20, 0}, false, false, 0, 0, 1},
    {"PossibleHitsBlockedToo", {}, {}, {L{30, 5}}, {}, {20, 0}, true, false, 0, 0, 0},
};

class VerdictTable : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTable, PlaysTheListsOutOnHealthAndShield) {
    const VerdictCase& c = GetParam();
    // The case lists fill only their first element, so the verdict has to be asked for slot 0.
    const Hits h{c.SA, c.SM, c.NA, c.NM}; // slot 0 carries the case
    EXPECT_EQ(Verdict(h, 0, c.hs, c.has6, c.has7, c.poison, c.black, Raw), c.want);
}

INSTANTIATE_TEST_SUITE_P(Forecast, VerdictTable, ::testing::ValuesIn(kVerdicts), hxtest::CaseName{});

TEST(Forecast, TheVerdictUsesTheMinionsDamageRuleWithItsHitKind) {
    Hits h;
    // Slot 1 is used so that a verdict reading slot 0 regardless of its argument would see no
    // hits.
    h.SureAttack[1] = {10};
    h.SureMagic[1] = {10};
    std::vector<std::array<int, 3>> asked;
    auto rule = [&](int n, bool a, bool m) {
        asked.push_back({n, a ? 1 : 0, m ? 1 : 0});
        return a ? n / 2 : n; // attack halved
    };
    // Halved attack 5, magic 10 and poison 1 make 16, leaving 1 of 17 health. Without the rule the
    // total would be 21 and the verdict 2.
    EXPECT_EQ(Verdict(h, 1, {17, 0}, false, false, 1, 0, rule), 0);
    // Attack is asked first, then magic, then poison and black with neither flag set; the rule is
    // consulted for black even when its amount is 0.
    EXPECT_EQ(asked, (std::vector<std::array<int, 3>>{{10, 1, 0}, {10, 0, 1}, {1, 0, 0}, {0, 0, 0}}));
}

} // namespace
