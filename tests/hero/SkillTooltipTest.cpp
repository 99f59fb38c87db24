// The skill buttons' tooltips: the description with the hero's numbers, in the battle's tooltip box.

#include "HeroFixture.h"
#include "game/hero/SkillTalkShow.h"
#include "game/hero/TipsC.h"

namespace herotest {
namespace {

// Checks a skill tooltip from its template text to the box on screen. SetUp rewrites two skill
// rows, gives the hero known numbers and binds the rows to the first two buttons. One test then
// reads the filled-in text straight from each button's component, while the other moves a real
// mouse over the buttons and reads the text and place of the battle's shared box.
class Tooltip : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // Both rows are blanked first, so that no field loaded with the content can affect the
        // text.
        Row(2) = SkillDateBase::ActiveSkill{};
        Row(2).Number = 2;
        Row(2).SkillTalk = "造成-g-1.5-点攻击伤害";
        Row(3) = SkillDateBase::ActiveSkill{};
        Row(3).Number = 3;
        Row(3).SkillTalk = "持续-i-2-回合，造成-m-2-点法术伤害";
        g->NowHero.AttackPlus = 4; // attack 7
        g->NowHero.MagicPlus = 3;  // magic 3
        g->NowHero.Level = 3;
        Bind({2, 3, 0, 0});
    }
    TipsC& Tips() { return *Fight().TipsC; }
    std::string Shown() { return Tips().text->text; }
    // The button's world position is turned into a pixel, because the mouse works in screen
    // coordinates, and two frames then let the hover take effect.
    void Hover(int pos) {
        const hx::Vec2 p = Pixel(Button(pos).transform().position());
        t.moveMouse(p.x, p.y);
        t.step(2);
    }
};

TEST_F(Tooltip, DescriptionUsesTheBattleHerosNumbers) {
    // Attack 7 times 1.5 is 10.5, shown as 10, so the fraction is dropped.
    EXPECT_EQ(Button(0).entity()->getComponent<SkillTalkShow>()->GetSkillTalk(),
              "造成<b><color=red>10</color></b>点攻击伤害");
    // Magic 3 times 2 gives the 6, and the -i-2- slot reads 4 at level 3.
    EXPECT_EQ(Button(1).entity()->getComponent<SkillTalkShow>()->GetSkillTalk(),
              "持续4回合，造成<b><color=#647fff>6</color></b>点法术伤害");
}

TEST_F(Tooltip, HoverShowsTheTipBesideTheButtonAndLeavingParksIt) {
    Hover(0);
    EXPECT_EQ(Shown(), TipsC::Framed("造成<b><color=red>10</color></b>点攻击伤害"));
    const hx::Vec3 expected = Button(0).transform().position() + TipsC::kCallerOffset;
    EXPECT_NEAR(Tips().transform().position().x, expected.x, 1e-4);
    EXPECT_NEAR(Tips().transform().position().y, expected.y, 1e-4);
    // The mouse goes straight from one button to the next, so the same box must change both its
    // text and its place.
    Hover(1);
    EXPECT_EQ(Shown(), TipsC::Framed("持续4回合，造成<b><color=#647fff>6</color></b>点法术伤害"));
    EXPECT_NEAR(Tips().transform().position().y, Button(1).transform().position().y + TipsC::kCallerOffset.y,
                1e-4);
    const hx::Vec2 away = Pixel({-4, -4.5f, 0});
    t.moveMouse(away.x, away.y);
    t.step(2);
    EXPECT_EQ(Tips().transform().position().y, TipsC::kParkedY);
}

} // namespace
} // namespace herotest
