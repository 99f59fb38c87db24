// The effects that deal their own damage, made from their content templates in a headless fight with real
// minion and enemy slots: every hit goes through the battle's routing, at the moment its effect lands.

#include "EffectFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/EnvironmentStates.h"
#include "game/hero/HeroC.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/DragonBreatheC.h"
#include "game/hero/effects/EffectRules.h"
#include "game/hero/effects/Effects.h"
#include "game/hero/effects/FirebirdC.h"
#include "game/hero/effects/ICryC.h"
#include "game/hero/effects/LaserGunsC.h"
#include "game/hero/effects/MagicShotC.h"
#include "game/hero/effects/MetorC.h"
#include "game/hero/effects/ThrowBurstCurve.h"

#include <gtest/gtest.h>
#include <numeric>

namespace effecttest {
namespace {

using Chess = TableEnums::ChessColourType;

// Each test puts units with simple numbers into slots, makes one effect, sets its aim and caster
// fields before the first step, and then steps the clock to see when health changes and by how
// much. Health is read from the live slots, so a hit counts only once the battle has applied it.
// Fire prepares the piece board for the cases where fire pieces decide the outcome, and the
// DragonBreath and Firebird fixtures below add their own line-ups on top.
class DamageEffects : public EffectFixture {
protected:
    int Health(int enemy) const { return e[static_cast<std::size_t>(enemy)]->NowHealth; }
    int MinionHealth(int slot) const { return m[static_cast<std::size_t>(slot)]->NowHealth; }

    // Colours the board: `fire` normal fire pieces, the rest water and wind in turn.
    void Fire(int fire) {
        // n runs over the cells in column order, so the first `fire` cells turn red and the rest
        // alternate by the parity of n.
        int n = 0;
        for (int x = 0; x < gm()->xCol; ++x) {
            for (int y = 0; y < gm()->yRow; ++y) {
                ChessC* p = gm()->At(x, y);
                ASSERT_TRUE(p && p->colourC);
                const Chess c = n < fire ? Chess::Fire_Red : (n % 2 ? Chess::Water_Blue : Chess::Wind_Gary);
                p->colourC->SetColour(c);
                ++n;
            }
        }
        // Guards against a board with fewer cells than asked for. A failed ASSERT in a helper
        // leaves only the helper, so the calling test would still run on.
        ASSERT_EQ(gm()->GetChessNumber(GameManager::ChessType::Normal, Chess::Fire_Red), fire);
    }
    GameManager* gm() const { return GameManager::Instance(); }
    // Adds up counters 32 to 37, which the meteor test reads as the number of pieces burst.
    int Boomed() const {
        int n = 0;
        for (int c = 32; c <= 37; ++c) {
            n += Counter(c);
        }
        return n;
    }
};

TEST_F(DamageEffects, LasersHitTheirThreeSlotsInOrderAFifthOfASecondAfterEachBeamShows) {
    Foe(0, 334, 30);
    Foe(2, 334, 30);
    hx::Entity* obj = Effects::Spawn("AB/eff01.wenjian:LaserGunsC.json", Effects::SlotPoint(false, 0));
    ASSERT_NE(obj, nullptr);
    auto* guns = obj->getComponent<LaserGunsC>();
    guns->DammageNumber = 4;
    guns->IsEnemy = true;
    // Slot 2 comes twice, so it must lose 2 x 4 = 8 while slot 0 loses 4.
    guns->PosNumbers = {2, 0, 2};
    const double t0 = hx::Time::timeAsDouble();
    std::vector<double> hits;
    int last0 = Health(0), last2 = Health(2);
    for (int i = 0; i < 300 && hits.size() < 3; ++i) {
        t.step();
        // A hit is noticed as a change of either health between two frames. That is enough here
        // because the hits lie about a second apart.
        if (Health(0) != last0 || Health(2) != last2) {
            hits.push_back(hx::Time::timeAsDouble() - t0);
            last0 = Health(0);
            last2 = Health(2);
        }
    }
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(Health(2), 30 - 8);
    EXPECT_EQ(Health(0), 30 - 4);
    // After `time` (0.5 s): 0.2 s to the hit, then 0.8 s to the next beam.
    EXPECT_NEAR(hits[0], guns->time + 0.2, 0.05);
    // One second from hit to hit is the 0.8 s until the next beam plus the 0.2 s until that beam
    // strikes.
    EXPECT_NEAR(hits[1] - hits[0], 1.0, 0.05);
    EXPECT_NEAR(hits[2] - hits[1], 1.0, 0.05);
}

TEST_F(DamageEffects, TheLaneVolleyShootsEachLanesFirstEnemyWithTwiceTheShootersMagic) {
    Place(0, 334, 10, 2, 0, 3);
    Place(2, 335, 10, 2, 0, 5);
    // Only the back slot of the upper lane is filled, so both shooters have to pass over the empty
    // front slot 0.
    Foe(2, 334, 40);
    hx::Entity* obj = Effects::OnUnit("AB/eff01.wenjian:MagicShotC.json", false, 0);
    ASSERT_NE(obj, nullptr);
    obj->getComponent<MagicShotC>()->IsToEnemy = true;
    // Long enough for both shots to exist, yet too short for either to land, which the unchanged
    // 40 below confirms.
    t.stepSeconds(0.45);
    // Both minions of the upper lane shoot at enemy 2, the only enemy there, each with its own tilt.
    std::vector<ThrowBurstCurve*> shots = e[2]->entity()->getComponentsInChildren<ThrowBurstCurve>(true);
    ASSERT_EQ(shots.size(), 2u);
    for (const ThrowBurstCurve* s : shots) {
        EXPECT_TRUE(s->IsEnemy);
        EXPECT_EQ(s->Target, 2);
        // The bounds are the wider pair of LaneShotAngles, 20 and -100; the other pair, 0 and -70,
        // lies inside them.
        EXPECT_LE(s->rotationAngle, 20);
        EXPECT_GT(s->rotationAngle, -100);
    }
    EXPECT_EQ(Health(2), 40);
    // Magic 3 and 5 count double, so the shots take 6 and 10 and leave 24. The wait ends only when
    // both have landed.
    ASSERT_TRUE(t.runUntil([&] { return Health(2) == 40 - 6 - 10; }, 300));
}

TEST_F(DamageEffects, TheLaneVolleySkipsALaneWithNoEnemyAndNeverShootsTheHero) {
    // Slots 1 and 0 lie in different lanes. The one enemy stands in the lane of slot 0, so nothing
    // may reach minion 1.
    Place(1, 334, 10, 2, 0, 3);
    Place(0, 334, 10, 2, 0, 3);
    Foe(0, 334, 40);
    hx::Entity* obj = Effects::OnUnit("AB/eff01.wenjian:MagicShotC.json", true, 0);
    obj->getComponent<MagicShotC>()->IsToEnemy = false; // enemy 0 shoots at the minions
    e[0]->NowMagic = 4;
    // The hero's health is kept for comparison because BoardSlotPositions::Of turns an index such
    // as -1 into the hero's point. A lane without a target must therefore be skipped and not shot
    // at.
    const int hero = fight->HeroC->NowHealth;
    t.stepSeconds(3.0);
    // The enemy's magic of 4 counts double, so minion 0 drops from 10 to 2.
    EXPECT_EQ(MinionHealth(0), 10 - 8);
    EXPECT_EQ(MinionHealth(1), 10);
    EXPECT_EQ(fight->HeroC->NowHealth, hero);
}

TEST_F(DamageEffects, TheMeteorHitsWithTwiceTheCastersMagicAndBurstsLevelPlusThreePieces) {
    // Two minions with magic 3 and 4 show that the meteor uses the sum of the side: 2 x 7 = 14,
    // which leaves 36 of 50.
    Place(0, 334, 10, 2, 0, 3);
    Place(3, 335, 10, 2, 0, 4);
    Foe(1, 334, 50);
    hx::Entity* obj = Effects::Spawn("AB/eff01.wenjian:MetorC.json", Effects::SlotPoint(false, 0));
    auto* meteor = obj->getComponent<MetorC>();
    meteor->IsToEnemy = true;
    meteor->TargetPos = 1;
    meteor->Level = 2;
    t.stepSeconds(0.45);
    // By now the field is shown at the centre of the casting side, while the target is still
    // unhurt.
    ASSERT_TRUE(meteor->Field->activeSelf());
    EXPECT_EQ(meteor->Field->transform().position(), BoardSlotPositions::SideCentre(false));
    EXPECT_EQ(Health(1), 50);
    ASSERT_TRUE(t.runUntil([&] { return Health(1) != 50; }, 400));
    EXPECT_EQ(Health(1), 50 - 2 * (3 + 4));
    // The burst pieces are counted two frames after the damage; level 2 plus three makes 5.
    t.step(2);
    EXPECT_EQ(Boomed(), 5);
}

TEST_F(DamageEffects, TearsHitEachUnitOfTheDrawnSideOnceAndSpareTheCastersOpposite) {
    // The caster's attack of 5 is what each tear deals.
    Place(1, 334, 10, 5, 0, 0);
    m[1]->TheCard.Level = 1;
    for (int slot = 0; slot < 4; ++slot) {
        Foe(slot, 334, 30);
    }
    // The enemy side is drawn; then one pick per shot among what is left.
    hx::Random::script({0.9, 0, 0, 0});
    hx::Entity* obj = Effects::Spawn("AB/eff01.wenjian:ICryC.json", Effects::SlotPoint(false, 1));
    auto* cry = obj->getComponent<ICryC>();
    cry->IamEnemy = false;
    cry->PosNumber = 1;
    t.stepSeconds(3.0);
    // The scripted draws are dropped so that nothing later can use up what is left of them.
    hx::Random::clearScript();
    EXPECT_EQ(Health(1), 30);
    // Three tears of 5 take 90 down to 75. Slot 1 stands opposite the caster and keeps its 30, and
    // slot 0 at 25 was hit just once.
    EXPECT_EQ(Health(0) + Health(2) + Health(3), 3 * 30 - 3 * 5);
    EXPECT_EQ(Health(0), 25);
}

// Results 0 to 3 are the slots of one side and 4 to 7 those of the other. A caster in slot 1
// facing the second side spares 1 + 4 = 5, which leaves 4, 6 and 7.
TEST(TearCandidates, EveryOccupiedUnitOfTheSideButTheCastersOpposite) {
    const EffectRules::Occupied all{true, true, true, true};
    const EffectRules::Occupied front{true, true, false, false};
    EXPECT_EQ(EffectRules::TearCandidates(true, all, all, true, 2), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(EffectRules::TearCandidates(false, all, all, false, 1), (std::vector<int>{4, 6, 7}));
    // The caster stays a candidate on its own side.
    EXPECT_EQ(EffectRules::TearCandidates(false, all, front, true, 0), (std::vector<int>{4, 5}));
    // A drawn side with nobody on it gives an empty list, even when the other side is full.
    EXPECT_EQ(EffectRules::TearCandidates(true, {}, all, true, 0), std::vector<int>{});
}

// Slots 0 and 2 form one lane, 1 and 3 the other. Slot 2 therefore looks at 0 first and falls back
// to 2, and -1 means that the lane is empty.
TEST(LaneTarget, TheFrontSlotOfTheLaneElseTheBackOneElseNone) {
    EXPECT_EQ(EffectRules::LaneTarget(0, {true, true, true, true}), 0);
    EXPECT_EQ(EffectRules::LaneTarget(2, {false, true, true, true}), 2);
    EXPECT_EQ(EffectRules::LaneTarget(3, {true, false, true, true}), 3);
    EXPECT_EQ(EffectRules::LaneTarget(1, {true, false, true, false}), -1);
    EXPECT_EQ(EffectRules::LaneShotAngles(1), (std::pair{0, -70}));
    EXPECT_EQ(EffectRules::LaneShotAngles(2), (std::pair{20, -100}));
}

// Four enemies of 40 health face a hero with magic 4, which makes a breath of 10. The tests start
// the SkillFire task directly, without going through a skill button, and read the damage and the
// running total tempHeroDamagenumber.
class DragonBreath : public DamageEffects {
protected:
    DragonBreatheC* breath = nullptr;
    void SetUp() override {
        DamageEffects::SetUp();
        for (int slot = 0; slot < 4; ++slot) {
            Foe(slot, 334, 40);
        }
        fight->HeroC->NowMagic = 4; // a breath of 10
        breath =
            Effects::Spawn("AB/eff01.wenjian:DragonBreatheC.json", {0, 0, 0})->getComponent<DragonBreatheC>();
    }
    // Hides the Fire of DamageEffects: in this fixture the number is an enemy slot and not a count
    // of fire pieces. The task runs up to its first wait inside the call, so effects without a
    // wait can be checked at once.
    hx::TaskHandle Fire(int slot) { return showcase->startTask(breath->SkillFire(slot)); }
};

TEST_F(DragonBreath, TheBackRowIsHitAtOnceWithoutAWait) {
    // Slot 2 selects the row of 2 and 3. No frame is stepped before the checks, and the total of
    // 20 is the two hits of 10 together.
    Fire(2);
    EXPECT_EQ(Health(2), 30);
    EXPECT_EQ(Health(3), 30);
    EXPECT_EQ(Health(0), 40);
    EXPECT_EQ(breath->tempHeroDamagenumber, 20);
}

TEST_F(DragonBreath, ALaneIsHitAfterItsFlameHasRunAndAnEmptySlotIsSkipped) {
    // Slot 0 selects its lane, 0 and 2. With slot 2 emptied, only one hit of 10 goes into the
    // total.
    e[2]->TheCard = miniontest::Card{};
    hx::TaskHandle h = Fire(0);
    // The hit falls between 1.7 s and 1.9 s after the start, and the task ends with it.
    t.stepSeconds(1.7);
    EXPECT_EQ(Health(0), 40);
    t.stepSeconds(0.2);
    EXPECT_EQ(Health(0), 30);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(breath->tempHeroDamagenumber, 10);
    // Slot 7 has no targets, so the task is done at once, and the total goes back to 0 instead of
    // keeping the 10 from before.
    hx::TaskHandle none = Fire(7);
    EXPECT_TRUE(none.done());
    EXPECT_EQ(breath->tempHeroDamagenumber, 0);
}

TEST_F(DragonBreath, Passive41ClosesOnlyTheFirstBattlefieldStateAndAddsTheHerosMagic) {
    Passive(41);
    // Only one of the states 1..6 can be added at a time; the breath's rule looks at the list in order.
    EnvironmentStates& env = *fight->EnvironmentStates;
    // The states are put into the list directly, 3 before 5, because the order decides which one
    // is closed.
    env.states.push_back({2, 3, true, {}});
    env.states.push_back({2, 5, true, {}});
    Fire(2);
    // A negative result means that the state is no longer in the list; state 5 must still be
    // found.
    EXPECT_LT(env.GetStateNumber(3), 0);
    EXPECT_GE(env.GetStateNumber(5), 0);
    // The breath of 10 grows by the hero's magic of 4 to 14.
    EXPECT_EQ(Health(2), 40 - 14);
}

// Slots 0 and 3 take their lane, slots 1 and 2 their row. Any damage fraction is dropped: magic 4
// gives 10 and magic 5 gives 12.
TEST(DragonTargets, ItsLaneOrItsRow) {
    EXPECT_EQ(EffectRules::DragonTargets(0), (std::vector<int>{0, 2}));
    EXPECT_EQ(EffectRules::DragonTargets(3), (std::vector<int>{1, 3}));
    EXPECT_EQ(EffectRules::DragonTargets(1), (std::vector<int>{0, 1}));
    EXPECT_EQ(EffectRules::DragonTargets(2), (std::vector<int>{2, 3}));
    EXPECT_TRUE(EffectRules::DragonTargets(4).empty());
    EXPECT_EQ(DragonBreatheC::BreathDamage(5), 12);
}

// A dying Firebird strikes the other side for four times its magic, and about half a second later
// either returns or completes its death, depending on the fire pieces on the board. Two minions of
// 30 health stand ready as targets for the enemy bird.
class Firebird : public DamageEffects {
protected:
    void SetUp() override {
        DamageEffects::SetUp();
        Place(0, 334, 30, 2, 0, 0);
        Place(2, 335, 30, 2, 0, 0);
    }
    // Puts the bird into enemy slot 1, queues card 6 as the next enemy and kills the bird with 99
    // damage. The queue shows afterwards whether a new enemy was drawn.
    void EnemyBird() {
        e[1]->IntoDate(FirebirdC::kCard);
        ASSERT_EQ(e[1]->NowMagic, 3); // a bird of 12
        g->EnemyNumbersList = {6};
        fight->DamageEffects(1, 99, true, false);
    }
};

TEST_F(Firebird, AnEnemyBirdWithTwelveFirePiecesStrikesTheMinionsAndIsRebornWithoutATrophyOrAWave) {
    Fire(12);
    const int wave = e[1]->WaveNumber;
    EnemyBird();
    EXPECT_TRUE(fight->IsOnFireBired);
    // The fight must stay open while the bird decides, although its slot has just lost its enemy.
    EXPECT_FALSE(fight->IsFightOver);
    t.step(2);
    EXPECT_EQ(MinionHealth(0), 30 - 12);
    EXPECT_EQ(MinionHealth(2), 30 - 12);
    // The 12 pieces are still there after about 0.48 s and gone after about 0.58 s, so they are
    // spent at the rebirth and not at the strike.
    t.stepSeconds(0.45);
    EXPECT_EQ(gm()->GetChessNumber(GameManager::ChessType::Normal, Chess::Fire_Red), 12);
    t.stepSeconds(0.1);
    EXPECT_EQ(gm()->GetChessNumber(GameManager::ChessType::Normal, Chess::Fire_Red), 0);
    ASSERT_TRUE(t.runUntil([&] { return !fight->IsOnFireBired; }, 60));
    EXPECT_EQ(e[1]->TheCard.Number, FirebirdC::kCard);
    // An unchanged wave number, the queue still holding 6 and no recorded dead card together show
    // that the death was not carried through.
    EXPECT_EQ(e[1]->WaveNumber, wave);
    EXPECT_EQ(g->EnemyNumbersList, std::vector<int>{6});
    EXPECT_NE(e[1]->DeadCardNumber, FirebirdC::kCard);
}

TEST_F(Firebird, AnEnemyBirdWhoseFirePiecesFellToElevenFinishesTheDeathAndTheWaveMovesOn) {
    Fire(12);
    const int wave = e[1]->WaveNumber;
    EnemyBird();
    EXPECT_TRUE(fight->IsOnFireBired);
    // The bird has already been made with 12 pieces.
    Fire(11); // the board is read again when the bird chooses
    EXPECT_FALSE(fight->IsFightOver);
    ASSERT_TRUE(t.runUntil([&] { return !fight->IsOnFireBired; }, 60));
    // The strike of 12 happens in either case; only the return depends on the second count.
    EXPECT_EQ(MinionHealth(0), 30 - 12);
    EXPECT_EQ(e[1]->DeadCardNumber, FirebirdC::kCard);
    EXPECT_EQ(e[1]->TheCard.Number, 6);
    // The completed death draws card 6 from the queue and advances the wave, and the 11 pieces
    // stay unspent.
    EXPECT_EQ(e[1]->WaveNumber, wave + 1);
    EXPECT_TRUE(g->EnemyNumbersList.empty());
    EXPECT_EQ(gm()->GetChessNumber(GameManager::ChessType::Normal, Chess::Fire_Red), 11);
}

TEST_F(Firebird, AnEnemyWithElevenFirePiecesDiesWithoutABird) {
    Fire(11);
    EnemyBird();
    EXPECT_FALSE(fight->IsOnFireBired);
    // With 11 pieces the next enemy takes the slot within the same call, and no strike reaches the
    // minions.
    EXPECT_EQ(e[1]->TheCard.Number, 6);
    t.step(2);
    EXPECT_EQ(MinionHealth(0), 30);
}

TEST_F(Firebird, AMinionBirdWithTwelveFirePiecesHitsTheEnemiesAndComesBackAsItWas) {
    Fire(12);
    Foe(0, 334, 40);
    Foe(3, 334, 40);
    MinionC* bird = Place(1, FirebirdC::kCard, 6, 2, 0, 2);
    // A copy is needed because the slot's own card is cleared by the death, as the Number of 0
    // below shows.
    const miniontest::Card card = bird->TheCard;
    fight->HurtEffects(1, 99, true, false);
    EXPECT_EQ(bird->TheCard.Number, 0);
    t.step(2);
    // Magic 2 makes a strike of 8 on each occupied enemy slot.
    EXPECT_EQ(Health(0), 40 - 8);
    EXPECT_EQ(Health(3), 40 - 8);
    ASSERT_TRUE(t.runUntil([&] { return bird->TheCard.Number == FirebirdC::kCard; }, 120));
    // The same OnlyNumber shows that this very card came back and not a fresh one of its kind.
    EXPECT_EQ(bird->TheCard.OnlyNumber, card.OnlyNumber);
    EXPECT_TRUE(fight->DeckC->DeathDeck.empty());
}

TEST_F(Firebird, AMinionBirdWithElevenFirePiecesGoesToTheDeadPileWithNoHealth) {
    // Unlike an enemy, a minion still makes its bird with 11 pieces and deals the 8; it just does
    // not come back.
    Fire(11);
    Foe(0, 334, 40);
    MinionC* bird = Place(1, FirebirdC::kCard, 6, 2, 0, 2);
    fight->HurtEffects(1, 99, true, false);
    t.stepSeconds(0.3);
    // The card reaches the dead pile only between 0.3 s and 0.6 s, when the bird has made its
    // choice, and it arrives there with 0 health.
    EXPECT_TRUE(fight->DeckC->DeathDeck.empty());
    t.stepSeconds(0.3);
    ASSERT_EQ(fight->DeckC->DeathDeck.size(), 1u);
    EXPECT_EQ(fight->DeckC->DeathDeck[0].Number, FirebirdC::kCard);
    EXPECT_EQ(fight->DeckC->DeathDeck[0].NowHealth, 0);
    EXPECT_EQ(bird->TheCard.Number, 0);
    EXPECT_EQ(Health(0), 40 - 8);
}

} // namespace
} // namespace effecttest
