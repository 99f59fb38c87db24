/*
 * Runs one table of hits against a minion twice, as a real hit and as a forecast, and checks the
 * number HurtNumber returns. The last argument of HurtNumber picks between the two. The real run
 * compares the returned number, while the forecast run also compares a snapshot of the fight taken
 * before the call with one taken after it. The tests after the table cover what a single number
 * cannot show: a blocking state being spent, a hit passed on to the hero, and the task that
 * follows a hit.
 */
#include "MinionFixture.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/hero/HeroC.h"

#include <functional>
#include <string>
#include <vector>

namespace miniontest {
namespace {

// One row of the table. A null setUp leaves the plain minion as it is. Both attack and magic may
// be false, as in the Item142 rows, for a hit that is neither kind.
struct HurtCase {
    std::string name;
    std::function<void(MinionFixture&, MinionC&)> setUp;
    int number;
    bool attack;
    bool magic;
    int real;     // what the minion takes
    int forecast; // what the forecast says (it never spends a blocking state)
};

// GoogleTest finds this through the namespace of HurtCase and prints the name for a failing row
// instead of the raw bytes of the struct, so it has to stay in that namespace.
void PrintTo(const HurtCase& c, std::ostream* os) {
    *os << c.name;
}

// The state gets rank 2 and is not reducible; rows that need a strength pass it in `date`, such as
// {2} for state 62, which raises a hit of 5 to 7.
void WithState(MinionC& m, int type, std::vector<int> date = {}) {
    m.AddStates(type, 2, false, std::move(date));
}

// Places a second card over the one Target() put in, because the pass number is part of the card.
// The attack can be chosen for pass 46: with attack 3 a hit of 15 becomes 10, with attack 1 it
// stays 15.
void WithPass(MinionFixture& f, MinionC& m, int pass, int attack = 3) {
    Card c = f.Plain(30, attack);
    c.Fix = pass;
    m.InsMinion(c);
}

// A function-local static is built on the first call, so the suite registration below can read it
// during static initialisation without depending on any order.
const std::vector<HurtCase>& Cases() {
    static const std::vector<HurtCase> cases = {
        {"PlainAttack", nullptr, 5, true, false, 5, 5},
        {"PlainMagic", nullptr, 5, false, true, 5, 5},
        {"NegativeHitIsNothing", nullptr, -4, true, false, 0, 0},
        {"State47Immune", [](auto&, auto& m) { WithState(m, 47); }, 5, true, false, 0, 0},
        {"State45GoesToTheHero", [](auto&, auto& m) { WithState(m, 45); }, 5, true, false, 0, 0},
        {"Ally310TakesTheHit", [](auto& f, auto&) { f.Place(1, 310); }, 5, true, false, 0, 0},
        {"Passive14TakesALethalHit", [](auto& f, auto&) { f.Passive(14); }, 30, true, false, 0, 0},
        {"Passive14LeavesOtherHits", [](auto& f, auto&) { f.Passive(14); }, 5, true, false, 5, 5},
        {"Passive1FighterAttack",
         [](auto& f, auto&) {
             // At hero level 3 the hit of 5 comes out as 2.
             f.Passive(1);
             f.g->NowHero.Level = 3;
         },
         5, true, false, 2, 2},
        {"Passive1LeavesMagic", [](auto& f, auto&) { f.Passive(1); }, 5, false, true, 5, 5},
        {"Item15Attack", [](auto& f, auto&) { f.Item(15); }, 5, true, false, 3, 3},
        {"Item15LeavesMagic", [](auto& f, auto&) { f.Item(15); }, 5, false, true, 5, 5},
        {"Item20Magic", [](auto& f, auto&) { f.Item(20); }, 7, false, true, 2, 2},
        {"Item29Magic", [](auto& f, auto&) { f.Item(29); }, 9, false, true, 2, 2},
        {"Item142OnLand", [](auto& f, auto&) { f.Item(142); }, 5, false, false, 4, 4},
        {"Item142AtSea",
         [](auto& f, auto&) {
             // The same hit of 5 comes out as 4 on land and as 2 at sea, so the field has to be
             // set here.
             f.Item(142);
             f.g->NowField = GridDateBase::GridType::Sea;
         },
         5, false, false, 2, 2},
        {"Item170", [](auto& f, auto&) { f.Item(170); }, 5, true, false, 2, 2},
        {"ShieldedAlly25", [](auto& f, auto&) { f.Place(2, 25, 10, 2, 5); }, 8, true, false, 6, 6},
        {"UnshieldedAlly25DoesNothing", [](auto& f, auto&) { f.Place(2, 25, 10, 2, 0); }, 8, true, false, 8,
         8},
        {"State6BlocksAnAttack", [](auto&, auto& m) { WithState(m, 6); }, 5, true, false, 0, 5},
        {"State6LeavesMagic", [](auto&, auto& m) { WithState(m, 6); }, 5, false, true, 5, 5},
        {"State7BlocksMagic", [](auto&, auto& m) { WithState(m, 7); }, 5, false, true, 0, 5},
        {"State7LeavesAReducedToZeroHit",
         [](auto& f, auto& m) {
             // Item 20 takes a magic hit of 7 down to 2 in its own row, so it brings this 4 to 0
             // by itself. With nothing left to block, the real number and the forecast agree,
             // unlike in State7BlocksMagic.
             f.Item(20);
             WithState(m, 7);
         },
         4, false, true, 0, 0},
        {"State62AddsToAttacks", [](auto&, auto& m) { WithState(m, 62, {2}); }, 5, true, false, 7, 7},
        {"State62LeavesMagic", [](auto&, auto& m) { WithState(m, 62, {2}); }, 5, false, true, 5, 5},
        {"State74AddsToEveryHit", [](auto&, auto& m) { WithState(m, 74, {3}); }, 5, false, false, 8, 8},
        {"Pass4Attack", [](auto& f, auto& m) { WithPass(f, m, 4); }, 5, true, false, 3, 3},
        {"Pass10LeavesMagic", [](auto& f, auto& m) { WithPass(f, m, 10); }, 5, false, true, 5, 5},
        {"Pass46CapsBigHits", [](auto& f, auto& m) { WithPass(f, m, 46, 3); }, 15, true, false, 10, 10},
        {"Pass46WeakKeepsTheHit", [](auto& f, auto& m) { WithPass(f, m, 46, 1); }, 15, true, false, 15, 15},
        {"Pass310", [](auto& f, auto& m) { WithPass(f, m, 310); }, 12, true, false, 2, 2},
        {"ReducedBelowZeroIsZero", [](auto& f, auto& m) { WithPass(f, m, 310); }, 4, true, false, 0, 0},
    };
    return cases;
}

// Each row gets a newly opened battle from SetUp, so items, passives and fields set by one row do
// not reach the next.
class HurtNumberTable : public MinionFixture, public ::testing::WithParamInterface<HurtCase> {
protected:
    // The plain minion goes in before setUp runs, because an empty slot takes no states. The
    // reference stays good when setUp places another card, since the slot object is kept and just
    // its card changes. Health is 30, which makes the hit of 30 in the Passive14 row lethal.
    MinionC& Target() {
        MinionC& target = *m[0];
        target.InsMinion(Plain(30, 3));
        if (GetParam().setUp) {
            GetParam().setUp(*this, target);
        }
        return target;
    }

    // Everything a forecast must leave alone.
    struct Snapshot {
        // States are taken from slot 0, the target; the arrays below cover the four minion slots.
        std::vector<StatesDate::State> states;
        std::array<int, 4> health{}, shield{}, power{};
        int heroHealth = 0;
        std::string board;
        std::vector<std::vector<int>> counters;
        std::size_t hand = 0;
        // The defaulted comparison includes each field, so a field added here is compared without
        // further work once Take() fills it.
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    Snapshot Take() const {
        Snapshot s;
        s.states = m[0]->states;
        for (std::size_t i = 0; i < 4; ++i) {
            s.health[i] = m[i]->NowHealth;
            s.shield[i] = m[i]->NowShield;
            s.power[i] = m[i]->NowPower;
        }
        s.heroHealth = fight->HeroC ? fight->HeroC->NowHealth : 0;
        const GameManager* b = GameManager::Instance();
        for (int x = 0; x < b->xCol; ++x) {
            for (int y = 0; y < b->yRow; ++y) {
                const ChessC* p = b->At(x, y);
                // One character per cell, column by column: the digit of the colour's enum value,
                // or '.' where there is no piece or no colour. A single recoloured cell therefore
                // changes the string.
                s.board +=
                    p && p->colourC ? static_cast<char>('0' + static_cast<int>(p->colourC->thisColour)) : '.';
            }
        }
        s.counters = fight->ActionScrollList;
        s.hand = fight->DeckC ? fight->DeckC->HandDeck.size() : 0;
        return s;
    }
};

TEST_P(HurtNumberTable, RealHit) {
    const HurtCase& c = GetParam();
    MinionC& target = Target();
    EXPECT_EQ(target.MinionSkill->HurtNumber(c.number, c.attack, c.magic, true), c.real);
}

TEST_P(HurtNumberTable, ForecastChangesNothing) {
    const HurtCase& c = GetParam();
    MinionC& target = Target();
    const Snapshot before = Take();
    // The handle is read before the forecast, so a task started by it would show up as a different
    // handle.
    const hx::TaskHandle task = target.MinionSkill->nowCor;
    EXPECT_EQ(target.MinionSkill->HurtNumber(c.number, c.attack, c.magic, false), c.forecast);
    EXPECT_TRUE(Take() == before) << "the forecast changed the fight";
    EXPECT_TRUE(target.MinionSkill->nowCor == task) << "the forecast started the after-hurt task";
    // Two frames give work that was started but delayed the chance to act before the snapshot is
    // compared again.
    t.step(2);
    EXPECT_TRUE(Take() == before) << "something the forecast started changed the fight later";
}

// GoogleTest accepts just letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Minions, HurtNumberTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HurtCase>& info) { return info.param.name; });

class MinionHurt : public MinionFixture {};

TEST_F(MinionHurt, BlockingStatesAreSpentByARealHitOnly) {
    MinionC& target = *m[0];
    target.InsMinion(Plain(30, 3));
    // Rank 1 means a single blocked hit uses the state up.
    target.AddStates(6, 1, false, {});
    target.MinionSkill->HurtNumber(5, true, false, false);
    // GetStatesNumber gives an index into the states, so 0 is a valid find and a negative value
    // means the state is absent. The forecast runs first because the real hit removes the state.
    EXPECT_GE(target.MinionSkill->GetStatesNumber(6), 0);
    target.MinionSkill->HurtNumber(5, true, false, true);
    EXPECT_LT(target.MinionSkill->GetStatesNumber(6), 0);
}

// State 45 passes hits on to the hero. Subtracting a hit of -6 without a check would raise the
// hero from 40 to 46.
TEST_F(MinionHurt, RedirectsReachTheHeroOnlyForAPositiveHit) {
    MinionC& target = *m[0];
    target.InsMinion(Plain(30, 3));
    target.AddStates(45, 1, false, {});
    HeroC* hero = fight->HeroC.get();
    ASSERT_NE(hero, nullptr);
    hero->NowHealth = 40;
    const int before = hero->NowHealth;
    // A negative hit (a unit whose attack went below 0) heals no one.
    EXPECT_EQ(fight->HurtEffects(0, -6, true, false), 0);
    EXPECT_EQ(hero->NowHealth, before);
    EXPECT_EQ(target.NowHealth, 30);
}

// A hit of 9 on 5 health kills, and the result must still be 9 rather than the 5 that were left.
TEST_F(MinionHurt, ARealHitStartsTheAfterHurtTaskAndADeathStopsIt) {
    MinionC& target = *m[0];
    target.InsMinion(Plain(5, 3));
    // The route returns what the hit took after the shield, not what the minion had left.
    EXPECT_EQ(fight->HurtEffects(0, 9, true, false), 9);
    // The minion died from the hit: its slot holds the empty card and the task in nowCor is stopped.
    EXPECT_EQ(target.TheCard.Number, 0);
    EXPECT_TRUE(target.MinionSkill->nowCor.done());
}

} // namespace
} // namespace miniontest
