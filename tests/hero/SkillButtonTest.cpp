// The hero's skill buttons: readiness by charge, cooldown and combo; clicks, keys and aiming; the
// read-only display.

#include "HeroFixture.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/Key.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "game/battle/ChessC.h"
#include "game/battle/MouseC.h"
#include "game/battle/UIC.h"
#include "game/enemies/EnemyC.h"

#include <functional>

namespace herotest {
namespace {

// Skill numbers the tests rewrite: rows 2..7 are not authored yet.
constexpr int kCharge = 2;
// Each kind of skill gets its own row, so a test can bind several kinds side by side without one
// rewrite replacing another.
constexpr int kCold = 3;
constexpr int kCombo = 4;
constexpr int kAimed = 5;

// Reads the highlight the player sees instead of working readiness out from the counters, so a
// missed refresh of the button also makes a test fail.
bool Ready(const SkillC& s) {
    return HeroVisuals::Shown(s.DiReady.get());
}

// ---- Charge ----

struct ChargeCase {
    const char* name;
    // The colours that the skill accepts; All in the ring accepts every colour.
    std::vector<Colour> ring;
    // Each pair is a separate ManaAdd call, made in this order, so a case can also test mana that
    // arrives after the charge is full.
    std::vector<std::pair<Colour, int>> mana;
    // What is still missing, not what was collected: it starts at 5 and the skill is ready at 0.
    int nowPower;
    bool ready;
};

class Charge : public HeroFixture, public ::testing::WithParamInterface<ChargeCase> {};

// Every case starts from a charge of 5. Four single fires leave 1; nine at once stop at 0 and do
// not go to -4; two earth and one dark both count for a three-colour ring and leave 2; water and
// attack mana leave a fire ring at 5.
const ChargeCase kChargeCases[] = {
    {"FourFireLeaveOne",
     {Colour::Fire},
     {{Colour::Fire, 1}, {Colour::Fire, 1}, {Colour::Fire, 1}, {Colour::Fire, 1}},
     1,
     false},
    {"FifthFireMakesItReady", {Colour::Fire}, {{Colour::Fire, 4}, {Colour::Fire, 1}}, 0, true},
    {"SixthFireKeepsZero", {Colour::Fire}, {{Colour::Fire, 5}, {Colour::Fire, 1}}, 0, true},
    {"OverflowClampsAtZero", {Colour::Fire}, {{Colour::Fire, 9}}, 0, true},
    {"OtherColourGivesNothing", {Colour::Fire}, {{Colour::Water, 5}, {Colour::Attack, 3}}, 5, false},
    {"ManaOfAnyColourCharges", {Colour::Fire}, {{Colour::All, 5}}, 0, true},
    {"RingOfAllTakesEveryColour", {Colour::All}, {{Colour::Water, 2}, {Colour::Dark, 3}}, 0, true},
    {"SecondAndThirdColoursCount",
     {Colour::Fire, Colour::Earth, Colour::Dark},
     {{Colour::Earth, 2}, {Colour::Dark, 1}},
     2,
     false},
};

TEST_P(Charge, ManaTowardsTheCharge) {
    const ChargeCase& c = GetParam();
    ChargeRow(kCharge, 5, c.ring);
    Bind({kCharge, 0, 0, 0});
    SkillC& s = Button(0);
    // Binding starts with the full charge still to pay, so the button is not ready until mana
    // comes in.
    EXPECT_EQ(s.NowPower, 5);
    EXPECT_FALSE(Ready(s));
    for (auto [colour, n] : c.mana) {
        Events().ManaAdd(colour, n);
    }
    EXPECT_EQ(s.NowPower, c.nowPower);
    EXPECT_EQ(Ready(s), c.ready);
    // The number disappears once the skill is ready; until then it shows the charge that is left.
    EXPECT_EQ(HeroVisuals::Label(s.PowerText.get()), c.ready ? "" : std::to_string(c.nowPower));
    EXPECT_EQ(HeroVisuals::Tint(s.tu.get()),
              c.ready ? (hx::Color{0.9f, 1, 0, 1}) : (hx::Color{0.7f, 0, 0, 1}));
    EXPECT_EQ(s.Button->getComponent<hx::SpriteRenderer>()->spriteName, s.Di[c.ready ? 1 : 0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, Charge, ::testing::ValuesIn(kChargeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroFixture, RingShowsOneSegmentPerChargeColour) {
    ChargeRow(kCharge, 5, {Colour::Fire, Colour::Earth, Colour::Dark});
    ChargeRow(6, 4, {Colour::Water, Colour::Light});
    ChargeRow(7, 3, {Colour::Wind});
    // The first three buttons have rings of three, two and one colours, and the 0 leaves the last
    // slot empty.
    Bind({kCharge, 6, 7, 0});
    auto segs = [&](int pos) {
        SkillC& s = Button(pos);
        return std::array<bool, 3>{HeroVisuals::Shown(s.Power1.get()), HeroVisuals::Shown(s.Power2.get()),
                                   HeroVisuals::Shown(s.Power3.get())};
    };
    EXPECT_EQ(segs(0), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(segs(1), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(segs(2), (std::array<bool, 3>{true, false, false}));
    // The mask sprite depends on how many colours share the ring: with three, mask1 takes entry 2;
    // with two, mask2 takes entry 1; with one, mask2 takes entry 4.
    EXPECT_EQ(Button(0).mask1->getComponent<hx::SpriteMask>()->spriteName, Button(0).Mask[2]);
    EXPECT_EQ(Button(1).mask2->getComponent<hx::SpriteMask>()->spriteName, Button(1).Mask[1]);
    EXPECT_EQ(Button(2).mask2->getComponent<hx::SpriteMask>()->spriteName, Button(2).Mask[4]);
    // PowerColor is indexed by the colour's numeric value, and the third segment takes the third
    // colour of the ring.
    EXPECT_EQ(Button(0).Power3->getComponent<hx::SpriteRenderer>()->spriteName,
              Button(0).PowerColor[static_cast<int>(Colour::Dark)]);
    EXPECT_FALSE(Button(3).entity()->activeSelf()) << "a slot without a skill is hidden";
}

// ---- Combo ----

struct ComboCase {
    const char* name;
    std::vector<Colour> combo;
    // The colours played, one ComboAdd call each.
    std::vector<Colour> swaps;
    // Needs one entry for each swap, because the test reads both lists with the same index.
    std::vector<bool> firedAt; // after each swap: did the combo skill run
};

class Combo : public HeroFixture, public ::testing::WithParamInterface<ComboCase> {};

// NowCombo counts the steps left. In the wrong-colour case water takes it from 3 to 2, earth puts
// it back to 3, fire does not match the first step, and then water, fire, water completes it on
// the sixth swap. Where the first step is All and All is played, two steps go at once, 3 to 1, so
// the following water fires. As the last step the same pair still fires and does not run past the
// end.
const ComboCase kComboCases[] = {
    {"WaterFireWaterFiresOnTheThird",
     {Colour::Water, Colour::Fire, Colour::Water},
     {Colour::Water, Colour::Fire, Colour::Water},
     {false, false, true}},
    {"WrongColourStartsOver",
     {Colour::Water, Colour::Fire, Colour::Water},
     {Colour::Water, Colour::Earth, Colour::Fire, Colour::Water, Colour::Fire, Colour::Water},
     {false, false, false, false, false, true}},
    {"AllAdvancesOneStep",
     {Colour::Water, Colour::Fire, Colour::Water},
     {Colour::Water, Colour::All, Colour::Water},
     {false, false, true}},
    {"ExpectedAllPlayedAllStillFires",
     {Colour::Water, Colour::All},
     {Colour::Water, Colour::All},
     {false, true}},
    {"ExpectedAllPlayedAllAsFirstStepSkipsAhead",
     {Colour::All, Colour::Fire, Colour::Water},
     {Colour::All, Colour::Water},
     {false, true}},
    {"StartsOverAfterFiring", {Colour::Fire}, {Colour::Fire, Colour::Fire}, {true, true}},
};

TEST_P(Combo, SwapColours) {
    const ComboCase& c = GetParam();
    ComboRow(kCombo, c.combo);
    Bind({kCombo, 0, 0, 0});
    SkillC& s = Button(0);
    EXPECT_EQ(s.MaxCombo, static_cast<int>(c.combo.size()));
    EXPECT_EQ(s.NowCombo, s.MaxCombo);
    for (std::size_t i = 0; i < c.swaps.size(); ++i) {
        // A combo that completes runs its skill, which ends a frame later; a swap that does not ends at once.
        hx::TaskHandle h = Events().startTask(Events().ComboAdd(c.swaps[i]));
        // Must be read before any frame is stepped: an unfinished task is the sign that the skill
        // ran, and after the next steps every task is done.
        EXPECT_EQ(!h.done(), c.firedAt[i]) << "swap " << i;
        t.step(2);
        EXPECT_TRUE(h.done());
        // A step that skips ahead must not take the counter below its last step.
        EXPECT_GE(s.NowCombo, 1) << "never past its end";
        if (c.firedAt[i]) {
            EXPECT_EQ(s.NowCombo, s.MaxCombo) << "the combo starts over after firing";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Combo, ::testing::ValuesIn(kComboCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroFixture, ComboPipsLightWithProgress) {
    ComboRow(kCombo, {Colour::Water, Colour::Fire, Colour::Water});
    Bind({kCombo, 0, 0, 0});
    SkillC& s = Button(0);
    auto pip = [&](int i) {
        hx::Entity* e = (i == 0 ? s.Combo1 : i == 1 ? s.Combo2 : s.Combo3).get();
        return e->getComponent<hx::SpriteRenderer>()->spriteName;
    };
    // The dark and light sprite lists are both indexed by the colour that the step expects.
    EXPECT_EQ(pip(0), s.ComboDark[static_cast<int>(Colour::Water)]);
    Events().startTask(Events().ComboAdd(Colour::Water));
    EXPECT_EQ(pip(0), s.ComboLight[static_cast<int>(Colour::Water)]);
    // One matching swap lights the first pip alone; the second keeps its dark sprite.
    EXPECT_EQ(pip(1), s.ComboDark[static_cast<int>(Colour::Fire)]);
    EXPECT_FALSE(Ready(s));
}

TEST_F(HeroFixture, HeroCombosRunButtonByButtonEachToItsEnd) {
    ComboRow(kCombo, {Colour::Fire});
    ComboRow(6, {Colour::Fire, Colour::Water});
    // Buttons 0 and 1 share a one-step fire combo and button 2 needs fire, then water, so one fire
    // swap makes the first two fire and only moves the third along.
    Bind({kCombo, kCombo, 6, 0});
    hx::TaskHandle h = Events().startTask(Events().ComboAdd(Colour::Fire));
    // Button 0 fired and holds the chain; button 1 has not seen the colour yet.
    EXPECT_FALSE(h.done());
    EXPECT_EQ(Button(1).NowCombo, 1);
    // Button 2 is the telling one: it is still at its full 2 because the swap reaches it only
    // after the two before it have finished. Button 1 would read 1 before and after firing.
    EXPECT_EQ(Button(2).NowCombo, 2);
    t.step(1);
    EXPECT_FALSE(h.done()) << "button 1 fired in turn";
    t.step(2);
    EXPECT_TRUE(h.done());
    // The colour got to button 2 in the end and took it from 2 to 1, without firing it.
    EXPECT_EQ(Button(2).NowCombo, 1);
}

// ---- Cooldown ----

TEST_F(HeroFixture, CooldownSkillIsReadyAgainAtTheThirdTurnStartAfterUse) {
    ColdRow(kCold, 3);
    Bind({kCold, 0, 0, 0});
    SkillC& s = Button(0);
    EXPECT_FALSE(Ready(s)) << "a battle starts with every cooldown full";
    EXPECT_EQ(HeroVisuals::Label(s.ColdText.get()), "3");
    // The cooldown goes 3, 2, 1, 0, and the label is empty at 0.
    for (int turn = 0; turn < 3; ++turn) {
        Events().TurnStart();
    }
    EXPECT_TRUE(Ready(s));
    EXPECT_EQ(HeroVisuals::Label(s.ColdText.get()), "");
    // Called directly to stand for the end of a used skill; it puts the cooldown back to its full
    // 3.
    s.SkillOver();
    EXPECT_FALSE(Ready(s));
    EXPECT_EQ(s.NowCold, 3);
    Events().TurnStart();
    Events().TurnStart();
    // Two turn starts after the use leave 1, so the skill must still be blocked.
    EXPECT_FALSE(Ready(s));
    Events().TurnStart();
    EXPECT_TRUE(Ready(s));
    Events().TurnStart();
    EXPECT_EQ(s.NowCold, 0) << "a ready cooldown stays at 0";
}

// ---- Clicks, keys and aiming ----

class Use : public HeroFixture {
protected:
    // Button 0 gets a skill without a target and button 1 one that needs an enemy. Both have a
    // fire charge of 1, so a single fire mana makes both ready. The battle is still in its start
    // state afterwards; tests that use skills call OurTurn first.
    void SetUp() override {
        HeroFixture::SetUp();
        ChargeRow(kCharge, 1, {Colour::Fire}, Target::None);
        ChargeRow(kAimed, 1, {Colour::Fire}, Target::Enemy);
        Bind({kCharge, kAimed, 0, 0});
        Events().ManaAdd(Colour::Fire, 1);
        ASSERT_TRUE(Ready(Button(0)) && Ready(Button(1)));
    }
    void OurTurn() {
        SetTurn(StateType::OurTurn);
        // The turn start of the battle may have touched the buttons; make them ready again.
        Events().ManaAdd(Colour::Fire, 1);
    }
    bool Overlay() { return HeroVisuals::Shown(Fight().UIC->BlackDi.get()); }
    // The cursor state lives on the main camera's entity, so that camera must carry a MouseC.
    MouseC::CursorType Cursor() { return hx::Camera::main()->entity()->getComponent<MouseC>()->NowCursor; }
    // Moves the pointer and runs a frame before clicking, so the game already has the pointer over
    // the target when the button goes down; the last step lets the click be handled.
    void ClickAt(hx::Vec3 world, hx::MouseButton button = hx::MouseButton::Left) {
        const hx::Vec2 p = Pixel(world);
        t.moveMouse(p.x, p.y);
        t.step();
        t.click(p.x, p.y, button);
        t.step();
    }
    // An enemy slot object the ray can hit.
    EnemyC* PlaceEnemy(hx::Vec3 at) {
        hx::Entity* e = hx::Entity::create("Enemy");
        e->transform().setPosition(at);
        // The click finds its target by a ray, so the object needs a collider; without one it
        // could not be hit.
        e->addComponent<hx::BoxCollider>()->size = {1.5f, 1.5f};
        return e->addComponent<EnemyC>();
    }
    // Aims button 1 (an Enemy skill) by its key.
    void StartAiming() {
        t.tapKey(hx::Key::W);
        // Aiming does not begin in the frame of the key press, so frames have to pass before
        // SkillMode is checked.
        t.step(2);
        ASSERT_TRUE(Button(1).SkillMode);
    }
};

TEST_F(Use, KeysAndClicksDoNothingBeforeThePlayersTurn) {
    ASSERT_EQ(Fight().FSM->CurrentType(), StateType::FightStart);
    t.tapKey(hx::Key::W);
    t.tapKey(hx::Key::Q);
    t.step(3);
    EXPECT_FALSE(Button(1).SkillMode);
    EXPECT_FALSE(Overlay());
    // Counter 1 goes up when a skill fires, so 0 shows that the key press did nothing.
    EXPECT_EQ(Counter(1), 0);
    // Calling the method itself goes round the pointer and key handling, which shows that it
    // checks the turn on its own.
    Button(0).ClickSkillMode();
    Button(1).ClickSkillMode();
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Counter(1), 0);
    EXPECT_TRUE(Ready(Button(0)));
}

// Without a target to choose, the skill skips aiming: it fires and neither SkillMode nor the
// overlay stays on.
TEST_F(Use, KeyFiresAnUntargetedSkillAtOnce) {
    OurTurn();
    t.tapKey(hx::Key::Q);
    t.step(2);
    EXPECT_EQ(Counter(1), 1);
    EXPECT_FALSE(Button(0).SkillMode);
    EXPECT_FALSE(Overlay());
}

TEST_F(Use, ClickOnTheButtonStartsAimingForATargetedSkill) {
    OurTurn();
    ClickAt(Button(1).transform().position());
    EXPECT_TRUE(Overlay());
    EXPECT_EQ(Cursor(), MouseC::CursorType::Magic);
    // The overlay and the cursor are already changed at this point; SkillMode is checked one frame
    // later.
    t.step();
    EXPECT_TRUE(Button(1).SkillMode);
    EXPECT_EQ(Counter(1), 0) << "nothing fired yet";
}

TEST_F(Use, NotReadyButtonIgnoresClicksAndKeys) {
    OurTurn();
    // Rewriting the row has no effect on a bound button by itself; Bind has to run again, and it
    // starts the new charge at its full 3, so the button is no longer ready.
    ChargeRow(kAimed, 3, {Colour::Fire}, Target::Enemy);
    Bind({kCharge, kAimed, 0, 0});
    ASSERT_FALSE(Ready(Button(1)));
    t.tapKey(hx::Key::W);
    t.step(2);
    ClickAt(Button(1).transform().position());
    t.step();
    EXPECT_FALSE(Button(1).SkillMode);
    EXPECT_FALSE(Overlay());
}

struct CancelCase {
    const char* name;
    bool rightClick; // else the Cancel key (Escape)
};

class Cancel : public Use, public ::testing::WithParamInterface<CancelCase> {};

const CancelCase kCancelCases[] = {
    {"RightClick", true},
    {"Escape", false},
};

// Both ways of cancelling share the same checks. Nothing fires, so the charge is not spent and the
// skill can be aimed again at once, and the hero's sorting order is back at 9.
TEST_P(Cancel, EndsAimingAndRestoresDrawingOrdersTheSkillStaysReady) {
    OurTurn();
    PlaceEnemy({-3, 0, 0});
    StartAiming();
    if (GetParam().rightClick) {
        ClickAt({0, 0, 0}, hx::MouseButton::Right);
    } else {
        t.tapKey(hx::Key::Escape);
        t.step();
    }
    EXPECT_FALSE(Button(1).SkillMode);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Cursor(), MouseC::CursorType::Normal);
    EXPECT_TRUE(Ready(Button(1)));
    EXPECT_EQ(Counter(1), 0);
    EXPECT_EQ(hero->entity()->getComponent<hx::SortingGroup>()->sortingOrder, 9);
}

INSTANTIATE_TEST_SUITE_P(Cases, Cancel, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A click that hits nothing is ignored, unlike one that hits an object of the wrong kind, which
// ends the aiming.
TEST_F(Use, ClickOnNothingKeepsAiming) {
    OurTurn();
    StartAiming();
    ClickAt({-4, -4.5f, 0});
    EXPECT_TRUE(Button(1).SkillMode);
    EXPECT_EQ(Counter(1), 0);
}

TEST_F(Use, ClickOnSomethingThatDoesNotFitEndsAimingAndSpendsNothing) {
    OurTurn();
    StartAiming();
    // A board piece has something for the ray to hit but is no enemy, so it cannot be the target
    // of button 1's skill.
    ChessC* piece = GameManager::Instance()->At(2, 2);
    ClickAt(piece->transform().position());
    EXPECT_FALSE(Button(1).SkillMode);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Counter(1), 0);
    EXPECT_TRUE(Ready(Button(1)));
}

TEST_F(Use, ClickOnAnEnemyFiresTheSkillAtIt) {
    OurTurn();
    PlaceEnemy({-3, 0, 0});
    StartAiming();
    ClickAt({-3, 0, 0});
    // One click gives exactly one use.
    EXPECT_EQ(Counter(1), 1);
    EXPECT_FALSE(Button(1).SkillMode);
    EXPECT_FALSE(Overlay()) << "aiming ends when the skill fires";
}

TEST_F(Use, AHitThatDoesNotFitBeforeOneThatDoesStillFiresAtTheSecond) {
    OurTurn();
    // An enemy behind a board piece: the ray meets the piece first.
    ChessC* piece = GameManager::Instance()->At(2, 2);
    hx::Vec3 at = piece->transform().position();
    // The larger z puts the enemy behind the piece at the same screen position, so one click
    // passes through both. The search must go on after a hit that does not fit; stopping at the
    // piece would end aiming as in the test with the piece alone.
    at.z = 1;
    PlaceEnemy(at);
    StartAiming();
    ClickAt(piece->transform().position());
    EXPECT_EQ(Counter(1), 1);
}

TEST_F(HeroFixture, ReadOnlyDisplayNeverReacts) {
    ChargeRow(kCharge, 5, {Colour::Fire}, Target::None);
    SetTurn(StateType::OurTurn);
    hx::Entity* panel = hx::Entity::create("Panel");
    hx::Entity* ready = panel->createChild("DiReady");
    auto* display = panel->addComponent<SkillC>();
    display->Posnumber = 0;
    display->DiReady = ready;
    // The null second argument is what makes this a display: the skill is shown but the button
    // belongs to no hero.
    display->InsSkill(kCharge, nullptr);
    // Set by hand so that the display looks ready. Otherwise the lack of reaction could come from
    // a missing charge and the test would prove nothing.
    display->NowPower = 0;
    display->SkillRefresh();
    ASSERT_TRUE(ready->activeSelf());
    // Q is the key of position 0, the position given to this display, and the turn is the
    // player's, so a live button would fire here.
    t.tapKey(hx::Key::Q);
    t.step(2);
    display->ClickSkillMode();
    t.step(2);
    EXPECT_FALSE(display->SkillMode);
    EXPECT_EQ(Counter(1), 0);
}

} // namespace
} // namespace herotest
