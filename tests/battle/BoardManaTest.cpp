// Where a cleared piece's mana goes: the hero's skill buttons by their skill rows, then the minions.

#include "BoardFixture.h"
#include "engine/core/Lifecycle.h"
#include "game/battle/ChessPsC.h"
#include "game/data/Globle.h"
#include "game/data/SkillDateBase.h"
#include "game/hero/HeroC.h"

namespace battletest {
namespace {

using Card = TableEnums::ColourType;

// The three power colours of one test skill, in the order Arm copies them into Power01, Power02
// and Power03. Places a case doesn't use hold Card::Empty.
struct Row {
    Card p1, p2, p3;
};

// One case of the colour matching. `buttons` may be shorter than the hero's row of buttons: Arm
// leaves the remaining slots without a skill, so they can't add an index to the result.
struct ManaCase {
    const char* name;
    std::vector<Row> buttons; // slot order; a Row of all Empty is a button with no skill
    Colour piece;
    // Slot indices in the order ManaTargets must return them. The whole vector is compared, so a
    // changed order fails just as a missing slot does.
    std::vector<int> expected;
};

// Every case gets a newly opened 5 x 5 board from BoardFixture::SetUp. That board has no enemies
// and an empty deck, so ManaTargets has no minion to add and its result is made of skill buttons
// alone.
class ManaTargetTable : public BoardFixture, public ::testing::WithParamInterface<ManaCase> {
protected:
    // Gives button i a skill row of its own, appended to the table.
    void Arm(const std::vector<Row>& buttons) {
        HeroC* hero = Fight().HeroC.get();
        ASSERT_NE(hero, nullptr);
        Globle* g = Globle::Ins();
        ASSERT_TRUE(g && g->SkillDateBase);
        auto& table = g->SkillDateBase->ActiveSkillDate;
        // All buttons are emptied first, not just those the case fills. A skill left over from the
        // hero's setup could take the tested colour and put an extra slot in the list.
        for (const auto& button : hero->SkillCs) {
            button->skillnumber = 0; // the run's hero is set up with skills of its own
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SkillDateBase::ActiveSkill row;
            // The number must be read before push_back: it is then the index at which the row will
            // land. With 40 rows in the table the new one gets number 40 and sits at table[40], so
            // the button's skillnumber finds it.
            row.Number = static_cast<int>(table.size());
            row.Power01 = buttons[i].p1;
            row.Power02 = buttons[i].p2;
            row.Power03 = buttons[i].p3;
            // Stays 3 even when some powers are Empty, so a colour in the second or third place
            // still lies within the count, as in the case with only Light in the middle.
            row.PowerNumber = 3;
            table.push_back(row);
            // An all-Empty row is still appended, but its button gets number 0 instead of the
            // row's own. Such a case therefore tests a button without a skill, not a skill without
            // colours.
            const bool none =
                buttons[i].p1 == Card::Empty && buttons[i].p2 == Card::Empty && buttons[i].p3 == Card::Empty;
            hero->SkillCs[i]->skillnumber = none ? 0 : row.Number;
        }
    }
};

// ManaTargets takes the board colour as an int, while the rows hold card colours, so each case
// also checks the shift by one between the two enums.
TEST_P(ManaTargetTable, ListsTheButtonsThatTakeTheColour) {
    const ManaCase& c = GetParam();
    Arm(c.buttons);
    EXPECT_EQ(ChessClear::ManaTargets(static_cast<int>(c.piece)), c.expected);
}

constexpr Card E = Card::Empty;

// In SlotOrderKept an earth piece has board colour 4 and so looks for card colour 5: slots 0 and 2
// name it in their first and third power, slot 3 takes it through All, and slot 1 with Water drops
// out, giving {0, 2, 3}. All does not cover sword, whose list stays empty. The case name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Board, ManaTargetTable,
    ::testing::Values(
        ManaCase{"NoSkills", {}, Colour::Fire_Red, {}},
        ManaCase{"FirstPowerAllTakesEverything", {{Card::All, E, E}}, Colour::Dark_Purple, {0}},
        ManaCase{"ThirdPowerCounts", {{Card::Light, Card::Wind, Card::Fire}}, Colour::Fire_Red, {0}},
        ManaCase{"OtherColourIsSkipped", {{Card::Water, E, E}}, Colour::Fire_Red, {}},
        // Board colour c is card colour c + 1: light is not the empty colour.
        ManaCase{"LightIsNotEmpty", {{E, Card::Light, E}}, Colour::Light_Yellow, {0}},
        ManaCase{"SlotOrderKept",
                 {{Card::Earth, E, E}, {Card::Water, E, E}, {E, E, Card::Earth}, {Card::All, E, E}},
                 Colour::Earth_Brown,
                 {0, 2, 3}},
        ManaCase{"ButtonWithoutSkillTakesNothing", {{E, E, E}, {Card::Wind, E, E}}, Colour::Wind_Gary, {1}},
        ManaCase{"SwordGivesNoMana", {{Card::All, E, E}}, Colour::Attack_Sword, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Valid numbers run from 0 to size - 1, so this tries the nearest value on either side: size, one
// past the last row, and -1. Only buttons 0 and 1 are overwritten; the others keep what the hero's
// setup gave them, so the empty result also relies on none of those taking fire.
TEST_F(BoardFixture, ManaTargetsSkipASkillNumberOutsideTheTable) {
    HeroC* hero = Fight().HeroC.get();
    ASSERT_NE(hero, nullptr);
    const auto size = static_cast<int>(Globle::Ins()->SkillDateBase->ActiveSkillDate.size());
    hero->SkillCs[0]->skillnumber = size;
    hero->SkillCs[1]->skillnumber = -1;
    EXPECT_TRUE(ChessClear::ManaTargets(static_cast<int>(Colour::Fire_Red)).empty());
}

// The fixture seats no minions, so with the hero gone there is nobody left to list. The call has
// to return an empty list rather than reach for the hero's buttons.
TEST_F(BoardFixture, ManaTargetsWithoutAHeroListOnlyMinions) {
    Fight().HeroC = nullptr;
    EXPECT_TRUE(ChessClear::ManaTargets(static_cast<int>(Colour::Fire_Red)).empty());
}

// Follows the mana through a real clear: ClearAll removes a run, the cleared pieces spawn their
// effects, and each effect must end up aimed at the one button whose skill takes the colour.
TEST_F(BoardFixture, ClearedPieceSendsItsParticlesToTheSkillButton) {
    HeroC* hero = Fight().HeroC.get();
    ASSERT_NE(hero, nullptr);
    auto& table = Globle::Ins()->SkillDateBase->ActiveSkillDate;
    SkillDateBase::ActiveSkill row;
    row.Number = static_cast<int>(table.size());
    // Fire is put in the second power with a PowerNumber of 2, so the match has to look past the
    // first power.
    row.Power02 = Card::Fire;
    row.PowerNumber = 2;
    table.push_back(row);
    for (const auto& button : hero->SkillCs) {
        button->skillnumber = 0; // the run's hero is set up with skills of its own
    }
    // With the other buttons at 0, slot 2 is the only possible target. It is not the first slot,
    // so an effect that merely fell back to index 0 would be noticed.
    hero->SkillCs[2]->skillnumber = row.Number;
    // The three fire pieces at the top left are the only run in this layout, which is why exactly
    // three effects are expected below.
    Layout({"fffaw", "wawaw", "awawa", "wawaw", "awawa"});
    ASSERT_TRUE(gm->ClearAll());
    t.step();
    std::vector<const hx::Entity*> ends;
    for (const hx::Entity* e : hx::Entity::findAllWithTag("Untagged")) {
        // The tag search returns unrelated entities as well. Those without a ChessPsC are dropped,
        // and so are effects whose IsSound is unset, since IntoDate is what sets the flag along
        // with the target.
        if (const auto* ps = e->getComponent<ChessPsC>(); ps && ps->IsSound) {
            ends.push_back(ps->End.get());
        }
    }
    // One flying effect per cleared fire piece, all to button 2.
    ASSERT_EQ(ends.size(), 3U);
    for (const hx::Entity* end : ends) {
        EXPECT_EQ(end, hero->SkillCs[2]->entity());
    }
}

// ---- The particle's target, colour and timing ----

struct IntoCase {
    const char* name;
    int pos;
    bool isSkill;
    Colour colour;
    bool isCombo;
    // In these cases a skill button at pos uses ClearEffEnd[pos] and a minion uses ClearEffEnd[4 +
    // pos]: skill 3 gives 3, minion 1 gives 5.
    int end; // index into ClearEffEnd, -1: none set
    hx::Vec3 endPos;
    hx::Color psColor;
    // These depend on isCombo alone in the table: 0.1, 0.01 and 0.22 for a plain clear, 0.08, 0.02
    // and 0.2 for a combo.
    float speed, auTime, toEndTime;
};

class IntoDateTable : public BoardFixture, public ::testing::WithParamInterface<IntoCase> {};

// Calls IntoDate directly on a copy of a piece's effect and reads the fields before any frame is
// stepped, so the values are those IntoDate set and not ones changed by the effect's own progress.
TEST_P(IntoDateTable, SetsTargetColourAndTiming) {
    const IntoCase& c = GetParam();
    hx::Entity* fx = hx::instantiate(*gm->At(0, 0)->clearC->Effect, hx::Vec3{}, {});
    auto* ps = fx->getComponent<ChessPsC>();
    ASSERT_NE(ps, nullptr);
    ps->IntoDate(c.pos, c.isSkill, c.colour, c.isCombo);
    EXPECT_TRUE(ps->IsSound);
    // The sign is tested before the cast, because -1 turned into a size_t would be a huge index.
    EXPECT_EQ(ps->End.get(),
              c.end < 0 ? nullptr : Fight().ClearEffEnd[static_cast<std::size_t>(c.end)].get());
    EXPECT_FLOAT_EQ(ps->EndPos.x, c.endPos.x);
    EXPECT_FLOAT_EQ(ps->EndPos.y, c.endPos.y);
    EXPECT_EQ(ps->PsColor, c.psColor);
    EXPECT_FLOAT_EQ(ps->speed, c.speed);
    EXPECT_FLOAT_EQ(ps->AuTime, c.auTime);
    EXPECT_FLOAT_EQ(ps->ToEndTime, c.toEndTime);
}

const hx::Color kWhite = hx::Color::white();

// NoSuchSlot shows that an invalid slot loses only its target: by the minion rule pos 4 would be
// entry 8, yet End stays null and EndPos zero, while colour, timing and IsSound are set as usual.
INSTANTIATE_TEST_SUITE_P(Board, IntoDateTable,
                         ::testing::Values(IntoCase{"SkillLight",
                                                    0,
                                                    true,
                                                    Colour::Light_Yellow,
                                                    false,
                                                    0,
                                                    {-8.7f, 2.6f, 0},
                                                    {1, 1, 0, 1},
                                                    0.1f,
                                                    0.01f,
                                                    0.22f},
                                           IntoCase{"SkillEarthCombo",
                                                    3,
                                                    true,
                                                    Colour::Earth_Brown,
                                                    true,
                                                    3,
                                                    {-8.7f, -3, 0},
                                                    {1, 0, 0, 1},
                                                    0.08f,
                                                    0.02f,
                                                    0.2f},
                                           IntoCase{"MinionDark",
                                                    1,
                                                    false,
                                                    Colour::Dark_Purple,
                                                    false,
                                                    5,
                                                    {-5, 3, 0},
                                                    {0, 0, 1, 1},
                                                    0.1f,
                                                    0.01f,
                                                    0.22f},
                                           IntoCase{"MinionSwordCombo",
                                                    2,
                                                    false,
                                                    Colour::Attack_Sword,
                                                    true,
                                                    6,
                                                    {-2, 5.5f, 0},
                                                    {0, 0, 0, 1},
                                                    0.08f,
                                                    0.02f,
                                                    0.2f},
                                           // Poison leaves the colour as the template has it.
                                           IntoCase{"MinionPoison",
                                                    3,
                                                    false,
                                                    Colour::Poison_Green,
                                                    false,
                                                    7,
                                                    {-5, 5.5f, 0},
                                                    kWhite,
                                                    0.1f,
                                                    0.01f,
                                                    0.22f},
                                           // A slot outside 0..3 sets no target.
                                           IntoCase{"NoSuchSlot",
                                                    4,
                                                    false,
                                                    Colour::Wind_Gary,
                                                    false,
                                                    -1,
                                                    {0, 0, 0},
                                                    {0, 1, 1, 1},
                                                    0.1f,
                                                    0.01f,
                                                    0.22f}),
                         [](const ::testing::TestParamInfo<IntoCase>& i) {
                             return std::string(i.param.name);
                         });

// Walks one effect through its whole life. A plain clear starts the pull at 0.01 + 0.22 = 0.23 s,
// so the check at 0.2 s comes before it and the one at 0.27 s after it.
TEST_F(BoardFixture, ParticlesArePulledAfterTheirDelaysThenTheEffectGoes) {
    hx::Entity* fx = hx::instantiate(*gm->At(0, 0)->clearC->Effect, hx::Vec3{}, {});
    auto* ps = fx->getComponent<ChessPsC>();
    ps->IntoDate(0, false, Colour::Fire_Red, false);
    // The effect destroys itself during the test. The handle turns false when that happens,
    // whereas fx and ps would be left dangling, so neither may be used after the last step.
    hx::Handle<hx::Entity> alive = fx;
    t.stepSeconds(0.2);
    EXPECT_FALSE(ps->Toend);
    t.stepSeconds(0.07); // 0.01 s before the sound, 0.22 s more before the pull
    EXPECT_TRUE(ps->Toend);
    // Every live particle has covered a share of its way to the minion slot's point.
    t.stepSeconds(0.15);
    // About 0.42 s in, some 0.19 s after the pull began, the effect must still exist; this also
    // guards the use of ps in the loop below.
    ASSERT_TRUE(alive);
    for (const hx::Particle& p : ps->PS->particles()) {
        EXPECT_LT((p.position - ps->EndPos).length(), 3.0f);
    }
    // Brings the total to about 0.62 s, well past 0.23 + 0.3 = 0.53 s, which leaves room for the
    // rounding of whole frames.
    t.stepSeconds(0.2); // 0.3 s after the pull began
    EXPECT_FALSE(alive);
}

// IntoDate is deliberately left out, so nothing here sets IsSound. Half a second is more than
// twice the 0.23 s after which a plain clear starts its pull, so a timer running without the flag
// would show up in Toend.
TEST_F(BoardFixture, WithoutASoundFlagTheParticlesStayPut) {
    hx::Entity* fx = hx::instantiate(*gm->At(0, 0)->clearC->Effect, hx::Vec3{}, {});
    auto* ps = fx->getComponent<ChessPsC>();
    t.stepSeconds(0.5);
    EXPECT_FALSE(ps->Toend);
}
} // namespace
} // namespace battletest
