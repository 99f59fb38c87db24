// The skills of the starting and tutorial cards that SkillFrameTest does not already prove: the earth
// priest's mana and combo step (289), the herald's sword call (291), and the combos of the berserker (18),
// the spearman (280) and the shield guard (335), each reached through the combo steps a swap makes.

#include "MinionFixture.h"
#include "engine/core/Entity.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/ScriptVocabulary.h"

namespace miniontest {
namespace {

class StarterScripts : public MinionFixture {
public:
    // Runs the minion's fire of its active skill (no target) to its end.
    void Fire(MinionC& m) {
        const hx::TaskHandle h = m.MinionSkill->StartSkill(m.MinionSkill->SkillFire({}));
        ASSERT_TRUE(t.runUntil([&] { return h.done(); }, 900));
    }

    // The combo steps of `colours` in order, each run to its end, as the swaps of a move make them.
    void Steps(MinionC& m, std::initializer_list<Colour> colours) {
        for (Colour c : colours) {
            const hx::TaskHandle h = m.startTask(m.MinionSkill->ComboAdd(c));
            ASSERT_TRUE(t.runUntil([&] { return h.done(); }, 900));
        }
    }
};

TEST_F(StarterScripts, EarthPriestChargesTheOthersAndStepsTheCombosThatNeedEarth) {
    MinionC* priest = Ready(0, 289);
    MinionC* earthUser = Place(1, 289, 20, 1, 0, 2); // charged by earth, charge 5
    MinionC* guard = Place(2, 335, 20, 2);           // combo Earth then Water
    MinionC* berserker = Place(3, 18, 20, 2);        // combo Fire, Earth, Fire
    const int power = earthUser->NowPower;
    Fire(*priest);
    EXPECT_EQ(earthUser->NowPower, power - 3) << "level 0 + 3 earth mana";
    EXPECT_EQ(guard->NowCombo, guard->MaxCombo - 1) << "its next colour was earth: one step";
    EXPECT_EQ(berserker->NowCombo, berserker->MaxCombo) << "it needs fire first: no step";
    EXPECT_EQ(priest->NowPower, priest->TheCard.Power) << "the caster's own charge starts again";
}

TEST_F(StarterScripts, HeraldStrikesWithTheHeroOnlyOverTwoSwordsAndAlwaysClearsThree) {
    struct Case {
        const char* name;
        int swords;
        bool heroStrikes;
    };
    for (const Case& c : {Case{"TwoSwordsOnlyClear", 2, false}, Case{"ThreeSwordsCallTheHero", 3, true}}) {
        SCOPED_TRACE(c.name);
        MinionC* herald = Ready(0, 291);
        EnemyC* foe = Foe(0, 334, 40);
        GameManager* gm = GameManager::Instance();
        for (int x = 0; x < gm->xCol; ++x) {
            for (int y = 0; y < gm->yRow; ++y) {
                ChessC* p = gm->At(x, y);
                if (p && p->colourC && p->colourC->thisColour == Chess::Attack_Sword) {
                    p->colourC->SetColour((x + y) % 2 ? Chess::Water_Blue : Chess::Earth_Brown);
                }
            }
        }
        for (int i = 0; i < c.swords; ++i) {
            gm->At(i * 2 % gm->xCol, i * 2 / gm->xCol * 2)->colourC->SetColour(Chess::Attack_Sword);
        }
        ASSERT_EQ(Script::Count(Chess::Attack_Sword), c.swords);
        Fire(*herald);
        EXPECT_EQ(Script::Count(Chess::Attack_Sword), 0) << "the swords were cleared";
        t.stepSeconds(2);
        EXPECT_EQ(foe->NowHealth < 40, c.heroStrikes);
    }
}

TEST_F(StarterScripts, BerserkersComboHitsEveryEnemyAFifthOfASecondAfterTheSwing) {
    MinionC* s = Place(0, 18, 20, 3);
    EnemyC* a = Foe(0, 334, 20);
    EnemyC* b = Foe(3, 334, 20);
    Steps(*s, {Colour::Fire, Colour::Earth});
    EXPECT_EQ(a->NowHealth, 20);
    const hx::TaskHandle last = s->startTask(s->MinionSkill->ComboAdd(Colour::Fire));
    t.stepSeconds(0.1);
    EXPECT_EQ(a->NowHealth, 20) << "not before the swing is through";
    EXPECT_NE(hx::Entity::find("Whirl"), nullptr) << "the swing shows";
    ASSERT_TRUE(t.runUntil([&] { return last.done(); }, 900));
    EXPECT_EQ(a->NowHealth, 14) << "2 x attack 3";
    EXPECT_EQ(b->NowHealth, 14);
    EXPECT_EQ(s->NowCombo, s->MaxCombo) << "the sequence starts again";
}

TEST_F(StarterScripts, SpearmansComboThrustsThroughTheFrontEnemyIntoTheOneBehind) {
    MinionC* s = Place(0, 280, 20, 3); // lane 0: enemy 0 in front, enemy 2 behind
    EnemyC* front = Foe(0, 334, 20);
    EnemyC* behind = Foe(2, 334, 20);
    Steps(*s, {Colour::Fire, Colour::Wind});
    ASSERT_TRUE(t.runUntil([&] { return behind->NowHealth < 20; }, 900));
    EXPECT_EQ(front->NowHealth, 17);
    EXPECT_EQ(behind->NowHealth, 17) << "the through-strike: attack 3 on the enemy behind";
}

TEST_F(StarterScripts, ShieldGuardsComboGivesTwiceItsAttackAsShieldAndAWrongColourResets) {
    MinionC* s = Place(0, 335, 20, 2);
    Steps(*s, {Colour::Earth, Colour::Fire});
    EXPECT_EQ(s->NowCombo, s->MaxCombo) << "a wrong colour starts the sequence again";
    EXPECT_EQ(s->NowShield, 0);
    Steps(*s, {Colour::Earth, Colour::Water});
    EXPECT_EQ(s->NowShield, 4);
}

} // namespace
} // namespace miniontest
