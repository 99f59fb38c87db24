// The damage routes and the mana of cleared pieces, in the battle scene.

#include "MinionFixture.h"
#include "game/battle/GameFightCombatRules.h"
#include "game/hero/HeroC.h"
#include "game/hero/HurtC.h"
#include "game/minions/FightQuery.h"

namespace miniontest {
namespace {

// Exercises what hits, cleared pieces and combos do to the fighters in a running fight. Place()
// and Foe() fill minion and enemy slots, Item() grants an item, and the tests then call the
// fight's routes directly: DamageEffects for enemies, HurtEffects for minions and the hero.
// Results are read from return values, the slots' health, shield and charge, and the run's
// counters. Hits are checked straight after the call, while delayed mana and combo chains need the
// clock stepped first. Popups() counts live damage numbers, skipping those already waiting to be
// destroyed.
int Popups() {
    int n = 0;
    for (hx::Entity* e : hx::Entity::findAllWithTag("Untagged")) {
        n += e->getComponent<HurtC>() && !e->destroyPending() ? 1 : 0;
    }
    return n;
}

struct SplitCase {
    std::string name;
    // The two inputs, then the two expected parts, which add up to the damage: shield 3 against
    // damage 7 gives 3 + 4.
    int shield, damage, fromShield, loss;
};

class ShieldFirst : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ShieldFirst, Split) {
    const SplitCase& c = GetParam();
    const Combat::ShieldSplit s = Combat::TakeShieldFirst(c.shield, c.damage);
    // This is the amount the shield absorbed, not what is left of it: shield 6 against damage 5
    // yields 5, not 1.
    EXPECT_EQ(s.shield, c.fromShield);
    EXPECT_EQ(s.health, c.loss);
}

INSTANTIATE_TEST_SUITE_P(Combat, ShieldFirst,
                         ::testing::Values(SplitCase{"NoShield", 0, 5, 0, 5},
                                           SplitCase{"AbsorbedWhole", 6, 5, 5, 0},
                                           SplitCase{"ExactlyTheShield", 5, 5, 5, 0},
                                           SplitCase{"ThroughTheShield", 3, 7, 3, 4},
                                           SplitCase{"ZeroHit", 4, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

class CombatRoute : public MinionFixture {};

TEST_F(CombatRoute, NothingHappensForAHitOfZeroOrLess) {
    Foe(0);
    Place(0, 334, 10);
    // Taken after the set-up, so numbers already on screen do not count against the hits below.
    const int before = Popups();
    EXPECT_EQ(fight->DamageEffects(0, 0, true, false), 0);
    EXPECT_EQ(fight->DamageEffects(0, -3, true, false), 0);
    EXPECT_EQ(fight->HurtEffects(0, 0, true, false), 0);
    EXPECT_EQ(fight->HurtEffects(0, -3, false, true), 0);
    EXPECT_EQ(Popups(), before) << "a raw 0 shows no number";
    EXPECT_EQ(m[0]->NowHealth, 10) << "a negative hit never heals";
    EXPECT_EQ(Counter(4), 0);
}

TEST_F(CombatRoute, AnEmptyEnemySlotTakesNoHit) {
    EXPECT_EQ(fight->DamageEffects(3, 8, true, false), 0);
    Item(132);
    Place(0, 334, 10, 3);
    // A waiting charge makes side effects visible: mana handed out by the route would move it off
    // 5.
    m[0]->TheCard.Power = m[0]->NowPower = 5;
    fight->DamageEffects(3, 8, true, false);
    EXPECT_EQ(m[0]->NowPower, 5) << "nothing of the route ran for a hit on nobody";
}

TEST_F(CombatRoute, EnemyRouteTakesTheShieldFirstAndReturnsTheHealthLoss) {
    Foe(1, 334, 20, 3);
    // The shield of 3 absorbs part of the 7, and the returned value is the remaining 4, not the
    // size of the hit.
    EXPECT_EQ(fight->DamageEffects(1, 7, true, false), 4);
    Foe(1, 334, 20, 9);
    EXPECT_EQ(fight->DamageEffects(1, 7, true, false), 0)
        << "a hit fully absorbed by the shield loses nothing";
}

TEST_F(CombatRoute, Item37MultipliesBeforeTheFlatBonuses) {
    fight->HeroC->NowHealth = 50;
    Foe(0, 334, 20);
    Item(37);
    // The order matters: adding the 2 first would give trunc(7 x 1.5) = 10 instead of 9.
    g->EquipItems[1] = 135;
    // trunc(5 x 1.5) = 7, then + 2 for an attack hit.
    EXPECT_EQ(fight->DamageEffects(0, 5, true, false), 9);
    // Item 131 adds its 2 to the other kind of hit, so an attack hit drops back to trunc(5 x 1.5)
    // = 7.
    g->EquipItems[1] = 131;
    EXPECT_EQ(fight->DamageEffects(0, 5, false, true), 9);
    EXPECT_EQ(fight->DamageEffects(0, 5, true, false), 7);
}

TEST_F(CombatRoute, MinionRouteCountsTheLossAndTheHurtSlot) {
    Place(2, 334, 10, 3, 2);
    // Shield 2 absorbs part of the 5, leaving a loss of 3, so health goes from 10 to 7. The
    // counter below adds up that loss, not the full hit.
    EXPECT_EQ(fight->HurtEffects(2, 5, true, false), 3);
    EXPECT_EQ(m[2]->NowShield, 0);
    EXPECT_EQ(m[2]->NowHealth, 7);
    EXPECT_EQ(Counter(4), 3);
    EXPECT_EQ(fight->ThisTurnHurtedCard, (std::vector<int>{2}));
    fight->HurtEffects(2, 1, true, false);
    EXPECT_EQ(fight->ThisTurnHurtedCard, (std::vector<int>{2})) << "a slot is listed once";
}

TEST_F(CombatRoute, AHitOnTheHeroReturnsNothing) {
    ASSERT_NE(fight->HeroC.get(), nullptr);
    // With no shield the whole hit of 6 reaches the hero's health. DamageHealth grows as health is
    // lost, so the test compares it with its value before the hit.
    g->NowHero.Shield = 0;
    const int lost = g->NowHero.DamageHealth;
    // Slot 4 stands for the hero, after minion slots 0 to 3. The result of 0 therefore does not
    // mean that the hit did nothing.
    EXPECT_EQ(fight->HurtEffects(4, 6, true, false), 0);
    EXPECT_EQ(g->NowHero.DamageHealth - lost, 6) << "the hero still loses the health";
    EXPECT_EQ(Counter(4), 0) << "no minion counter";
}

TEST_F(CombatRoute, ManaOfAClearedPieceOnlyInThePlayersTurn) {
    MinionC* s = Place(0, 334);
    // NowPower is the charge still missing and counts down, so one mana takes it from 6 to 5.
    s->TheCard.Power = s->NowPower = 6;
    s->TheCard.colour01 = Colour::Fire;
    fight->ManaAdd(Chess::Fire_Red);
    EXPECT_EQ(s->NowPower, 5) << "the set-up turn takes mana";
    fight->ManaAdd(Chess::Water_Blue);
    EXPECT_EQ(s->NowPower, 5) << "a colour the card does not take";
    fight->ManaAdd(Chess::Attack_Sword);
    EXPECT_EQ(s->NowPower, 5) << "swords give no mana";
    Foe(0); // an enemy to take its turn, so the enemy turn lasts
    State(StateType::EnemyTurn);
    // Confirms the turn really changed; otherwise the check below would be testing the wrong
    // state.
    ASSERT_EQ(FightQuery::TurnState(), StateType::EnemyTurn);
    fight->ManaAdd(Chess::Fire_Red);
    EXPECT_EQ(s->NowPower, 5) << "a piece cleared in the enemy turn gives no mana";
}

TEST_F(CombatRoute, ManaArrivesTwoTenthsOfASecondLater) {
    MinionC* s = Place(0, 334);
    s->TheCard.Power = s->NowPower = 6;
    s->TheCard.colour01 = Colour::Fire;
    fight->ManaAddLater(Chess::Fire_Red, 0.2f);
    // Samples at 0.15 s and 0.25 s, on either side of the 0.2 s delay, with room for frame
    // rounding.
    t.stepSeconds(0.15);
    EXPECT_EQ(s->NowPower, 6);
    t.stepSeconds(0.1);
    EXPECT_EQ(s->NowPower, 5);
}

TEST_F(CombatRoute, StatesThatStopChargingAlsoStopMana) {
    MinionC* s = Place(0, 334);
    s->TheCard.Power = s->NowPower = 6;
    s->AddStates(27, 1, false, {});
    // Calls the skill directly, so the block from state 27 must hold there and not just in the
    // fight's own ManaAdd.
    s->MinionSkill->ManaAdd(Colour::All, 3);
    EXPECT_EQ(s->NowPower, 6);
}

TEST_F(CombatRoute, ComboTargetsComeFromTheSwapColour) {
    Card fire = Plain();
    fire.Combo01 = Colour::Fire;
    fire.Combo02 = Colour::Water;
    m[1]->InsMinion(fire);
    Card water = Plain();
    water.Combo01 = Colour::Water;
    water.OnlyNumber = 78;
    m[3]->InsMinion(water);
    // Results are minion slots shifted by 4, so slot 1 appears as 5 and slot 3 as 7. Slot 3 is
    // absent here because it waits for water.
    EXPECT_EQ(fight->LetsComBo(Chess::Fire_Red, false), (std::vector<int>{5}));
    EXPECT_EQ(Counter(17 + 3), 1) << "the colour's combo counter";
    // The chain hands the colour on 0.4 s later, slot by slot.
    t.stepSeconds(0.3);
    // NowCombo counts the steps still to match. It stays at 2 until the delayed chain arrives,
    // then drops to 1.
    EXPECT_EQ(m[1]->NowCombo, 2);
    t.stepSeconds(0.2);
    EXPECT_EQ(m[1]->NowCombo, 1);
    // Water is now the second step of slot 1 and the single step of slot 3, so both are targets.
    EXPECT_EQ(fight->LetsComBo(Chess::Water_Blue, false), (std::vector<int>{5, 7}));
    t.stepSeconds(0.5);
    // Both completed: the combo skill restarted their sequences.
    EXPECT_EQ(m[1]->NowCombo, 2);
    EXPECT_EQ(m[3]->NowCombo, 1);
    EXPECT_TRUE(fight->ChessCanTrans) << "a chain that does not end the move leaves the board open";
}

TEST_F(CombatRoute, QuadItemsThenTheQuadChain) {
    Place(0, 334, 10, 2);
    Place(1, 335, 10, 2);
    Item(179);
    m[0]->TheCard.Power = m[0]->NowPower = 4;
    fight->LetsQuad(Chess::Fire_Red, 4);
    // Read without stepping the clock, so the charge must drop within the LetsQuad call itself.
    EXPECT_EQ(m[0]->NowPower, 3);
}

TEST_F(CombatRoute, BlackPiecesHurtEveryMinion) {
    Place(0, 334, 10);
    Place(3, 335, 10);
    // The damage equals the number of black pieces counted on the board, read before the call so
    // that the expectation rests on the same board.
    const int black =
        GameManager::Instance()->GetChessNumber(GameManager::ChessType::Choose, Chess::Hurt_Black);
    fight->BooldEffects();
    EXPECT_EQ(m[0]->NowHealth, 10 - black);
    EXPECT_EQ(m[3]->NowHealth, 10 - black);
}

TEST_F(CombatRoute, IsOnFieldLooksAtTheNumberThenTheCarriedPassive) {
    Card c = Plain();
    c.Fix = 25;
    m[2]->InsMinion(c);
    // Returns the slot index, or -1 when nothing matches. Slot 0 is a valid result, so callers
    // must compare with -1 rather than test for zero.
    EXPECT_EQ(fight->IsOnField(true, 334), 2);
    EXPECT_EQ(fight->IsOnField(true, 25), 2);
    EXPECT_EQ(fight->IsOnField(true, 99), -1);
    EXPECT_EQ(fight->IsOnField(true, 0), 0) << "card 0 matches an empty slot";
    Foe(1, 4, 20);
    // Passing false searches the enemy slots, where number 4 stands in slot 1.
    EXPECT_EQ(fight->IsOnField(false, 4), 1);
}

} // namespace
} // namespace miniontest
