// The hero with real minion and enemy slots in the battle scene: board mana to the skill buttons, the
// trigger lists' effects on minions, hand, piles and enemies.

#include "HeroFixture.h"
#include "game/battle/DeckC.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemySlotView.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/MinionSlotView.h"

namespace herotest {
namespace {

using CC = TableEnums::ChessColourType;

// Minion cards of the content: 334 a starting card; enemy 6 as in the attack tests.
constexpr int kMinionCard = 334;
constexpr int kEnemy = 6;

// Plays the hero's effects against real minions, enemies and card piles. Tests write items,
// passives and level into the run's hero, fill slots with Place and SeatEnemies, then raise the
// event that runs the matching trigger list and read the result from the slots. Effects started at
// once are checked directly after the event, while board mana and delayed effects need simulated
// time first.
class HeroField : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // Both columns go down in steps of 2.3 from y 2.5, so slot 3 stands at about -4.4. All
        // eight slots exist before the frame below runs.
        for (int i = 0; i < 4; ++i) {
            hx::Entity* m = Fight().entity()->createChild("Minion" + std::to_string(i));
            m->transform().setPosition(
                {-5.0f + 0.0f * static_cast<float>(i), 2.5f - 2.3f * static_cast<float>(i), 0});
            Fight().Minions[static_cast<std::size_t>(i)] = MinionSlotView::Build(*m, i);
            hx::Entity* e = Fight().entity()->createChild("Enemy" + std::to_string(i));
            e->transform().setPosition({-2.0f, 2.5f - 2.3f * static_cast<float>(i), 0});
            Fight().Enemys[static_cast<std::size_t>(i)] = EnemySlotView::Build(*e, i);
        }
        t.step();
    }
    MinionC& Minion(int slot) { return *Fight().Minions[static_cast<std::size_t>(slot)]; }
    EnemyC& Enemy(int slot) { return *Fight().Enemys[static_cast<std::size_t>(slot)]; }
    CardDateBase::Card MinionCard() {
        // A copy of the content row, so tests can change its health or nation without touching the
        // table. Each copy takes the next OnlyNumber, which keeps cards of the same kind apart.
        CardDateBase::Card c = *g->CardRow(kMinionCard);
        c.OnlyNumber = ++g->LastOnlyNumber;
        return c;
    }
    void Place(int slot) { Minion(slot).InsMinion(MinionCard()); }
    void SeatEnemies(int count) {
        // Fills slots from 0 upwards; those past `count` stay empty, which the tests use to check
        // that effects leave them alone.
        g->EnemyNumbersList.assign(static_cast<std::size_t>(count), kEnemy);
        Fight().InsEnemy();
        t.step();
    }
};

TEST_F(HeroField, ClearedFirePiecesChargeTheHerosFireSkill) {
    hero->InsHero(); // job 1: skill 1, a fire charge of 8
    ASSERT_EQ(Button(0).skillnumber, 1);
    ASSERT_EQ(Button(0).NowPower, 8);
    // The three f pieces are the run that clears; the other letters alternate to keep further runs
    // from forming.
    Layout({"fffaw", "wawaw", "awawa", "wawaw", "awawa"});
    ASSERT_TRUE(gm->ClearAll());
    // The mana does not count at the moment of the clear, so time passes before the charge is
    // read: 8 - 3 = 5.
    t.stepSeconds(0.4);
    EXPECT_EQ(Button(0).NowPower, 5) << "one mana per cleared fire piece";
    EXPECT_EQ(HeroVisuals::Label(Button(0).PowerText.get()), "5");
}

TEST_F(HeroField, TurnStartItemsHealTheMinions) {
    Place(0);
    Place(2);
    // Both minions lose 7 first, so the heals of 2 and 4 fit below the maximum. The ASSERT_GE
    // further down guards this: with less than 6 missing, a cap would hide part of the healing.
    Minion(0).ChangeStats(1, -7);
    Minion(2).ChangeStats(1, -7);
    const int health0 = Minion(0).NowHealth;
    g->EquipItems = {7, 32, 0, 0, 0, 0, 0, 0, 0};
    hero->InsHero();
    Events().TurnStart();
    ASSERT_GE(Minion(0).MaxHealth - health0, 6);
    EXPECT_EQ(Minion(0).NowHealth, health0 + 2 + 4);
    EXPECT_EQ(Minion(2).NowHealth, Minion(0).NowHealth);
    EXPECT_EQ(Minion(1).TheCard.Number, 0) << "an empty slot is not touched";
}

// Level 3 heals 2: the first card goes from 4 to 6, while the second goes from 9 to 10 and not to
// 11, because it stops at its own Health.
TEST_F(HeroField, Passive24HealsHandCardsUpToTheirHealthAtLevelMinusOne) {
    g->NowHero.Passives = {24};
    g->NowHero.Level = 3;
    CardDateBase::Card hurt = MinionCard();
    hurt.Health = 10;
    hurt.NowHealth = 4;
    CardDateBase::Card nearlyFull = MinionCard();
    nearlyFull.Health = 10;
    nearlyFull.NowHealth = 9;
    Fight().DeckC->HandDeck = {hurt, nearlyFull};
    Events().TurnStart();
    EXPECT_EQ(Fight().DeckC->HandDeck[0].NowHealth, 6);
    EXPECT_EQ(Fight().DeckC->HandDeck[1].NowHealth, 10);
}

TEST_F(HeroField, Passive15SeatsDrawPileCardsInEmptySlotsAndStopsWhenThePileIsEmpty) {
    g->NowHero.Passives = {15};
    g->NowHero.Level = 3; // two tries
    Place(0);
    // One card for two tries: the first try seats it in slot 1, as slot 0 is taken, and the second
    // finds the pile empty and must leave slot 2 alone.
    Fight().DeckC->DrawDeck = {MinionCard()};
    Events().HeroAppear();
    EXPECT_TRUE(Fight().DeckC->DrawDeck.empty());
    EXPECT_EQ(Minion(1).TheCard.Number, kMinionCard) << "the first empty slot";
    EXPECT_EQ(Minion(2).TheCard.Number, 0);
}

TEST_F(HeroField, Passive48PoisonsEveryEnemyOnlyWithAnUndeadMinion) {
    SeatEnemies(2);
    g->NowHero.Passives = {48};
    g->NowHero.Level = 3;
    Place(0);
    Events().TurnStart();
    // GetStatesNumber gives the position of a status in the enemy's list, or -1 if it has none.
    // That is why the tests assert it is not -1 before using it as an index.
    EXPECT_EQ(Enemy(0).GetStatesNumber(0), -1) << "no undead minion";
    Minion(1).InsMinion(MinionCard());
    // The nation is changed on the seated card only, so the same content row serves for the case
    // without and the case with an undead minion. At level 3 the poison has rank 2.
    Minion(1).TheCard.nationType = TableEnums::NationType::Undead;
    Events().TurnStart();
    ASSERT_NE(Enemy(0).GetStatesNumber(0), -1);
    EXPECT_EQ(Enemy(0).states[static_cast<std::size_t>(Enemy(0).GetStatesNumber(0))].Rank, 2);
    EXPECT_NE(Enemy(1).GetStatesNumber(0), -1);
    EXPECT_EQ(Enemy(2).GetStatesNumber(0), -1) << "an empty slot gets nothing";
}

TEST_F(HeroField, Item191ReachesTheFirstWaveSixTenthsOfASecondAfterTheSetUp) {
    // Index 8 is the last equipment slot, so the test also shows that the item search reaches the
    // end.
    g->EquipItems[8] = 191;
    Events().HeroAppear();
    SeatEnemies(1); // the enemies are placed after the hero's set-up list
    // The frame stepped by SeatEnemies is too short for the delay, so nothing may be poisoned yet.
    // The 0.7 seconds below then pass the 0.6 second mark.
    EXPECT_EQ(Enemy(0).GetStatesNumber(0), -1);
    t.stepSeconds(0.7);
    ASSERT_NE(Enemy(0).GetStatesNumber(0), -1);
    EXPECT_EQ(Enemy(0).states[static_cast<std::size_t>(Enemy(0).GetStatesNumber(0))].Rank, 3);
}

TEST_F(HeroField, Passive28PoisonsOneRandomEnemyAndNobodyWithoutEnemies) {
    g->NowHero.Passives = {28};
    g->NowHero.Level = 1;
    // The first run has no enemy to choose from and must simply end without effect.
    Events().startTask(Events().HeroQuad(4));
    SeatEnemies(3);
    Events().startTask(Events().HeroQuad(4));
    int poisoned = 0;
    for (int i = 0; i < 4; ++i) {
        // Which enemy is chosen is random, so the slots are counted instead of naming one.
        poisoned += Enemy(i).GetStatesNumber(0) != -1 ? 1 : 0;
    }
    EXPECT_EQ(poisoned, 1);
}

} // namespace
} // namespace herotest
