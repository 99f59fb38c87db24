// The hero block on the 9 x 9 battle screen, captured with charging, ready, cooling and combo buttons,
// then aiming, then with a skill's tooltip.

#include "HeroFixture.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Settings.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemySlotView.h"
#include "game/hero/TipsC.h"

#include <cstdlib>

namespace herotest {
namespace {

// Builds a full-size battle screen whose four skill buttons each show a different state, then
// checks and captures it at three moments. SetUp writes the skill rows, binds them to the buttons
// and feeds mana and a combo colour to bring about those states. The test then goes from the
// resting panel to aiming by key and back, and last to the tooltip under the mouse. The assertions
// run whether or not pictures are saved.
class HeroScreen : public HeroFixture {
protected:
    void SetUp() override {
        // Opens the larger board in place of the base fixture's SetUp, so the pointers that SetUp
        // would have filled are set here.
        Open(9, 9);
        g = Globle::Ins();
        hero = Fight().HeroC.get();
        ASSERT_NE(hero, nullptr);
        hx::Settings::setInt("ShowKey", 1);
        // Two enemies where an aimed skill can reach them (the battle's own layout places its slots).
        for (int i = 0; i < 2; ++i) {
            hx::Entity* slot = Fight().entity()->createChild("Enemy" + std::to_string(i));
            slot->transform().setPosition({-3.4f + 2.2f * static_cast<float>(i), 0.6f, 0});
            Fight().Enemys[static_cast<std::size_t>(i)] = EnemySlotView::Build(*slot, i);
        }
        t.step();
        g->EnemyNumbersList = {6, 1};
        Fight().InsEnemy();
        // ChargeRow, ColdRow and ComboRow reset the whole row, so a picture or text must be
        // assigned after them or it is lost. The rows must also be ready before Bind puts them on
        // the buttons.
        ChargeRow(2, 8, {Colour::Fire, Colour::Earth, Colour::Dark}, Target::Enemy);
        Row(2).Tu = Row(1).Tu;
        Row(2).SkillTalk = "对目标敌人造成-g-1.5-点攻击伤害，并使其流血-i-1-回合。";
        ChargeRow(3, 6, {Colour::Water, Colour::Light}, Target::Enemy);
        Row(3).Tu = Row(19).Tu;
        ColdRow(4, 3);
        Row(4).Tu = Row(1).Tu;
        ComboRow(5, {Colour::Water, Colour::Fire, Colour::Water});
        Row(5).Tu = Row(19).Tu;
        // Shield and magic go into the run before Bind, because the hero set-up inside Bind
        // derives the shown stats from them.
        g->NowHero.Shield = 4;
        g->NowHero.MagicPlus = 2;
        Bind({2, 3, 4, 5});
        // Each feed suits one button: button 0 takes fire but no water, button 1 needs exactly 6
        // water, and the combo of button 3 begins with water.
        Events().ManaAdd(Colour::Fire, 3);                    // button 0 charging: 5 left
        Events().ManaAdd(Colour::Water, 6);                   // button 1 ready
        Events().startTask(Events().ComboAdd(Colour::Water)); // button 3: one pip lit
        Events().AddStates(48, 2, false, {});
        Events().AddStates(59, 1, true, {});
        t.step(2);
    }
    void Capture(const char* name) {
        // Without the environment variable nothing is captured; with it, a capture that fails also
        // fails the test.
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
        }
    }
};

TEST_F(HeroScreen, ChargingReadyAimingAndTooltip) {
    EXPECT_FALSE(HeroVisuals::Shown(Button(0).DiReady.get()));
    EXPECT_TRUE(HeroVisuals::Shown(Button(1).DiReady.get()));
    EXPECT_EQ(HeroVisuals::Label(Button(0).PowerText.get()), "5");
    EXPECT_EQ(HeroVisuals::Label(Button(2).ColdText.get()), "3");
    EXPECT_TRUE(HeroVisuals::Shown(Button(3).KeyDi.get()));
    Capture("hero_panel.png");

    SetTurn(StateType::OurTurn);
    // Water is given again after the turn has changed, so button 1 has its charge when the W key
    // starts its aiming.
    Events().ManaAdd(Colour::Water, 6);
    t.tapKey(hx::Key::W);
    t.step(2);
    EXPECT_TRUE(Button(1).SkillMode);
    Capture("hero_aiming.png");
    t.tapKey(hx::Key::Escape);
    t.step();
    EXPECT_FALSE(Button(1).SkillMode);

    // The mouse works in screen pixels, so the button's world position goes through the camera
    // first.
    const hx::Vec2 p = Pixel(Button(0).transform().position());
    t.moveMouse(p.x, p.y);
    t.step(2);
    // The tooltip waits at kParkedY while unused; a different height shows that hovering has
    // brought it in.
    EXPECT_NE(Fight().TipsC->transform().position().y, TipsC::kParkedY);
    Capture("hero_tooltip.png");
}

} // namespace
} // namespace herotest
