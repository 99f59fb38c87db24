// A minion's combo pips in its slot, as a player reads them at 1280x720 and 1920x1080: one pip per combo
// colour in the combo's order, a matched step lit, the steps still to match unlit, all unlit again after
// a wrong colour, and the pips far enough apart to be told apart.

#include "../battle/FightFixture.h"
#include "CaseName.h"
#include "game/battle/FSM.h"
#include "game/minions/MinionSkill.h"

#include <cmath>
#include <cstdlib>

namespace {

struct Screen {
    const char* name;
    int width;
    int height;
};

constexpr Screen kScreens[] = {{"At720p", 1280, 720}, {"At1080p", 1920, 1080}};

class ComboPipsLook : public battletest::FightFixture, public ::testing::WithParamInterface<Screen> {
protected:
    ComboPipsLook() : FightFixture(GetParam().width, GetParam().height) {}

    void Capture(const std::string& name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + GetParam().name + "-" + name));
        }
    }
    MinionC& Place(int slot, int card) {
        MinionC& m = *Fight().Minions[static_cast<std::size_t>(slot)];
        CardDateBase::Card c = *Run().CardRow(card);
        c.OnlyNumber = 900 + slot;
        m.InsMinion(c);
        return m;
    }
    void Match(MinionC& m, TableEnums::ColourType colour) {
        m.MinionSkill->startTask(m.MinionSkill->ComboAdd(colour));
        t.step(3);
    }
    static bool Lit(const MinionC& m, const hx::Handle<hx::SpriteRenderer>& pip, TableEnums::ColourType c) {
        return pip->spriteName == m.ComboLight[static_cast<std::size_t>(c)];
    }
    static bool Unlit(const MinionC& m, const hx::Handle<hx::SpriteRenderer>& pip, TableEnums::ColourType c) {
        return pip->spriteName == m.ComboDark[static_cast<std::size_t>(c)];
    }
};

TEST_P(ComboPipsLook, PipsFollowTheCombosProgressAndStandApart) {
    using C = TableEnums::ColourType;
    Open();
    Fight().FSM->TransitionState(StateType::OurTurn);
    MinionC& berserker = Place(0, 18); // fire, earth, fire
    MinionC& pikeman = Place(1, 280);  // fire, wind
    t.step(3);
    ASSERT_TRUE(pikeman.Combo2->entity()->activeSelf());
    EXPECT_FALSE(pikeman.Combo3->entity()->activeSelf()) << "a two-colour combo has two pips";
    Match(berserker, C::Fire);
    Match(pikeman, C::Fire);
    EXPECT_TRUE(Lit(berserker, berserker.Combo1, C::Fire));
    EXPECT_TRUE(Unlit(berserker, berserker.Combo2, C::Earth));
    EXPECT_TRUE(Unlit(berserker, berserker.Combo3, C::Fire));
    EXPECT_TRUE(Lit(pikeman, pikeman.Combo1, C::Fire));
    EXPECT_TRUE(Unlit(pikeman, pikeman.Combo2, C::Wind));
    // Three pips on a 1280x720 screen need some 16 px each to show their colours.
    const float minGap = 16.0f * static_cast<float>(GetParam().height) / 720.0f;
    const hx::Vec2 a = Pixel(berserker.Combo1->transform().position());
    const hx::Vec2 b = Pixel(berserker.Combo2->transform().position());
    EXPECT_GE(std::abs(b.x - a.x), minGap);
    Capture("combo-pips.png");
    Match(berserker, C::Water); // wrong colour: the combo starts over
    EXPECT_TRUE(Unlit(berserker, berserker.Combo1, C::Fire));
}

INSTANTIATE_TEST_SUITE_P(Screens, ComboPipsLook, ::testing::ValuesIn(kScreens), hxtest::CaseName{});

} // namespace
