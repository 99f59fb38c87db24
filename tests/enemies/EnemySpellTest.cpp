// The enemy spell frame: the one-frame end and the strike-back of minion card 273, a caster killed in its
// spell, the target rules and cast conditions, the sharing of deletions over colours, and the spells of
// cards 2 to 33 that are written, each run through EnemyC::Skill on the headless clock.

#include "EnemyFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/enemies/EnemySpells.h"
#include "game/views/StateTipsC.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <ostream>

namespace enemytest {
namespace {

// Fixture for running a caster's spell on the headless clock. The helpers build fighters with
// known attack, magic and health and with no shield, so a drop in health equals the blow that
// landed and can be checked as a plain number.
class EnemySpell : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Paint();
    }

    // Card n in enemy slot `slot` from its rows, with the given live attack and magic.
    EnemyC& Caster(int slot, int n, int attack = 3, int magic = 0, int health = 30) {
        // The wanted maximum is reached through its temporary part. With a maximum of 17, of which
        // 5 is temporary, a request for 30 stores 30 - 17 + 5 = 18, and the first refresh works
        // the maximum out anew. Health can be filled only after that refresh, because it copies
        // the new maximum.
        Fill(slot, n);
        EnemyC& e = enemy(slot);
        e.TheCard.Attack = attack;
        e.TheCard.Magic = magic;
        e.TheCard.Level = 0;
        e.tempMaxHealth = health - e.MaxHealth + e.tempMaxHealth;
        e.RefreshStats();
        e.NowHealth = e.MaxHealth;
        e.NowShield = 0;
        e.RefreshStats();
        return e;
    }

    // An enemy of a test card without rules of its own.
    EnemyC& Other(int slot, int health = 30, int attack = 1) {
        // Plain gives back the number of a test card made with this health and attack. Both values
        // are passed on to Caster as well, since its defaults would otherwise replace them.
        return Caster(slot, Plain(121, health, attack), attack, 0, health);
    }

    // A plain minion of card 334 (no rules of its own on a hit).
    MinionC& Target(int slot, int health = 20) {
        // The shield is cleared after seating, because a shield would take part of a blow and the
        // health checks would come out too small.
        MinionC& m = Seat(slot, 334, health, 2);
        m.NowShield = 0;
        m.RefreshStats();
        return m;
    }

    // Runs the whole spell to its end. Tests that look at a moment inside the spell start the task
    // themselves and step the clock instead.
    bool Cast(EnemyC& e) { return Run(e, e.Skill()); }
};

// ---- The frame ----

struct CloseCase {
    const char* name;
    int minionCard; // 0: none on the field
    int carried;    // the minion's carried passive (Fix)
    int minionMagic;
    int casterMagic;
    int loss; // the caster's health lost by the close
};
// GoogleTest finds this by argument lookup and prints the row's name in a failure; without it the
// parameter would appear as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class SpellClose : public EnemySpell, public ::testing::WithParamInterface<CloseCase> {};

// Card 6 has no spell body, so whatever health it loses here comes from the close of the spell
// frame alone.
TEST_P(SpellClose, Card273StrikesBackAtEveryCasterWithTheLargerMagic) {
    const CloseCase& c = GetParam();
    EnemyC& e = Caster(1, 6, 3, 0);
    e.TheCard.Magic = c.casterMagic;
    e.RefreshStats();
    e.NowMagic = c.casterMagic;
    if (c.minionCard != 0) {
        MinionC& m = Target(0);
        // The minion is seated as card 334 and renumbered afterwards, so the rows differ just in
        // the number, the carried passive and the magic that the close looks at.
        m.TheCard.Number = c.minionCard;
        m.TheCard.Fix = c.carried;
        m.TheCard.Magic = c.minionMagic;
        m.RefreshStats();
    }
    // Read after the last refresh of both sides, so that the difference holds the strike-back and
    // nothing from the setup.
    const int before = e.NowHealth;
    ASSERT_TRUE(Cast(e));
    EXPECT_EQ(before - e.NowHealth, c.loss);
}

// The strike takes the larger of seven tenths of the minion's magic and the caster's own magic.
// Magic 10 against 0 gives 7; magic 4 against 6 compares 2.8 with 6 and gives 6.
INSTANTIATE_TEST_SUITE_P(Frame, SpellClose,
                         ::testing::Values(CloseCase{"NoStrikerNoClose", 334, 0, 10, 0, 0},
                                           CloseCase{"SevenTenthsOfTheMinionsMagic", 273, 0, 10, 0, 7},
                                           CloseCase{"TheCarriedPassiveStrikesAsTheCard", 334, 273, 10, 0, 7},
                                           CloseCase{"TheCastersOwnMagicWhenLarger", 273, 0, 4, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemySpell, ACardWithoutABodyEndsAfterOneFrame) {
    EnemyC& e = Caster(0, 6);
    Target(0);
    // Started by hand rather than through Cast, because the point is the state of the task before
    // the first frame has passed.
    hx::TaskHandle h = e.startTask(e.Skill());
    EXPECT_FALSE(h.done()) << "the end waits a frame even without a body";
    t.step(2);
    EXPECT_TRUE(h.done());
}

// Card 18's whirl hits 0.2 s after it starts: a caster killed before that hits nobody, and the close
// never strikes the enemy that took its place.
TEST_F(EnemySpell, ACasterKilledInItsSpellActsNoFurther) {
    // The living caster goes first and proves that the whirl and the strike-back do happen in this
    // setup. Without that round, the unchanged health in the killed round would prove nothing.
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "killed" : "alive");
        EnemyC& e = Caster(0, 18, 3);
        Other(1);
        MinionC& m = Target(1, 20);
        // This second minion becomes card 273 with magic 10, so the close has someone to strike
        // back with. It stands apart from the minion in slot 1, whose health measures the whirl.
        MinionC& striker = Target(3, 20);
        striker.TheCard.Number = 273;
        striker.TheCard.Magic = 10;
        striker.RefreshStats();
        // With the spell as next action and a count of 1, this turn start brings the count down to
        // the cast. The test goes through TurnStart, not Skill, because the rest of the turn must
        // also survive the caster's death.
        e.NowAction = A::Spell;
        e.IsStart = true;
        e.ColdNumber = 1;
        hx::TaskHandle turn = e.startTask(e.TurnStart());
        t.stepSeconds(0.1);
        int newcomer = 0;
        if (dies) {
            // The queue has to be loaded before the kill, since the death itself refills the slot
            // from it. The enemy object stays the same and only its card changes, which is why a
            // spell still running could reach the newcomer.
            g->EnemyNumbersList = {121};
            fight->DamageEffects(0, 999, false, true);
            ASSERT_EQ(e.TheCard.Number, 121) << "the queue refilled the slot";
            // Taken straight after the refill, as the newcomer's health has nothing to do with the
            // old caster's 30.
            newcomer = e.NowHealth;
        }
        ASSERT_TRUE(t.runUntil([&] { return turn.done(); }, 600)) << "the turn start runs on";
        t.stepSeconds(1.5);
        if (dies) {
            EXPECT_EQ(m.NowHealth, 20) << "the whirl never came";
            EXPECT_EQ(e.NowHealth, newcomer) << "no strike-back at the newcomer";
        } else {
            EXPECT_EQ(m.NowHealth, 14) << "2 x attack 3";
            EXPECT_LT(e.NowHealth, e.MaxHealth) << "card 273 struck back";
        }
        // The fixture is shared by both rounds, so a leftover queue entry must not reach the next
        // one.
        g->EnemyNumbersList.clear();
    }
}

// ---- Target rules ----

struct RuleCase {
    const char* name;
    int card;
    bool IsOur;
    std::function<void(EnemySpell&)> field;
    std::vector<double> draws; // the random draws the rule makes, in order
    // For a rule asked with IsOur true this is an enemy slot. With IsOur false, 0 to 3 are minion
    // slots and an enemy is answered as 4 plus its slot, so 5 means the enemy in slot 1.
    int pick;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows' lambdas are not members and cannot call the protected helpers of the fixture, so these
// public wrappers pass the calls on.
class TargetRule : public EnemySpell, public ::testing::WithParamInterface<RuleCase> {
public:
    // `Target` and `Caster` made callable from the table's lambdas.
    MinionC& M(int slot, int health) { return Target(slot, health); }
    EnemyC& E(int slot, int health, int attack = 3) { return Other(slot, health, attack); }
    void Hurt(int slot, int by) { enemy(slot).NowHealth -= by; }
};

// The caster always holds slot 3 with 40 health and attack 3, and so counts as a candidate itself
// wherever a rule looks at the enemies.
TEST_P(TargetRule, PicksItsSlot) {
    const RuleCase& c = GetParam();
    EnemyC& caster = Other(3, 40, 3);
    c.field(static_cast<EnemySpell&>(*this));
    caster.TheCard.Number = c.card;
    // Scripted last, so that a draw made while the field is set up cannot use up the rule's
    // numbers. The pick is checked with EXPECT, not ASSERT, so the script is cleared even after a
    // wrong answer.
    hx::Random::script(c.draws);
    EXPECT_EQ(caster.IsChoiceJudge(c.IsOur), c.pick);
    hx::Random::clearScript();
}

// The cast down is valid only because PicksItsSlot, the one caller of these lambdas, hands over a
// TargetRule object.
TargetRule& Of(EnemySpell& f) {
    return static_cast<TargetRule&>(f);
}

// The first draw, where a rule makes one, is its start slot. In the rows with nobody hurt, a start
// of 3 stands because the caster is there, while a start of 2 finds an empty slot and falls to the
// first occupied one, slot 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, TargetRule,
    ::testing::Values(RuleCase{"DefaultDrawsAmongTheMinionsOutOfState14",
                               334,
                               false,
                               [](EnemySpell& f) {
                                   // State 14 takes minion 0 off the list. The start draw is 1,
                                   // then draw 0 picks the first entry of a list that holds only
                                   // slot 2.
                                   Of(f).M(0, 10).AddStates(14, 2, true, {});
                                   Of(f).M(2, 10);
                               },
                               {1, 0},
                               2},
                      RuleCase{"DefaultWithEveryMinionInState14AnswersItsStartEvenEmpty",
                               334,
                               false,
                               [](EnemySpell& f) { Of(f).M(0, 10).AddStates(14, 2, true, {}); },
                               {1},
                               1},
                      RuleCase{"MostHurtTakesTheEnemyMissingMost",
                               2,
                               true,
                               [](EnemySpell& f) {
                                   // Enemy 0 misses 3 health and enemy 1 misses 5, so the answer
                                   // leaves the start slot 0 for slot 1.
                                   Of(f).E(0, 20);
                                   Of(f).Hurt(0, 3);
                                   Of(f).E(1, 20);
                                   Of(f).Hurt(1, 5);
                               },
                               {0},
                               1},
                      RuleCase{"MostHurtWithNobodyHurtKeepsAnOccupiedStart",
                               2,
                               true,
                               [](EnemySpell& f) { Of(f).E(1, 20); },
                               {3},
                               3},
                      RuleCase{"MostHurtWithNobodyHurtAndAnEmptyStartTakesTheFirstOccupied",
                               2,
                               true,
                               [](EnemySpell& f) { Of(f).E(1, 20); },
                               {2},
                               1},
                      RuleCase{"Rule41FallbackToAMinionInState14StaysUnlessALowerOneQualifies",
                               41,
                               false,
                               [](EnemySpell& f) {
                                   // Minion 1 is the fallback despite its state 14. Minion 2 is
                                   // free of the state, but its 8 health is not below 5, so the
                                   // fallback stays.
                                   Of(f).M(1, 5).AddStates(14, 2, true, {});
                                   Of(f).M(2, 8);
                               },
                               {},
                               1},
                      RuleCase{"Rule41TakesTheWeakestQualifyingMinion",
                               41,
                               false,
                               [](EnemySpell& f) {
                                   Of(f).M(1, 5).AddStates(14, 2, true, {});
                                   Of(f).M(2, 8);
                                   // With 3 health this minion is below the fallback's 5 and free
                                   // of state 14, so it replaces it.
                                   Of(f).M(3, 3);
                               },
                               {},
                               3},
                      RuleCase{"Rule35TakesTheFirstEnemyWithoutState38",
                               35,
                               true,
                               [](EnemySpell& f) {
                                   // Slot 0 is passed over for its state 38. The caster in slot 3
                                   // lacks the state too, but slot 2 comes first.
                                   Of(f).E(0, 20).AddStates(38, 2, true, {1});
                                   Of(f).E(2, 20);
                               },
                               {},
                               2},
                      RuleCase{"Rule209AnswersAnEnemyOnlyAboveEveryMinion",
                               209,
                               false,
                               [](EnemySpell& f) {
                                   // Attack 6 beats the minion's 5, so the answer is 4 + 1 = 5.
                                   // The next row has 5 against 5, and the enemy must be strictly
                                   // stronger to be chosen.
                                   Of(f).M(0, 10).NowAttack = 5;
                                   Of(f).E(1, 20, 6);
                               },
                               {0},
                               5},
                      RuleCase{"Rule209KeepsTheMinionOnATie",
                               209,
                               false,
                               [](EnemySpell& f) {
                                   Of(f).M(0, 10).NowAttack = 5;
                                   Of(f).E(1, 20, 5);
                               },
                               {0},
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer for this card is a board column, not a slot, so the width is checked first: the
// expected 1 belongs to a board of six columns.
TEST_F(EnemySpell, Rule242OnASixColumnBoardAnswersColumnOne) {
    EnemyC& e = Other(0);
    e.TheCard.Number = 242;
    EXPECT_EQ(board->xCol, 6);
    EXPECT_EQ(e.IsChoiceJudge(false), 1);
}

TEST_F(EnemySpell, CastConditions) {
    struct Case {
        const char* name;
        int card;
        std::function<void()> field;
        bool casts;
    };
    // The lambdas run inside the loop, after the caster is placed. That order matters for the hurt
    // enemy of card 2: it is the caster itself, whose health would be filled again if it were
    // placed later.
    const std::vector<Case> cases = {
        {"AnyOtherCardNeedsAMinion", 18, [] {}, false},
        {"AnyOtherCardWithAMinion", 18, [&] { Target(2); }, true},
        {"Card2WithNobodyHurt", 2, [&] { Target(2); }, false},
        {"Card2WithAHurtEnemy", 2, [&] { enemy(0).NowHealth -= 1; }, true},
        {"Card100WhileASlotKeepsTheDead", 100, [&] { enemy(1).DeadCardNumber = 5; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one field, so minions and kept dead cards of the row before are removed;
        // either could make a condition true by itself.
        for (int i = 0; i < 4; ++i) {
            minion(i).InsMinion({});
            enemy(i).DeadCardNumber = 0;
        }
        EnemyC& caster = Other(0, 20, 3);
        caster.TheCard.Number = c.card;
        c.field();
        EXPECT_EQ(caster.IsTimeJudge(), c.casts);
    }
}

// Colours take turns receiving one piece, and a turn whose colour has run out is a miss. The
// sharing ends when the misses reach the number of colours. With 1 fire and 10 wind for 6 pieces:
// fire, wind, miss, wind, miss, which gives 1 and 2 and leaves 3 pieces unshared.
TEST_F(EnemySpell, SharingStopsAtTheNthMissAndGivesSharesInListOrder) {
    struct Case {
        const char* name;
        int fire, amount;
        std::vector<int> shares; // fire, wind
    };
    for (const Case& c : std::vector<Case>{{"TheSecondMissOnTheScarceColourStops", 1, 6, {1, 2}},
                                           {"TurnsAlternateWhileBothLast", 5, 5, {3, 2}},
                                           {"NeitherColourOnTheBoard", 0, 4, {0, 0}}}) {
        SCOPED_TRACE(c.name);
        Paint({{Colour::Fire_Red, c.fire}, {Colour::Wind_Gary, c.fire == 0 ? 0 : 10}});
        EXPECT_EQ(Script::Share(c.amount, {Colour::Fire_Red, Colour::Wind_Gary}), c.shares);
    }
}

// The charge of card 12 lands on both minion slots of its lane, the front one first.
TEST_F(EnemySpell, TheLaneBlowTakesTheTwoMinionsAcrossFromTheCaster) {
    // Slots 0 and 2 form one lane and slots 1 and 3 the other, so a caster hits the two minions
    // whose slot is even or odd like its own.
    struct Case {
        int casterSlot;
        std::array<bool, 4> hit;
    };
    for (const Case& c : {Case{0, {true, false, true, false}}, Case{1, {false, true, false, true}},
                          Case{2, {true, false, true, false}}, Case{3, {false, true, false, true}}}) {
        SCOPED_TRACE("caster in slot " + std::to_string(c.casterSlot));
        for (int i = 0; i < 4; ++i) {
            Target(i, 20);
            // Empties the enemy slots, so that the caster of the round before does not stay on the
            // field.
            enemy(i).TheCard = CardDateBase::Card{};
        }
        EnemyC& e = Other(c.casterSlot, 30, 3);
        e.TheCard.Number = 12;
        // The flag is raised and the hit called directly, without playing the spell. Each minion
        // in the lane loses 2 x attack 3, from 20 to 14, and the blow lowers the flag again.
        e.IsSkill = true;
        e.SkillAnimation();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(minion(i).NowHealth, c.hit[static_cast<std::size_t>(i)] ? 14 : 20) << "minion " << i;
        }
        EXPECT_FALSE(e.IsSkill);
    }
}

// ---- The spells of cards 2 to 33 ----

TEST_F(EnemySpell, Card2HealsTheMostHurtEnemyUpToItsMaximum) {
    EnemyC& healer = Caster(0, 2, 1, 3);
    EnemyC& a = Other(1);
    EnemyC& b = Other(2);
    // Out of 30, a misses 4 and b misses 10, so b is the one healed.
    a.NowHealth = 26;
    b.NowHealth = 20;
    Target(0);
    ASSERT_TRUE(Cast(healer));
    EXPECT_EQ(b.NowHealth, 26) << "2 x magic 3";
    EXPECT_EQ(a.NowHealth, 26);
    // Now b must again be the most hurt, so a is put back to full; at 26 it would miss more than b
    // and take the heal. The full heal of 6 would bring b to 34, which the maximum cuts to 30.
    b.NowHealth = 28;
    a.NowHealth = 30;
    ASSERT_TRUE(Cast(healer));
    EXPECT_EQ(b.NowHealth, 30) << "no heal past the maximum";
}

TEST_F(EnemySpell, Card3BringsAnEnemysActionTwoTurnsCloser) {
    EnemyC& e = Caster(0, 3);
    Target(0);
    // A count of 3 leaves room for the whole drop of two without reaching zero.
    e.ColdNumber = 3;
    ASSERT_TRUE(Cast(e));
    EXPECT_EQ(e.ColdNumber, 1) << "alone on its side it picks itself";
}

TEST_F(EnemySpell, Card5DartHitsWhenItLandsAndAddsPoison) {
    EnemyC& e = Caster(0, 5, 4);
    MinionC& m = Target(2, 20);
    // Counts afresh at each call, so the same lambda serves before and after the spell.
    auto poison = [&] { return board->GetChessNumber(Kind::Choose, Colour::Poison_Green); };
    const int before = poison();
    hx::TaskHandle h = e.startTask(e.Skill());
    t.step();
    EXPECT_EQ(m.NowHealth, 20) << "the dart is still flying";
    ASSERT_TRUE(t.runUntil([&] { return h.done(); }, 600));
    EXPECT_EQ(m.NowHealth, 16);
    t.stepSeconds(1); // the piece turns over before it counts as poison
    EXPECT_EQ(poison(), before + 1) << "level 0 + 1";
}

TEST_F(EnemySpell, Card16SkillStrikeLandsItsOwnBlowAtTheHitFrame) {
    EnemyC& e = Caster(0, 16, 4);
    MinionC& m = Target(0, 20);
    hx::TaskHandle h = e.startTask(e.Skill());
    t.step();
    EXPECT_EQ(m.NowHealth, 20) << "nothing before the clip's hit frame";
    ASSERT_TRUE(t.runUntil([&] { return h.done(); }, 600));
    // The task's end need not be the end of the clip, so the clock runs on before the damage is
    // read: 1.5 x 4 = 6, from 20 to 14.
    t.stepSeconds(1.5);
    EXPECT_EQ(m.NowHealth, 14) << "1.5 x attack 4";
    EXPECT_FALSE(e.IsSkill) << "the hit frame hands the attack back to plain blows";
}

// Card 17's own attacks already shield every enemy with half its attack; the spell's attack does so, and
// the spell then gives that shield once more.
TEST_F(EnemySpell, Card17ShieldsEveryEnemyAfterItsAttackAndAgain) {
    // An odd attack shows the rounding: half of 5 is cut to 2 each time, so two shields make 4,
    // not 5.
    EnemyC& e = Caster(0, 17, 5);
    EnemyC& other = Other(3);
    Target(0);
    ASSERT_TRUE(Cast(e));
    EXPECT_EQ(other.NowShield, 4) << "2 from the attack, 2 from the spell";
    EXPECT_EQ(e.NowShield, 4) << "the caster is one of the enemies";
}

TEST_F(EnemySpell, Card18WhirlsIntoEveryMinionAfterAFifthOfASecond) {
    EnemyC& e = Caster(0, 18, 3);
    MinionC& a = Target(0, 20);
    MinionC& b = Target(3, 20);
    hx::TaskHandle h = e.startTask(e.Skill());
    // Half of the whirl's delay has passed here, so a blow landing at the start of the spell would
    // already show.
    t.stepSeconds(0.1);
    EXPECT_EQ(a.NowHealth, 20);
    ASSERT_TRUE(t.runUntil([&] { return h.done(); }, 600));
    EXPECT_EQ(a.NowHealth, 14);
    EXPECT_EQ(b.NowHealth, 14);
}

TEST_F(EnemySpell, BoardSpells) {
    struct Case {
        const char* name;
        int card;
        int swords; // swords painted before the spell
        Colour colour;
        int change; // pieces of `colour` gained (negative: lost) before the board refills
    };
    // Caster sets level 0, so level plus one is 1 piece and level plus two is 2. The five swords
    // painted are more than either spell takes, so a shortage cannot hide a wrong amount.
    for (const Case& c : std::vector<Case>{{"Card9AddsLevelPlusOneHurtPieces", 9, 0, Colour::Hurt_Black, 1},
                                           {"Card23TakesLevelPlusTwoSwords", 23, 5, Colour::Attack_Sword, -2},
                                           {"Card26TakesThreeSwords", 26, 5, Colour::Attack_Sword, -3}}) {
        SCOPED_TRACE(c.name);
        Paint({{Colour::Attack_Sword, c.swords}});
        EnemyC& e = Caster(0, c.card, 2);
        Target(0, 30);
        auto count = [&] { return board->GetChessNumber(Kind::Choose, c.colour); };
        const int before = count();
        // Deleted pieces are refilled at random half a second later, so the count is watched frame by frame.
        int extreme = before;
        hx::TaskHandle h = e.startTask(e.Skill());
        // Runs past the end of the task until more than 90 frames have been watched, since pieces
        // may still change after the spell is over. The limit of 600 frames stops a spell that
        // never ends.
        for (int frame = 0; frame < 600 && !(h.done() && frame > 90); ++frame) {
            t.step();
            // Keeps the highest count for a gain and the lowest for a loss, so a later refill with
            // the same colour cannot undo the change that was seen.
            extreme = c.change > 0 ? std::max(extreme, count()) : std::min(extreme, count());
        }
        ASSERT_TRUE(h.done());
        EXPECT_EQ(extreme - before, c.change);
    }
}

TEST_F(EnemySpell, Card26StrikesHeavyOnlyOverTwoSwords) {
    // Two and three swords lie on either side of the threshold. With two, the plain attack of 4
    // takes the minion from 40 to exactly 36; with three, only a larger loss is asked for.
    for (const int swords : {2, 3}) {
        SCOPED_TRACE(swords);
        Paint({{Colour::Attack_Sword, swords}});
        EnemyC& e = Caster(0, 26, 4);
        MinionC& m = Target(0, 40);
        ASSERT_TRUE(Cast(e));
        t.stepSeconds(1.5);
        if (swords > 2) {
            EXPECT_LT(m.NowHealth, 36) << "a heavy attack hits harder than the attack";
        } else {
            EXPECT_EQ(m.NowHealth, 36);
        }
    }
}

TEST_F(EnemySpell, Card33HurriesEveryOtherEnemy) {
    EnemyC& e = Caster(0, 33, 1, 2);
    EnemyC& other = Other(2);
    Target(0);
    // Both counts start equal, so the difference at the end can only come from the spell leaving
    // out its caster.
    e.ColdNumber = 3;
    other.ColdNumber = 3;
    ASSERT_TRUE(Cast(e));
    EXPECT_EQ(other.ColdNumber, 1);
    EXPECT_EQ(e.ColdNumber, 3) << "not the caster";
}

// The casters as a player sees them: the longest spell text in the hover panel of an enemy whose next
// action is its spell, at both screen sizes; every row keeps to the panel's width.
struct Screen {
    int w, h;
};

class SpellCasterRow : public EnemyFixture, public ::testing::WithParamInterface<Screen> {
protected:
    // The size goes to the base constructor, so the fixture is built at the row's resolution
    // before anything is laid out.
    SpellCasterRow() : EnemyFixture(GetParam().w, GetParam().h) {}
};

TEST_P(SpellCasterRow, TheSpellTextFitsTheHoverPanel) {
    Seat(0, 335);
    Seat(1, 336);
    // The queue fills the slots in order, which puts card 26 in slot 0; the assertion below guards
    // that, as the panel is measured for this card.
    g->EnemyNumbersList = {26, 17, 2, 5};
    fight->InsEnemy();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Run(enemy(i), enemy(i).TurnStart()));
    }
    EnemyC& hovered = enemy(0);
    ASSERT_EQ(hovered.TheCard.Number, 26);
    hovered.NowAction = A::Spell;
    t.stepSeconds(1);
    hovered.onPointerEnter({});
    // The pointer calls are made by hand, and the hover is held over many calls so that the panel
    // has time to open.
    for (int i = 0; i < 81; ++i) {
        hovered.onPointerOver();
    }
    t.step(3);
    // Must hold before the rows are measured: with the panel closed, the loop below could pass
    // without having looked at a shown row.
    ASSERT_TRUE(hovered.StateShowC->entity()->activeInHierarchy());
    for (StateTipsC* row : hovered.StateShowC->entity()->getComponentsInChildren<StateTipsC>()) {
        // The half unit allows for rounding in the layout's float sizes.
        EXPECT_LE(row->getComponent<hx::ui::RectTransform>()->rect().w, StateShowC::kRowWidth + 0.5f);
    }
    // getenv gives null when the variable is not set, and then no picture is taken.
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        const std::string name =
            "spell-casters-" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ".png";
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, SpellCasterRow,
                         ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}), [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // generated name, so the size is joined with a plain x, as in
                             // 1280x720.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
} // namespace enemytest
