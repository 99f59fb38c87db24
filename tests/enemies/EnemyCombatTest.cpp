// The enemy's attacks and where their damage lands, and the enemy side of a hit: the changes to it and
// the reaction after it, through the battle's real damage routing.

#include "EnemyFixture.h"
#include "engine/core/Scene.h"
#include "game/hero/HurtC.h"

namespace enemytest {
namespace {

// Seats minions and enemies in numbered slots, starts an attack or a hit, lets game time run, then
// reads back health, states and pieces. Attacks go through EnemyAttack, which picks its own
// target, or EnemyFreeAttack, which is given one; their damage lands partway through a clip, so
// time must be stepped first. Hits on an enemy go through DamageEffects(slot, amount, attack,
// magic), which settles health before it returns, while a reaction may need further frames. Slots
// 0 to 3 hold cards, and target 4 is the hero.
class EnemyCombat : public EnemyFixture {
protected:
    // Plays the attack clips to their end.
    void Clips() { t.stepSeconds(0.8); }
    int HeroHealth() const { return fight->HeroC ? fight->HeroC->NowHealth : 0; }
    // The damage numbers floating over the field now.
    std::vector<int> HurtNumbers() {
        std::vector<int> out;
        hx::Scene& scene = t.engine().scenes().activeScene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            for (const HurtC* h : scene.root(i)->getComponentsInChildren<HurtC>(true)) {
                out.push_back(h->Number);
            }
        }
        return out;
    }
};

// Enemies 0 and 2 face minions 0 and 2, enemies 1 and 3 face minions 1 and 3, and the front minion
// is tried first. With {0, 2} seated and 0 floating, enemy 0 moves on to 2; enemy 1 finds nobody
// at 1 or 3 and gets 4.
TEST_F(EnemyCombat, TheLaneTargetPassesOverEmptyAndUntargetableMinions) {
    struct Case {
        const char* name;
        int enemySlot;
        std::vector<int> seated;   // minion slots with a card
        std::vector<int> floating; // of those, in state 15
        int target;
    };
    const std::vector<Case> cases = {
        {"front minion of the lane", 0, {0, 2}, {}, 0},
        {"the back one when the front is empty", 2, {2}, {}, 2},
        {"the other lane", 1, {1, 3}, {}, 1},
        {"nobody in the lane: the hero", 1, {0, 2}, {}, 4},
        {"slot 3 with minion 1 floating and 3 empty attacks the hero", 3, {1}, {1}, 4},
        {"a floating front minion leaves the back one", 0, {0, 2}, {0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int s = 0; s < 4; ++s) {
            minion(s).InsMinion(CardDateBase::Card{});
        }
        for (int s : c.seated) {
            Seat(s, 334);
        }
        for (int s : c.floating) {
            minion(s).AddStates(15, 2, true, {});
        }
        Fill(c.enemySlot, Plain(120));
        EXPECT_EQ(enemy(c.enemySlot).ChoiceAttackTarget(), c.target);
    }
}

TEST_F(EnemyCombat, AHeavyAttackDealsOneAndAHalfAtTheHitFrame) {
    Seat(0, 334, 30);
    Fill(0, Plain(120, 20, 7));
    EnemyC& e = enemy(0);
    e.EnemyAttack(true);
    EXPECT_EQ(e.OurNumber, 0);
    // 7 x 1.5 = 10.5 with the fraction dropped. The amount is fixed when the attack starts, though
    // the minion loses it later.
    EXPECT_EQ(e.DamageNumber, 10);
    EXPECT_EQ(minion(0).NowHealth, 30); // nothing before the hit frame
    Clips();
    EXPECT_EQ(minion(0).NowHealth, 20);
    EXPECT_EQ(e.ThisAu, e.HeavyAu);
}

TEST_F(EnemyCombat, Item21StacksState1OnEveryNormalAttackButNotOnHeavyOnes) {
    g->EquipItems[0] = 21;
    Seat(0, 334, 30);
    Fill(0, Plain(120));
    EnemyC& e = enemy(0);
    e.EnemyAttack(false);
    Clips();
    e.EnemyAttack(false);
    Clips();
    e.EnemyAttack(true);
    Clips();
    ASSERT_GE(e.GetStatesNumber(1), 0);
    EXPECT_EQ(e.states[static_cast<std::size_t>(e.GetStatesNumber(1))].Rank, 2);
}

TEST_F(EnemyCombat, ALoweredAttackOfZeroOrLessNeverHealsTheHero) {
    Seat(1, 108); // -5 attack to every enemy; the lane of enemy 0 stays empty
    Fill(0, Plain(120, 20, 3));
    EnemyC& e = enemy(0);
    // 3 - 5 = -2. Subtracted as it stands, a negative damage would raise the hero's health, so the
    // lane attack and the free attack must both leave it unchanged.
    ASSERT_EQ(e.NowAttack, -2);
    const int before = HeroHealth();
    e.EnemyAttack(false);
    EXPECT_EQ(e.OurNumber, 4);
    Clips();
    EXPECT_EQ(HeroHealth(), before);
    e.EnemyFreeAttack(true, 4, false);
    Clips();
    EXPECT_EQ(HeroHealth(), before);
}

TEST_F(EnemyCombat, AFreeAttackOnTheHeroLandsItsOwnDamageAndClearsTheSkillFlag) {
    Fill(0, Plain(120, 20, 3));
    EnemyC& e = enemy(0);
    e.DamageNumber = 99; // what a last lane attack left behind
    e.EnemyFreeAttack(true, 0, true);
    EXPECT_EQ(e.OurNumber, 4);
    t.stepSeconds(0.4);
    EXPECT_EQ(HurtNumbers(), std::vector<int>{-3}); // the number shown at the hero
    // Lets the first number disappear; otherwise the empty check after the second attack would
    // still find it.
    t.stepSeconds(1);

    e.IsSkill = true;
    e.EnemyFreeAttack(true, 0, true);
    t.stepSeconds(0.4);
    EXPECT_FALSE(e.IsSkill); // the card's blow (none for this card), then the flag is down
    EXPECT_TRUE(HurtNumbers().empty());
}

// The first argument chooses the side: false means slot 2 of the enemies, where 20 - 4 = 16, and
// the minion with the same slot number keeps its 30.
TEST_F(EnemyCombat, AFreeAttackOnAnotherEnemyHurtsThatEnemyNotTheMinionOfItsSlot) {
    Seat(2, 334, 30);
    Fill(0, Plain(120, 20, 4));
    Fill(2, Plain(121, 20));
    enemy(0).EnemyFreeAttack(false, 2, false);
    Clips();
    EXPECT_EQ(enemy(2).NowHealth, 16);
    EXPECT_EQ(minion(2).NowHealth, 30);
}

TEST_F(EnemyCombat, Card17ShieldsEveryEnemyAfterItsAttack) {
    Seat(0, 334, 30);
    Fill(0, Plain(17, 20, 5));
    Fill(3, Plain(121));
    enemy(0).EnemyAttack(false);
    Clips();
    EXPECT_EQ(enemy(0).NowShield, 2);
    EXPECT_EQ(enemy(3).NowShield, 2);
    EXPECT_EQ(enemy(1).NowShield, 0);
}

// State 6 absorbs a one-point attack and is used up by it. State 7 answers to magic: the attack of
// 5 goes through, 20 to 15, and leaves the state in place for the magic hit that removes it.
TEST_F(EnemyCombat, BlockingStatesTakeARealHitWholeAndGo) {
    Fill(0, Plain(120, 20));
    EnemyC& e = enemy(0);
    e.AddStates(6, 1, false, {});
    fight->DamageEffects(0, 0, true, false);
    EXPECT_GE(e.GetStatesNumber(6), 0); // a 0-point hit does not touch it
    fight->DamageEffects(0, 1, true, false);
    EXPECT_EQ(e.NowHealth, 20);
    EXPECT_EQ(e.GetStatesNumber(6), -1);
    e.AddStates(7, 1, false, {});
    fight->DamageEffects(0, 5, true, false); // an attack passes a magic barrier
    EXPECT_EQ(e.NowHealth, 15);
    fight->DamageEffects(0, 5, false, true);
    EXPECT_EQ(e.NowHealth, 15);
    EXPECT_EQ(e.GetStatesNumber(7), -1);
}

// The hit aimed at slot 0 moves to enemy 310, which takes 10 off it: 15 - 10 = 5, so 40 becomes
// 35. A direct hit gets the same cut, 12 - 10 = 2, down to 33.
TEST_F(EnemyCombat, Enemy310TakesTheOthersHitsWithItsOwnReduction) {
    Fill(0, Plain(120, 30));
    Fill(1, Plain(310, 40));
    fight->DamageEffects(0, 15, true, false);
    EXPECT_EQ(enemy(0).NowHealth, 30);
    EXPECT_EQ(enemy(1).NowHealth, 35);
    fight->DamageEffects(1, 12, true, false);
    EXPECT_EQ(enemy(1).NowHealth, 33);
}

TEST_F(EnemyCombat, ReductionsAndTheirBoardReactions) {
    struct Case {
        const char* name;
        int card;
        int hit;
        bool attack;
        int states;    // a state the enemy carries first (0: none)
        int stateDate; // its Date[0]
        int taken;
    };
    // The limits of states 88 and 90 are inclusive: with a limit of 4, magic of 4 does nothing,
    // but 5 lands whole instead of being lowered to 1. Card 46 works as a ceiling, turning 25 into
    // 10.
    const std::vector<Case> cases = {
        {"card 10 on an attack", 10, 8, true, 0, 0, 6},
        {"card 10 on magic", 10, 8, false, 0, 0, 8},
        {"card 46 caps a big hit at 10", 46, 25, true, 0, 0, 10},
        {"card 46 leaves a hit of 10", 46, 10, true, 0, 0, 10},
        {"state 92 lowers by its parameter", 120, 8, true, 92, 3, 5},
        {"state 62 raises attack hits", 120, 8, true, 62, 2, 10},
        {"state 74 raises every hit", 120, 8, false, 74, 2, 10},
        {"state 88 ignores small magic", 120, 4, false, 88, 4, 0},
        {"state 88 lets bigger magic pass", 120, 5, false, 88, 4, 5},
        {"state 90 ignores small attacks", 120, 6, true, 90, 6, 0},
        {"state 79 without fire or wind pieces", 120, 6, true, 79, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repainted for each case, because a reaction can remove pieces and the state 79 case
        // relies on a board without fire or wind.
        Paint();
        const int n = c.card == 120 ? Plain(120, 40) : c.card;
        if (c.card != 120) {
            Plain(c.card, 40, 3);
        }
        Fill(0, n);
        while (!enemy(0).states.empty()) {
            enemy(0).CloseStates(0); // the slot keeps states across fillings
        }
        enemy(0).RefreshStats();
        if (c.states) {
            enemy(0).AddStates(c.states, 1, false, {c.stateDate});
        }
        const int before = enemy(0).NowHealth;
        fight->DamageEffects(0, c.hit, c.attack, !c.attack);
        EXPECT_EQ(before - enemy(0).NowHealth, c.taken);
        t.stepSeconds(0.6);
    }
}

TEST_F(EnemyCombat, Card46GainsWeaknessAndClearsPiecesOnABigHit) {
    Paint({{Colour::Dark_Purple, 2}});
    Fill(0, Plain(46, 40, 3));
    // The board holds 36 pieces and two are purple, so 34 are blue or brown; the reaction takes 5
    // of those and leaves 29.
    const int others = 36 - Pieces(Colour::Dark_Purple);
    fight->DamageEffects(0, 25, true, false);
    EXPECT_GE(enemy(0).GetStatesNumber(12), 0);
    EXPECT_EQ(enemy(0).NowAttack, 1);
    EXPECT_EQ(Pieces(Colour::Dark_Purple), 2);
    EXPECT_EQ(board->GetChessNumber(Kind::Normal, Colour::Water_Blue) +
                  board->GetChessNumber(Kind::Normal, Colour::Earth_Brown),
              others - 5);
}

TEST_F(EnemyCombat, Card267FeedsOnFirePieces) {
    Paint({{Colour::Fire_Red, 4}});
    Fill(0, Plain(267, 40));
    fight->DamageEffects(0, 6, true, false);
    EXPECT_EQ(enemy(0).NowHealth, 38);
    EXPECT_EQ(Pieces(Colour::Fire_Red), 0);
}

TEST_F(EnemyCombat, State79SoaksTheHitWithFireAndWindPieces) {
    Paint({{Colour::Fire_Red, 2}, {Colour::Wind_Gary, 2}});
    Fill(0, Plain(120, 40));
    enemy(0).AddStates(79, 5, false, {});
    // Makes the choice of colour repeatable. Three points of damage cost three pieces, and these
    // draws spend both fire pieces and one of the two wind pieces.
    hx::Random::script({0.1f, 0.9f, 0.1f});
    fight->DamageEffects(0, 3, true, false);
    EXPECT_EQ(enemy(0).NowHealth, 40);
    EXPECT_EQ(Pieces(Colour::Fire_Red), 0);
    EXPECT_EQ(Pieces(Colour::Wind_Gary), 1);
}

TEST_F(EnemyCombat, Card25ShieldsEveryEnemyWhileItHasShield) {
    Fill(0, Plain(25, 40));
    Fill(1, Plain(120, 40));
    fight->DamageEffects(1, 8, true, false);
    EXPECT_EQ(enemy(1).NowHealth, 32);
    enemy(0).BeShield(1);
    fight->DamageEffects(1, 8, true, false);
    // Once card 25 has a shield, the same blow of 8 loses 2 points on its neighbour: 32 - 6 = 26.
    EXPECT_EQ(enemy(1).NowHealth, 26);
}

// A hit of 8 against 5 health kills, so the reaction's shield must not appear even after the
// frames it would need. The second enemy survives 3 of 40 and does gain its 7.
TEST_F(EnemyCombat, AHitThatKillsEnemy14StopsItsReaction) {
    Paint();
    Fill(0, Plain(14, 5));
    const int water = Pieces(Colour::Water_Blue);
    fight->DamageEffects(0, 8, true, false);
    t.step(3);
    EXPECT_EQ(enemy(0).TheCard.Number, 0);
    EXPECT_EQ(enemy(0).NowShield, 0);
    EXPECT_EQ(Pieces(Colour::Water_Blue), water);

    Fill(1, Plain(14, 40));
    fight->DamageEffects(1, 3, true, false);
    t.step(2);
    EXPECT_EQ(enemy(1).NowShield, 7); // the reaction of a hit it survives
}

// An attack of 9 gives two sizes of blast: half, cut to 4, when an attack hurts the enemy (30 to
// 26), and the full 9 when it dies (26 to 17). A death by magic still sets off the second.
TEST_F(EnemyCombat, Enemy48HitsEveryMinionWhenHurtByAnAttackAndWhenItDies) {
    Seat(0, 334, 30).NowShield = 0;
    Seat(3, 335, 30).NowShield = 0;
    Fill(0, Plain(48, 12, 9));
    Fill(2, Plain(120, 40)); // another enemy: the last one's death would end the fight first
    fight->DamageEffects(0, 3, true, false);
    t.step(3);
    EXPECT_EQ(minion(0).NowHealth, 26);
    EXPECT_EQ(minion(3).NowHealth, 26);
    fight->DamageEffects(0, 3, false, true); // magic: no blast
    t.step(3);
    EXPECT_EQ(minion(0).NowHealth, 26);
    fight->DamageEffects(0, 20, false, true);
    t.step(3);
    EXPECT_EQ(minion(0).NowHealth, 17);
    EXPECT_EQ(minion(3).NowHealth, 17);
}

// State 92 turns 3 into 3 - 5 = -2, which is reported as 0 instead of healing the enemy. A
// finished nowCor shows that no reaction sequence is running.
TEST_F(EnemyCombat, ANegativeHitIsNoHitAndStartsNoReaction) {
    Fill(0, Plain(120, 20));
    EnemyC& e = enemy(0);
    e.AddStates(92, 1, false, {5});
    EXPECT_EQ(e.HurtNumber(3, true, false), 0);
    EXPECT_TRUE(e.nowCor.done());
    EXPECT_EQ(e.HurtNumber(-4, true, false), 0);
    EXPECT_TRUE(e.nowCor.done());
}

} // namespace
} // namespace enemytest
