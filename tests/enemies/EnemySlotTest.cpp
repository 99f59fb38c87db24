// Filling an enemy slot, its shown stats, elites, set-up bonuses and the hover preview, in a headless
// battle with the real tables.

#include "EnemyFixture.h"
#include "engine/platform/Settings.h"

namespace enemytest {
namespace {

class EnemySlot : public EnemyFixture {};

// The fixture holds the fight in its set-up state, so filling prepares no action: IsStart stays
// false, the count-down reads 10 and its icon is hidden.
TEST_F(EnemySlot, FillingTakesTheBandOfTheDifficultyAndShowsWhatTheEnemyHas) {
    g->NowDifficulty = 3; // rare 1 at difficulty 3: the low band
    Fill(0, 10);
    EnemyC& e = enemy(0);
    EXPECT_EQ(e.TheCard.Number, 10);
    EXPECT_EQ(e.MaxHealth, row(10).LowHealth);
    EXPECT_EQ(e.NowHealth, row(10).LowHealth);
    EXPECT_EQ(e.NowShield, row(10).LowShield);
    EXPECT_EQ(e.NowAttack, card(10).Attack);
    EXPECT_EQ(e.ColdNumber, 10);
    EXPECT_FALSE(e.IsStart);
    EXPECT_TRUE(e.Health->activeSelf());
    EXPECT_TRUE(e.Sheild->activeSelf());
    EXPECT_FALSE(e.Magic->activeSelf()); // no base magic
    EXPECT_FALSE(e.Cold->activeSelf());  // until the first turn prepares an action
    EXPECT_FALSE(e.Name->entity()->activeSelf());
    EXPECT_EQ(e.HealthText->text, std::to_string(row(10).LowHealth));
    EXPECT_EQ(e.Tu->spriteName, "AB/cardtu.tu:enemy/portrait_010.png");
    EXPECT_TRUE(e.Specially->activeSelf());
    EXPECT_EQ(e.AttackType->spriteName, "AB/cardtu.tu:enemy/attack_Normal.png");

    // The same rare 1 enemy reads the top band at difficulty 6.
    g->NowDifficulty = 6;
    Fill(1, 10);
    EXPECT_EQ(enemy(1).MaxHealth, row(10).Health);

    // Filling with number 0 empties the slot and hides its stat icons.
    Fill(0, 0);
    EXPECT_EQ(enemy(0).TheCard.Number, 0);
    EXPECT_FALSE(enemy(0).Health->activeSelf());
    EXPECT_FALSE(enemy(0).Attack->activeSelf());
    EXPECT_FALSE(enemy(0).Sheild->activeSelf());
}

TEST_F(EnemySlot, FillingKeepsTheSlotsOwnCounters) {
    // These values are set before the fill, because the test is that IntoDate leaves them alone.
    // The maximum becomes the row's 20 plus the slot's own 4.
    EnemyC& e = enemy(2);
    e.TurnNumber = 5;
    e.WaveNumber = 3;
    e.DeadCardNumber = 7;
    e.tempMaxHealth = 4;
    e.CountDownList = {{1, 7, 0, 2}};
    Fill(2, Plain(120));
    EXPECT_EQ(e.TurnNumber, 5);
    EXPECT_EQ(e.WaveNumber, 3);
    EXPECT_EQ(e.DeadCardNumber, 7);
    EXPECT_EQ(e.MaxHealth, 24); // the max-health changes belong to the slot
    EXPECT_EQ(e.CountDownList.size(), 1u);
}

// Minion 108 takes 5 from both attack and magic, so 3 becomes -2 and is not held at 0. The second
// enemy has base magic 0, so the 4 from state 65 is not counted and its icon stays hidden.
TEST_F(EnemySlot, MagicBesideMinion108GoesNegativeInRedButAnEnemyWithoutMagicNeverShowsAny) {
    Seat(0, 108);
    Fill(0, Plain(120, 20, 3, 3));
    EnemyC& e = enemy(0);
    EXPECT_EQ(e.NowMagic, -2);
    EXPECT_EQ(e.NowAttack, -2);
    EXPECT_TRUE(e.Magic->activeSelf());
    EXPECT_EQ(e.MagicText->text, "-2");
    EXPECT_GT(e.MagicText->color.r, e.MagicText->color.g); // red

    Fill(1, Plain(121, 20, 3, 0));
    enemy(1).AddStates(65, 1, false, {4});
    EXPECT_EQ(enemy(1).NowMagic, 0);
    EXPECT_FALSE(enemy(1).Magic->activeSelf());
}

TEST_F(EnemySlot, StateBuffsMoveTheShownStatsAndColourThem) {
    Fill(0, Plain(120, 20, 3, 2));
    EnemyC& e = enemy(0);
    e.AddStates(5, 1, false, {2});
    EXPECT_EQ(e.NowAttack, 5);
    EXPECT_EQ(e.AttackText->text, "5");
    EXPECT_GT(e.AttackText->color.g, e.AttackText->color.r); // green
    // The three parameters of state 51 lower health, attack and magic: 20-6=14, attack unchanged,
    // 2-1=1.
    e.AddStates(51, 1, false, {6, 0, 1});
    EXPECT_EQ(e.MaxHealth, 14);
    EXPECT_EQ(e.NowHealth, 14); // capped at the new maximum
    EXPECT_EQ(e.NowMagic, 1);
}

TEST_F(EnemySlot, AHealthLossUnderState21KillsEvenWithHealthToSpare) {
    const int n = Plain(120, 30);
    Fill(0, n);
    EnemyC& e = enemy(0);
    e.AddStates(21, 1, false, {});
    // The first argument of ChangeStats picks the stat: 0 is maximum health, 1 current health, 2
    // shield. Under state 21 a loss of 1 out of 30 empties the slot, and the card's number is kept
    // in DeadCardNumber.
    e.ChangeStats(1, -1);
    EXPECT_EQ(e.TheCard.Number, 0);
    EXPECT_EQ(e.DeadCardNumber, n);

    Fill(1, Plain(121, 30));
    enemy(1).ChangeStats(1, -1);
    EXPECT_EQ(enemy(1).NowHealth, 29);
    // Raising the maximum by 5 also heals by 5, so 30 and 29 become 35 and 34. Taking shield from
    // an enemy that has none stops at 0.
    enemy(1).ChangeStats(0, 5);
    EXPECT_EQ(enemy(1).MaxHealth, 35);
    EXPECT_EQ(enemy(1).NowHealth, 34);
    enemy(1).ChangeStats(2, -3);
    EXPECT_EQ(enemy(1).NowShield, 0);
}

TEST_F(EnemySlot, ShieldCapsByRarityInTheCampaignAndNineHundredNinetyNineInTheTower) {
    Fill(0, Plain(120));
    EnemyC& e = enemy(0);
    e.BeShield(150);
    EXPECT_EQ(e.NowShield, 99);
    card(121).Rare = 2;
    Fill(1, Plain(121));
    card(121).Rare = 2;
    // Plain writes rarity 0, so rare 2 is set after the fill, on the table card and on the slot's
    // own card.
    enemy(1).TheCard.Rare = 2;
    enemy(1).BeShield(250);
    EXPECT_EQ(enemy(1).NowShield, 250);
    // 250+100 passes the rare 2 cap and is cut to 299.
    enemy(1).BeShield(100);
    EXPECT_EQ(enemy(1).NowShield, 299);
    // Act 0 switches the rules to the tower, so the enemy that was held at 99 can now climb to
    // 999.
    g->ActNumber = 0;
    enemy(0).BeShield(1200);
    EXPECT_EQ(enemy(0).NowShield, 999);
}

// The state's type is the queued kind plus 77: kind 4 gives 81 and kind 1 gives 78. Each call in
// the tower takes the front entry off the queue, so the order of the IntoBadass calls decides who
// gets what.
TEST_F(EnemySlot, ATowerEliteTakesTheNextQueuedKindWithItsRankedParameter) {
    g->ActNumber = 0;
    g->Year = 6;
    fight->EnemyBadass = {4, 0, 1};
    Fill(0, Plain(120));
    enemy(0).IntoBadass();
    EnemyC& e = enemy(0);
    ASSERT_EQ(e.states.size(), 1u);
    EXPECT_EQ(e.states[0].type, 81);
    EXPECT_EQ(e.states[0].Rank, 5);
    EXPECT_FALSE(e.states[0].CanReduce);
    EXPECT_EQ(e.states[0].Date, std::vector<int>{7}); // single precision: 7, not 8
    EXPECT_TRUE(e.IsBadass());
    EXPECT_TRUE(e.BadassDi->activeSelf());
    EXPECT_EQ(fight->EnemyBadass, (std::vector<int>{0, 1}));

    Fill(1, Plain(121));
    // Kind 0 uses up its entry too, which is why the next call on this slot receives kind 1.
    enemy(1).IntoBadass(); // kind 0: a plain enemy
    EXPECT_FALSE(enemy(1).IsBadass());
    EXPECT_FALSE(enemy(1).BadassDi->activeSelf());
    enemy(1).IntoBadass();
    EXPECT_EQ(enemy(1).states.at(0).type, 78);
    EXPECT_TRUE(enemy(1).states.at(0).Date.empty());

    enemy(2).IntoBadass(); // nothing queued
    EXPECT_TRUE(enemy(2).states.empty());
}

// In the campaign the call leaves the queue as it was, so the entry is still there.
TEST_F(EnemySlot, CampaignFightsHaveNoElites) {
    fight->EnemyBadass = {4};
    Fill(0, Plain(120));
    enemy(0).IntoBadass();
    EXPECT_FALSE(enemy(0).IsBadass());
    EXPECT_EQ(fight->EnemyBadass.size(), 1u);
}

TEST_F(EnemySlot, BesideEnemy54AnUndeadRollsOneOrTwoBonusesDrawingTheCountBeforeEachRoll) {
    struct Case {
        const char* name;
        std::vector<double> draws; // count, roll, count, [roll, count]
        int attack, magic, shield;
    };
    // The count is drawn again before every further roll. In the second case 2 allows the 0.5
    // (attack), the next 2 allows the 0.9 (shield) and the last 2 ends it; in the third the second
    // count is 1, so the loop ends after one bonus.
    const std::vector<Case> cases = {
        {"one roll of magic", {1, 0.1f, 1}, 0, 1, 0},
        {"two rolls: attack, then shield", {2, 0.5f, 2, 0.9f, 2}, 1, 0, 1},
        {"a count of 1 after the first roll stops", {2, 0.65f, 1}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(0, Plain(54));
        Fill(1, Plain(121, 20, 3, 2));
        // Plain makes the card Human on every pass, so the nation has to be set again after the
        // fill.
        card(121).nationType = TableEnums::NationType::Undead;
        enemy(1).TheCard.nationType = TableEnums::NationType::Undead;
        // The slot is reused by all cases, so bonuses left from the previous one are cleared
        // first. The pair is attack, then magic.
        enemy(1).tempPlusStates = {0, 0};
        enemy(1).NowShield = 0;
        hx::Random::script(c.draws);
        enemy(1).EnemyAppear();
        EXPECT_EQ(enemy(1).tempPlusStates, (std::array<int, 2>{c.attack, c.magic}));
        EXPECT_EQ(enemy(1).NowAttack, 3 + c.attack);
        EXPECT_EQ(enemy(1).NowMagic, 2 + c.magic);
        EXPECT_EQ(enemy(1).NowShield, c.shield);
    }
    // Enemy 54 itself and the living get nothing.
    card(121).nationType = TableEnums::NationType::Human;
    Fill(1, 121);
    enemy(1).tempPlusStates = {0, 0};
    enemy(1).EnemyAppear();
    EXPECT_EQ(enemy(1).tempPlusStates, (std::array<int, 2>{0, 0}));
}

TEST_F(EnemySlot, BesideEnemy78TheDamnedStartWithFiveShield) {
    Fill(0, Plain(78));
    Fill(1, Plain(121));
    // The nation is changed on the slot's card after the fill and before EnemyAppear, which hands
    // out the bonus. Plain gives no shield, so the 5 comes from enemy 78 alone.
    enemy(1).TheCard.nationType = TableEnums::NationType::Damned;
    enemy(1).EnemyAppear();
    EXPECT_EQ(enemy(1).NowShield, 5);
}

TEST_F(EnemySlot, Enemy179StartsWithItsStateAndShield) {
    Fill(0, Plain(179, 20, 3));
    enemy(0).EnemyAppear();
    EnemyC& e = enemy(0);
    // GetStatesNumber returns an index into states. It is checked first, since a negative one cast
    // to size_t would read far outside the list.
    ASSERT_GE(e.GetStatesNumber(50), 0);
    EXPECT_EQ(e.states[static_cast<std::size_t>(e.GetStatesNumber(50))].Date, std::vector<int>{2});
    // State 50 with parameter 2 lifts the attack from 3 to 5.
    EXPECT_EQ(e.NowAttack, 5);
    EXPECT_EQ(e.NowShield, 5);
}

TEST_F(EnemySlot, ThePreviewOpensOnThe81stCountedHoverFrameAndNeverWhenSwitchedOff) {
    Fill(0, 10);
    EnemyC& e = enemy(0);
    // onPointerOver stands for one hover frame per call, so 80 calls stay just under the limit and
    // the next one opens the preview.
    for (int i = 0; i < 80; ++i) {
        e.onPointerOver();
    }
    EXPECT_FALSE(e.ShowSwich);
    EXPECT_FALSE(e.CardC->entity()->parent()->activeSelf() && e.CardC->entity()->activeSelf());
    e.onPointerOver();
    EXPECT_TRUE(e.ShowSwich);
    EXPECT_TRUE(e.CardC->entity()->activeInHierarchy());
    EXPECT_EQ(e.CardC->TheCard.Number, 10);
    e.onPointerExit({});
    EXPECT_FALSE(e.ShowSwich);
    // Leaving clears the counter, so a new hover has to count all its frames again.
    EXPECT_EQ(e.ShowTime, 0);
    EXPECT_FALSE(e.CardC->entity()->activeInHierarchy());

    // 200 frames are well past the 81 needed, so only the switch can be keeping the preview
    // closed.
    hx::Settings::setInt("EnemyCard", 0);
    for (int i = 0; i < 200; ++i) {
        e.onPointerOver();
    }
    EXPECT_FALSE(e.ShowSwich);
    // The setting is turned on again so that the last loop tests the Android flag alone.
    hx::Settings::setInt("EnemyCard", 1);
    g->IsAndroid = true;
    for (int i = 0; i < 200; ++i) {
        e.onPointerOver();
    }
    EXPECT_FALSE(e.ShowSwich);
}

TEST_F(EnemySlot, HoverShowsTheNameAndTheInfoPanel) {
    Fill(0, 10);
    EnemyC& e = enemy(0);
    e.onPointerEnter({});
    EXPECT_TRUE(e.Name->entity()->activeSelf());
    EXPECT_EQ(e.Name->text, card(10).Name);
    EXPECT_TRUE(e.StateShowC->entity()->activeInHierarchy());
    e.onPointerExit({});
    EXPECT_FALSE(e.Name->entity()->activeSelf());
    EXPECT_FALSE(e.StateShowC->entity()->activeInHierarchy());

    // An empty slot has no enemy to name, so hovering it leaves the label hidden.
    Fill(1, 0);
    enemy(1).onPointerEnter({});
    EXPECT_FALSE(enemy(1).Name->entity()->activeSelf());
}

TEST_F(EnemySlot, AnEnemyEnteringOutsideTheSetUpPreparesItsActionAtOnce) {
    // The state has to change before the fill, because filling during the set-up would leave
    // IsStart false and the count-down unprepared.
    fight->FSM->TransitionState(StateType::OurTurn);
    Fill(0, Plain(120));
    EnemyC& e = enemy(0);
    EXPECT_TRUE(e.IsStart);
    EXPECT_TRUE(e.Cold->activeSelf());
    EXPECT_EQ(e.NowAction, A::Attack);
    EXPECT_EQ(e.ColdNumber, row(120).AttackCold);
    EXPECT_EQ(e.ColdText->text, std::to_string(row(120).AttackCold));
    // Preparing the first action already counts as the enemy's first turn.
    EXPECT_EQ(e.TurnNumber, 1);
}

} // namespace
} // namespace enemytest
