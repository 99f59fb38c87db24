// The hero's attack in the battle scene with real enemy slots: the patterns' hits, the counters, the
// per-hit item effects and the attack without a target.

#include "HeroFixture.h"
#include "engine/render/SortingGroup.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemySlotView.h"

namespace herotest {
namespace {

// An enemy without shield or defence of its own (health 10).
constexpr int kEnemy = 6;

// Drives real attacks in the battle scene and judges them by what the enemies lose. Seat fills the
// chosen slots, clears the counters and sets the hero up again; Lost then fires an attack, lets
// simulated time pass and compares health before and after. Tests that look at the moment of the
// attack call HeroAttack themselves and step the time in smaller parts. Run data such as items and
// passives is written before Seat, so that the hero's set-up sees it.
class HeroAttack : public HeroFixture {
protected:
    // Slots 0 and 1 form the upper row, 2 and 3 the lower. The hit cases depend on this numbering:
    // the enemy behind slot 0 is slot 2, and its neighbour is slot 1.
    void SetUp() override {
        HeroFixture::SetUp();
        // Two rows of two, right of the hero's column.
        const std::array<hx::Vec3, 4> at = {{{-3, 0.2f, 0}, {-1, 0.2f, 0}, {-3, -2.2f, 0}, {-1, -2.2f, 0}}};
        for (int i = 0; i < 4; ++i) {
            hx::Entity* slot = Fight().entity()->createChild("Enemy" + std::to_string(i));
            slot->transform().setPosition(at[static_cast<std::size_t>(i)]);
            Fight().Enemys[static_cast<std::size_t>(i)] = EnemySlotView::Build(*slot, i);
        }
        // Runs a frame with the new slots in place before a test seats an enemy in them.
        t.step();
    }
    // Seats enemies in the slots marked true.
    void Seat(std::array<bool, 4> live) {
        // The list gets an entry for each slot, with 0 for an empty one, so an enemy keeps the
        // position its flag has in `live`.
        g->EnemyNumbersList.clear();
        for (bool l : live) {
            g->EnemyNumbersList.push_back(l ? kEnemy : 0);
        }
        Fight().InsEnemy();
        t.step();
        // Each counter list is cut back to a single zero, so what a test reads later was counted
        // after this seating.
        for (auto& counter : Fight().ActionScrollList) {
            counter.assign(1, 0);
        }
        // Comes last so that the hero's stats are derived again from items, passives and bonuses
        // the test has just written.
        hero->InsHero();
    }
    EnemyC& Enemy(int slot) { return *Fight().Enemys[static_cast<std::size_t>(slot)]; }
    std::array<int, 4> Health() {
        std::array<int, 4> out{};
        for (int i = 0; i < 4; ++i) {
            out[static_cast<std::size_t>(i)] = Enemy(i).NowHealth;
        }
        return out;
    }
    // Attacks with a run of `swords` and waits for every hit.
    std::array<int, 4> Lost(int swords) {
        // Hits land some time after HeroAttack returns, so the health is read again only after a
        // full second. A positive number is health lost; an untouched or empty slot gives 0.
        const std::array<int, 4> before = Health();
        Events().HeroAttack(swords);
        t.stepSeconds(1.0);
        const std::array<int, 4> after = Health();
        std::array<int, 4> lost{};
        for (int i = 0; i < 4; ++i) {
            lost[static_cast<std::size_t>(i)] =
                before[static_cast<std::size_t>(i)] - after[static_cast<std::size_t>(i)];
        }
        return lost;
    }
};

TEST_F(HeroAttack, NormalHitsTheFirstEnemyOnTheImpactFrameAndCountsIt) {
    Seat({true, true, false, false});
    // Base attack 3 plus 1 is 4, and five swords double it to 8, which leaves the enemy 2 of its
    // 10 health.
    g->NowHero.AttackPlus = 1; // attack 4: five swords deal 8 (the enemy lives on)
    hero->HeroRefresh();
    Events().HeroAttack(5);
    // The damage is already fixed when the call returns, although the enemy has not been hit yet.
    EXPECT_EQ(Events().HurtNumber, 8);
    EXPECT_EQ(Counter(2), 1);
    EXPECT_EQ(hero->entity()->getComponent<hx::SortingGroup>()->sortingOrder, 20)
        << "raised while it attacks";
    // Read after the attack has started: the later comparison holds only if the damage waits for
    // the impact and is not taken at the call.
    const int before = Enemy(0).NowHealth;
    t.stepSeconds(0.5);
    EXPECT_LT(Enemy(0).NowHealth, before);
    EXPECT_EQ(Counter(5), before - Enemy(0).NowHealth) << "the damage dealt is counted";
    EXPECT_EQ(hero->entity()->getComponent<hx::SortingGroup>()->sortingOrder, 9);
}

// An item of 0 leaves the equipment slot empty; live and hit are indexed by enemy slot.
struct PatternHitCase {
    const char* name;
    int item;
    std::array<bool, 4> live;
    std::array<bool, 4> hit;
};

class PatternHits : public HeroAttack, public ::testing::WithParamInterface<PatternHitCase> {};

const PatternHitCase kPatternHits[] = {
    {"NormalFirstFromTheFront", 0, {false, true, true, false}, {false, true, false, false}},
    {"ThroughTargetAndTheOneBehind", 9, {true, false, true, false}, {true, false, true, false}},
    {"ThroughWithNobodyBehindHitsOnce", 9, {true, true, false, false}, {true, false, false, false}},
    {"SweepTargetAndItsNeighbour", 10, {true, true, false, false}, {true, true, false, false}},
    {"SweepBackRow", 10, {false, false, true, true}, {false, false, true, true}},
    {"BowFromTheBack", 5, {false, true, false, true}, {false, false, false, true}},
};

// Three swords deal the plain attack. Only whether a slot lost health is compared, not how much,
// so the rows do not depend on the damage formula.
TEST_P(PatternHits, WhoIsHit) {
    const PatternHitCase& c = GetParam();
    g->EquipItems[0] = c.item;
    Seat(c.live);
    const std::array<int, 4> lost = Lost(3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lost[static_cast<std::size_t>(i)] > 0, c.hit[static_cast<std::size_t>(i)]) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternHits, ::testing::ValuesIn(kPatternHits),
                         [](const auto& info) { return std::string(info.param.name); });

// Everything is checked straight after the call, without a step: the attack is counted and the
// card in the deck pays 15, but no damage is set and the hero is not raised from sorting order 9.
TEST_F(HeroAttack, WithoutATargetOnlyTheCountAndCard178sMoneyHappen) {
    Seat({false, false, false, false});
    CardDateBase::Card c;
    c.Number = 178;
    g->AllDeck.push_back(c);
    const int money = g->Money;
    Events().HeroAttack(4);
    EXPECT_EQ(Counter(2), 1);
    EXPECT_EQ(g->Money, money + 15);
    EXPECT_EQ(Events().HurtNumber, 0);
    EXPECT_EQ(hero->entity()->getComponent<hx::SortingGroup>()->sortingOrder, 9);
}

TEST_F(HeroAttack, Item4TakesThreeHealthPastTheDamage) {
    Seat({true, false, false, false});
    const std::array<int, 4> plain = Lost(3);
    g->EquipItems[0] = 4;
    // Seating again puts a fresh enemy in the slot and sets the hero up with the item, so the two
    // attacks differ only by item 4.
    Seat({true, false, false, false});
    const std::array<int, 4> withItem = Lost(3);
    EXPECT_EQ(withItem[0], plain[0] + 3);
}

TEST_F(HeroAttack, Item156RaisesTheDamageOnAWoundedEnemy) {
    g->EquipItems[0] = 156;
    Seat({true, false, false, false});
    // Written after Seat, since seating fills in the enemy's own values.
    Enemy(0).MaxHealth = 20;
    Enemy(0).NowHealth = 5;
    Enemy(0).NowShield = 0;
    g->NowHero.AttackPlus = 7; // attack 10
    hero->HeroRefresh();
    Events().HeroAttack(3);
    t.stepSeconds(0.5);
    // 2 - 0.25 is 1.75, times 10 is 17.5, cut to 17. The counter takes the whole damage even
    // though the enemy had only 5 health left.
    EXPECT_EQ(Counter(5), 17) << "(2 - 5 / 20) x 10, truncated, all past its shield";
}

TEST_F(HeroAttack, Passive44StrikesARandomEnemyWithMagicFirst) {
    g->NowHero.Passives = {44};
    g->NowHero.MagicPlus = 2; // magic 2: 4 magic damage
    // With a single enemy seated the random choice can only fall on slot 0, which makes the result
    // exact.
    Seat({true, false, false, false});
    const std::array<int, 4> lost = Lost(3);
    // The sword hit of 3 and the magic strike of 4 fall on the same enemy, and both go into the
    // same damage counter. Together they stay below its 10 health.
    EXPECT_EQ(lost[0], 3 + 4);
    EXPECT_EQ(Counter(5), 7);
}

} // namespace
} // namespace herotest
