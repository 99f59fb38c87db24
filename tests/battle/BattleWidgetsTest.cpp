// The battle screen's small components: the cursor switcher on the battle camera, the camera shake,
// the units' drawing orders on animation states, and a window's scale and Escape key.

#include "TestEngine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/MouseC.h"
#include "game/battle/SampleScene.h"
#include "game/battle/ShakeCamera.h"
#include "game/battle/SortingC.h"
#include "game/battle/WinBigC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/minions/MinionC.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Type = MouseC::CursorType;

// ---------------------------------------------------------------------------------------------------
// MouseC, on the camera of the real battle scene with its cursor pictures.

class MouseCTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so cursor types and scene state set by one
    // test do not carry over through this engine.
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    MouseC* mouse = nullptr;

    // The scene has to be registered before it can be opened by name, and the step lets it start
    // before the camera is looked up. A failed ASSERT here keeps the test body from running with a
    // null `mouse`.
    void SetUp() override {
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [](hx::Scene&) { SampleScene::Build(SampleScene::TestRun{}); });
        t.openScene(SampleScene::kName);
        t.step();
        hx::Camera* cam = hx::Camera::main();
        ASSERT_NE(cam, nullptr);
        mouse = cam->entity()->getComponent<MouseC>();
        ASSERT_NE(mouse, nullptr);
    }

    // Returns the shared image of a named sprite, or null if there is no such sprite.
    static std::shared_ptr<const hx::Image> picture(const std::string& name) {
        auto sprite = hx::Sprites::get(name);
        return sprite ? sprite->image : nullptr;
    }

    // Compares image pointers, not pixels. The null check has to come first: with a missing
    // picture and no cursor image, null would equal null and the comparison would pass.
    void expectCursor(const std::string& name, hx::Vec2 spot) const {
        auto expected = picture(name);
        ASSERT_NE(expected, nullptr) << name;
        EXPECT_EQ(hx::Cursor::image(), expected) << name;
        EXPECT_EQ(hx::Cursor::hotSpot(), spot) << name;
    }
};

TEST_F(MouseCTest, StartsWithTheNormalCursorAndTheBattleCameraShakes) {
    EXPECT_EQ(mouse->NowCursor, Type::Normal);
    expectCursor(mouse->NormalCursor, mouse->hotSpot);
    // The shake component is expected on the same entity as the cursor switcher.
    auto* shake = mouse->entity()->getComponent<ShakeCamera>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->selfCamera.get(), hx::Camera::main());
}

TEST_F(MouseCTest, EachTypeShowsItsPictureAtItsHotSpot) {
    // Pointers to members let the table name a field while the expected value is read from the
    // live component, so changing a picture name or hot spot needs no change here.
    struct Case {
        Type type;
        std::string MouseC::*picture;
        hx::Vec2 MouseC::*spot;
    };
    const std::vector<Case> cases = {
        {Type::Magic, &MouseC::MagicCursor, &MouseC::hotSpot}, {Type::Move1, &MouseC::Up, &MouseC::hotSpot2},
        {Type::Move2, &MouseC::Down, &MouseC::hotSpot2},       {Type::Move3, &MouseC::Left, &MouseC::hotSpot2},
        {Type::Move4, &MouseC::Right, &MouseC::hotSpot2},      {Type::Normal, &MouseC::NormalCursor, &MouseC::hotSpot},
    };
    // Normal comes last because the component starts with it: after Move4, getting the normal
    // picture takes a real switch.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        mouse->TransCursor(c.type);
        EXPECT_EQ(mouse->NowCursor, c.type);
        expectCursor(mouse->*c.picture, mouse->*c.spot);
    }
    // The pictures are all different, so the table above really tells them apart.
    EXPECT_NE(picture(mouse->Up), picture(mouse->Down));
    EXPECT_NE(picture(mouse->NormalCursor), picture(mouse->MagicCursor));
}

// Switching to Magic first makes the check meaningful, since the normal picture is also the
// starting one. The odd value is kept in NowCursor although the normal picture is shown.
TEST_F(MouseCTest, AValueOutsideTheTableShowsTheNormalCursor) {
    mouse->TransCursor(Type::Magic);
    const auto odd = static_cast<Type>(9);
    mouse->TransCursor(odd);
    EXPECT_EQ(mouse->NowCursor, odd);
    expectCursor(mouse->NormalCursor, mouse->hotSpot);
}

TEST_F(MouseCTest, TheLeftButtonSwitchesThePictureOnlyWithTheNormalCursor) {
    // For Magic and Move3 both fields name the same picture, which states that the button must not
    // change it; Normal alone swaps to DownCursor and back.
    struct Case {
        Type type;
        std::string MouseC::*held;     // shown while the button is down
        std::string MouseC::*released; // shown after it is released
    };
    const std::vector<Case> cases = {
        {Type::Normal, &MouseC::DownCursor, &MouseC::NormalCursor},
        {Type::Magic, &MouseC::MagicCursor, &MouseC::MagicCursor},
        {Type::Move3, &MouseC::Left, &MouseC::Left},
    };
    // Off the board and every button, at the left edge of the view.
    t.moveMouse(5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        mouse->TransCursor(c.type);
        // Taken after the type has been set, because Move3 uses hotSpot2 and the others hotSpot.
        // Pressing and releasing must leave it as it is.
        const hx::Vec2 spot = hx::Cursor::hotSpot();
        // Press and release are sent separately, with a frame after each, so that the held state
        // lasts long enough to be checked.
        t.input().pressMouse(hx::MouseButton::Left);
        t.step();
        expectCursor(mouse->*c.held, spot);
        t.step(3); // held: nothing more happens
        expectCursor(mouse->*c.held, spot);
        t.input().releaseMouse(hx::MouseButton::Left);
        t.step();
        expectCursor(mouse->*c.released, spot);
        EXPECT_EQ(mouse->NowCursor, c.type);
    }
}

// ---------------------------------------------------------------------------------------------------
// ShakeCamera on a camera of its own, so no other code draws from the random generator.

class ShakeCameraTest : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    hx::Camera* cam = nullptr;
    ShakeCamera* shake = nullptr;

    // Builds just a camera and the shake on one entity. The closing step lets the component start,
    // so tests see it with its camera set.
    void SetUp() override {
        hx::Entity* e = hx::Entity::create("Main Camera");
        e->setTag("MainCamera");
        cam = e->addComponent<hx::Camera>();
        cam->orthographic = true;
        shake = e->addComponent<ShakeCamera>();
        t.step(); // start
    }

    // Seconds of 1/60 s frames until the shake stops (at most two seconds).
    double runToEnd() {
        // The two-second cap turns a shake that does not end into a failed expectation instead of
        // a hanging test.
        double seconds = 0;
        while (shake->isshakeCamera && seconds < 2) {
            t.step();
            seconds += hxtest::TestEngine::kFrame;
        }
        return seconds;
    }

    // At rest the view fills the whole screen: origin (0, 0) and size 1 by 1.
    void expectRest() const {
        EXPECT_FALSE(shake->isshakeCamera);
        EXPECT_FLOAT_EQ(cam->viewport.x, 0);
        EXPECT_FLOAT_EQ(cam->viewport.y, 0);
        EXPECT_FLOAT_EQ(cam->viewport.w, 1);
        EXPECT_FLOAT_EQ(cam->viewport.h, 1);
    }
};

TEST_F(ShakeCameraTest, StartsFromItsDefaults) {
    EXPECT_FALSE(shake->isshakeCamera);
    EXPECT_FLOAT_EQ(shake->shakeLevel, 3);
    EXPECT_FLOAT_EQ(shake->fps, 45);
    EXPECT_FLOAT_EQ(shake->shakeTime, 0.2f);
    // The timer starts at 0.03 s, more than the 1/45 s (about 0.022 s) between offsets, so the
    // first frame of a shake can already move the view.
    EXPECT_FLOAT_EQ(shake->frameTime, 0.03f);
    EXPECT_FLOAT_EQ(shake->shakeDelta, 0.005f);
    EXPECT_EQ(shake->selfCamera.get(), cam);
    expectRest();
}

// One call to shake() followed by a wait. Chaining several shows how a request behaves during or
// after an earlier one.
struct Request {
    bool big;
    double secondsAfter; // frames stepped after the request
};

struct ShakeCase {
    const char* name;
    std::vector<Request> requests;
    // Right after the last request.
    float shakeTime;
    // The length the timer returns to when a shake ends; it can differ from the starting default
    // once a big shake has run.
    float setShakeTime;
    float level;
    // How long the last request shakes, to the frame.
    double lasts;
};

// The rows show that requests depend on what came before. A small shake 0.1 s into a big one
// expects 0.3 s, but 0.15 s into it expects 0.2 s, both at the big level 4. After a big shake has
// ended, a small one is back at level 3 yet still lasts 0.3 s instead of the first one's 0.2 s.
TEST(ShakeCamera, TimingsAndLevels) {
    const std::vector<ShakeCase> cases = {
        {"the first small shake", {{false, 0}}, 0.2f, 0.2f, 3, 0.2},
        {"the first big shake", {{true, 0}}, 0.3f, 0.3f, 4, 0.3},
        {"a small shake 0.1 s into a big one", {{true, 0.1}, {false, 0}}, 0.3f, 0.3f, 4, 0.3},
        {"a small shake 0.15 s into a big one", {{true, 0.15}, {false, 0}}, 0.2f, 0.2f, 4, 0.2},
        {"a big shake 0.1 s into a small one", {{false, 0.1}, {true, 0}}, 0.3f, 0.3f, 4, 0.3},
        {"a small shake after a big one ended", {{true, 0.5}, {false, 0}}, 0.3f, 0.3f, 3, 0.3},
        {"every later small shake", {{true, 0.5}, {false, 0.5}, {false, 0.5}, {false, 0}}, 0.3f, 0.3f, 3, 0.3},
    };
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new engine and component, because the length left by one shake changes
        // the next; a shared one would make the rows depend on their order.
        hxtest::TestEngine fresh{hxtest::TestEngine::Options{.systems = true}};
        hx::Entity* e = hx::Entity::create("Main Camera");
        auto* camera = e->addComponent<hx::Camera>();
        auto* s = e->addComponent<ShakeCamera>();
        fresh.step();
        // The last request of each row waits 0 s, so the checks below see the values before time
        // has run.
        for (const Request& r : c.requests) {
            s->shake(r.big);
            fresh.stepSeconds(r.secondsAfter);
        }
        EXPECT_TRUE(s->isshakeCamera);
        EXPECT_FLOAT_EQ(s->shakeTime, c.shakeTime);
        EXPECT_FLOAT_EQ(s->setShakeTime, c.setShakeTime);
        EXPECT_FLOAT_EQ(s->shakeLevel, c.level);
        double seconds = 0;
        // Counts whole frames until the shake stops, giving up after two seconds.
        while (s->isshakeCamera && seconds < 2) {
            fresh.step();
            seconds += hxtest::TestEngine::kFrame;
        }
        // A shake can only end on a frame, so the measured time may be off by a frame; one and a
        // half frames also absorbs rounding in the sum.
        EXPECT_NEAR(seconds, c.lasts, 1.5 * hxtest::TestEngine::kFrame);
        EXPECT_FLOAT_EQ(camera->viewport.x, 0);
        EXPECT_FLOAT_EQ(camera->viewport.y, 0);
    }
}

// The range follows from the formula on `edge`. A small shake has level 3, so r = 1 gives 0.005 x
// (3 - 1) = 0.01; a big one has level 4, so r = 0.5 gives 0.005 x (2 - 1) = 0.005. At r = 0 both
// give -0.005.
TEST_F(ShakeCameraTest, OffsetsMoveTheLeftAndBottomEdgesWithinTheLevelsRange) {
    struct Case {
        bool big;
        double r;
        float edge; // shakeDelta x (level x r - 1)
    };
    const std::vector<Case> cases = {
        {false, 0.0, -0.005f}, {false, 1.0, 0.01f}, {false, 0.5, 0.0025f},
        {true, 0.0, -0.005f},  {true, 1.0, 0.015f}, {true, 0.5, 0.005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.big ? "big " : "small ") << c.r);
        // Ends the previous case's shake first. A small request made during a big shake would keep
        // level 4, as the timings table shows, and the expected edge would be wrong.
        runToEnd();
        shake->shake(c.big);
        // The timer is already past one offset's period, so the next frame moves the view.
        hx::Random::script({c.r, 1 - c.r});
        t.step();
        // The second scripted number drives y. For the small case with r = 1, x is 0.01 and y uses
        // 0, which gives -0.005, so swapped axes would be noticed.
        const float other = shake->shakeDelta * (shake->shakeLevel * static_cast<float>(1 - c.r) - 1);
        EXPECT_FLOAT_EQ(cam->viewport.x, c.edge);
        EXPECT_FLOAT_EQ(cam->viewport.y, other);
        // Position plus size stays 1, meaning the right and top edges hold still while the left
        // and bottom ones move.
        EXPECT_FLOAT_EQ(cam->viewport.x + cam->viewport.w, 1);
        EXPECT_FLOAT_EQ(cam->viewport.y + cam->viewport.h, 1);
    }
}

TEST_F(ShakeCameraTest, AShakeOffsetsAboutFortyFiveTimesASecondAndThenResets) {
    // A big shake is used for its wider range and longer time. The random numbers are not scripted
    // here, so the loop checks bounds and a count, not exact offsets.
    shake->shake(true);
    int moves = 0;
    float lastX = cam->viewport.x;
    float lastY = cam->viewport.y;
    while (shake->isshakeCamera) {
        t.step();
        const hx::ViewportRect& v = cam->viewport;
        // A move is a frame whose origin differs from that of the frame before, so the final reset
        // counts as well if the view was off its rest position.
        if (v.x != lastX || v.y != lastY) {
            ++moves;
        }
        // These are the level 4 limits: 0.005 x (0 - 1) = -0.005 and 0.005 x (4 - 1) = 0.015, with
        // a little slack for float rounding.
        EXPECT_GE(v.x, -0.005f - 1e-6f);
        EXPECT_LE(v.x, 0.015f + 1e-6f);
        EXPECT_GE(v.y, -0.005f - 1e-6f);
        EXPECT_LE(v.y, 0.015f + 1e-6f);
        EXPECT_NEAR(v.x + v.w, 1, 1e-6);
        EXPECT_NEAR(v.y + v.h, 1, 1e-6);
        lastX = v.x;
        lastY = v.y;
    }
    // 0.3 s at 60 frames a second with an offset at most every other frame (1/45 s apart).
    EXPECT_GE(moves, 6);
    // 0.3 s is 18 frames, so every other frame gives about 9 moves. An offset on each frame would
    // give far more than 10 and fail here.
    EXPECT_LE(moves, 10);
    expectRest();
    EXPECT_FLOAT_EQ(shake->fps, 45);
    EXPECT_FLOAT_EQ(shake->frameTime, 0.03f);
    EXPECT_FLOAT_EQ(shake->shakeDelta, 0.005f);
    // The timer is back at its full length, ready for the next request.
    EXPECT_FLOAT_EQ(shake->shakeTime, shake->setShakeTime);
}

// ---------------------------------------------------------------------------------------------------
// SortingC on a unit's animator: Idle puts the unit at rest, Attack raises it.

std::shared_ptr<const hx::AnimatorController> unitController() {
    // Both states carry their own SortingC. The first argument of Make is the canvas order and the
    // second the group order: Idle expects canvas 10 and group 9, Attack canvas 21 and group 20.
    auto c = std::make_shared<hx::AnimatorController>();
    c->name = "Unit";
    c->addClip(hx::AnimationClip("UnitIdle", 1, true));
    c->addClip(hx::AnimationClip("UnitAttack", 0.5f));
    c->addState("Idle", "UnitIdle").factories.push_back(SortingC::Make(10, 9));
    c->addState("Attack", "UnitAttack").factories.push_back(SortingC::Make(21, 20));
    return c;
}

// Plain pointers to objects that live in the engine's scene; a Unit owns nothing.
struct Unit {
    hx::Entity* e = nullptr;
    hx::Animator* animator = nullptr;
    hx::SortingGroup* group = nullptr;
    hx::ui::Canvas* canvas = nullptr;
};

// The starting orders 5 and 6 differ from those of both states, so a unit that was not touched can
// be told from one set to Idle. The canvas sits on a child, as a unit's bar does, which means the
// order has to reach below the unit itself.
Unit placeUnit(const char* name) {
    Unit u;
    u.e = hx::Entity::create(name);
    u.group = u.e->addComponent<hx::SortingGroup>();
    u.group->sortingOrder = 5;
    hx::Entity* bar = u.e->createChild("Bar");
    bar->addComponent<hx::ui::RectTransform>();
    u.canvas = bar->addComponent<hx::ui::Canvas>();
    u.canvas->renderMode = hx::ui::RenderMode::WorldSpace;
    u.canvas->sortingOrder = 6;
    u.animator = u.e->addComponent<hx::Animator>();
    u.animator->setController(unitController());
    return u;
}

TEST(SortingC, SetsTheBoundUnitsOrdersWhenItsStateStarts) {
    // Neither leaves the behaviours without a unit, and Both gives them a minion and an enemy at
    // once to show which one is used.
    enum class Bound { Minion, Enemy, Neither, Both };
    struct Case {
        const char* name;
        Bound bound;
        // group, canvas after the first advance (Idle) and after Attack starts
        int idleGroup, idleCanvas, attackGroup, attackCanvas;
    };
    // A bound minion and a bound enemy expect the same numbers. With nothing bound, the starting 5
    // and 6 stay through both states.
    const std::vector<Case> cases = {
        {"a minion", Bound::Minion, 9, 10, 20, 21},
        {"an enemy", Bound::Enemy, 9, 10, 20, 21},
        {"neither", Bound::Neither, 5, 6, 5, 6},
        {"a minion before an enemy", Bound::Both, 9, 10, 20, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
        Unit u = placeUnit("Unit");
        // A second unit with the same controller and no binding; if setting one unit's orders
        // leaked to others, it would show here.
        Unit other = placeUnit("Other");
        // A slot binds its animator's behaviours itself when it starts, so only a bound case has one on
        // the unit (the enemy of the "both" case stands on an object of its own).
        const bool minionBound = c.bound == Bound::Minion || c.bound == Bound::Both;
        auto* minion = minionBound ? u.e->addComponent<MinionC>() : nullptr;
        // In the Both case the enemy's object has neither group nor canvas, so the orders changing
        // on `u` must come from the minion.
        hx::Entity* enemyAt = c.bound == Bound::Enemy ? u.e : hx::Entity::create("OtherEnemy");
        auto* enemy = enemyAt->addComponent<EnemyC>();
        const auto sortings = u.animator->behaviours<SortingC>();
        // One behaviour for Idle and one for Attack; the binding loop has to reach both or only
        // one state would take effect.
        ASSERT_EQ(sortings.size(), 2u);
        // Binding is done before the first step, because the Idle entry that comes with it already
        // uses the bound unit.
        for (SortingC* s : sortings) {
            if (minionBound) {
                s->MinionC = minion;
            }
            if (c.bound == Bound::Enemy || c.bound == Bound::Both) {
                s->EnemyC = enemy;
            }
        }
        t.step(); // the default state's entry comes with the first advance
        EXPECT_EQ(u.group->sortingOrder, c.idleGroup);
        EXPECT_EQ(u.canvas->sortingOrder, c.idleCanvas);
        u.animator->play("Attack");
        // Checked without a step in between: play() is expected to enter the state at once, and
        // the orders with it.
        EXPECT_EQ(u.group->sortingOrder, c.attackGroup);
        EXPECT_EQ(u.canvas->sortingOrder, c.attackCanvas);
        u.animator->play("Idle");
        EXPECT_EQ(u.group->sortingOrder, c.idleGroup);
        EXPECT_EQ(u.canvas->sortingOrder, c.idleCanvas);
        // Only the bound unit moves.
        EXPECT_EQ(other.group->sortingOrder, 5);
        EXPECT_EQ(other.canvas->sortingOrder, 6);
    }
}

// The minion stands on its own entity, so destroying it leaves the animator running with
// behaviours that still refer to the missing unit. Entering Idle and then Attack must neither fail
// nor change the orders, which stay 5 and 6.
TEST(SortingC, AUnitThatIsGoneIsLeftAlone) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    Unit u = placeUnit("Unit");
    hx::Entity* slot = hx::Entity::create("Slot");
    auto* minion = slot->addComponent<MinionC>();
    for (SortingC* s : u.animator->behaviours<SortingC>()) {
        s->MinionC = minion;
    }
    // Destroyed before the first step, so even the Idle entry finds the minion gone.
    hx::destroyImmediate(slot);
    t.step();
    u.animator->play("Attack");
    EXPECT_EQ(u.group->sortingOrder, 5);
    EXPECT_EQ(u.canvas->sortingOrder, 6);
}

// ---------------------------------------------------------------------------------------------------
// WinBigC on a window with a close button, in a scene with the game's Globle.

struct Window {
    hx::Entity* canvas = nullptr;
    hx::Entity* window = nullptr;
    hx::ui::Button* close = nullptr;
    int clicks = 0;

    // Hidden until show(); its scale in the scene is (0.9, 0.9, 1).
    Window() {
        // The Cancel cases change the tutorial state through Globle::Ins(), so it has to exist
        // before a window is used.
        Globle::createForScene();
        canvas = hx::Entity::create("Canvas");
        canvas->addComponent<hx::ui::RectTransform>();
        canvas->addComponent<hx::ui::Canvas>();
        window = canvas->createChild("Win");
        window->addComponent<hx::ui::RectTransform>();
        window->transform().setLocalScale({0.9f, 0.9f, 1});
        // Hidden before WinBigC is added, so the component first becomes active in show(), after
        // its `esc` button has been set.
        window->setActive(false);
        hx::Entity* esc = window->createChild("Esc");
        esc->addComponent<hx::ui::RectTransform>();
        esc->addComponent<hx::ui::Image>();
        close = esc->addComponent<hx::ui::Button>();
        // The listener holds the address of this Window and counts into its `clicks`.
        close->onClick.addListener([this] { ++clicks; });
        window->addComponent<WinBigC>()->esc = close;
    }
    // A copy would have its own counter while the button went on counting in the original, so
    // copying is ruled out.
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The step after activation gives the component a frame to apply its scale before the caller
    // checks it.
    void show(hxtest::TestEngine& t) {
        window->setActive(true);
        t.step();
    }
};

// Settings 0, 1 and 2 give scales 1, 1.2 and 1.3, each with z set to 0, and an unset value behaves
// like 0. Values outside that range, here 3 and -1, leave the scene's own scale of (0.9, 0.9, 1).
TEST(WinBigC, TheStoredSettingScalesTheWindowEachTimeItIsShown) {
    struct Case {
        std::optional<int> winBig;
        hx::Vec3 scale;
    };
    const std::vector<Case> cases = {
        {0, {1, 1, 0}},       {1, {1.2f, 1.2f, 0}},  {2, {1.3f, 1.3f, 0}},
        {3, {0.9f, 0.9f, 1}}, {-1, {0.9f, 0.9f, 1}}, {std::nullopt, {1, 1, 0}},
    };
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    Window w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winBig ? std::to_string(*c.winBig) : "unset");
        // One window serves all rows, so it is hidden and its scale put back each time. Otherwise
        // the row for 3 would still see the 1.3 of the row before and not the untouched 0.9.
        w.window->setActive(false);
        w.window->transform().setLocalScale({0.9f, 0.9f, 1});
        if (c.winBig) {
            hx::Settings::setInt("WinBig", *c.winBig);
        } else {
            hx::Settings::remove("WinBig");
        }
        w.show(t);
        EXPECT_EQ(w.window->transform().localScale(), c.scale);
    }
}

// Changing the setting while the window is open has no effect on it: the scale stays 1.2 after
// another frame and becomes 1.3 only once the window has been hidden and shown again.
TEST(WinBigC, TheSettingIsReadAgainAtTheNextShow) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    Window w;
    hx::Settings::setInt("WinBig", 1);
    w.show(t);
    hx::Settings::setInt("WinBig", 2);
    t.step();
    EXPECT_EQ(w.window->transform().localScale(), hx::Vec3(1.2f, 1.2f, 0));
    w.window->setActive(false);
    w.show(t);
    EXPECT_EQ(w.window->transform().localScale(), hx::Vec3(1.3f, 1.3f, 0));
}

// The expected clicks show what decides. UnBlockTeach[1] blocks the key at 1 but not at 2, and a
// hidden, unset or destroyed button, or a hidden window, gives no click. A button that is merely
// not interactable is still pressed by the key.
TEST(WinBigC, CancelPressesTheCloseButton) {
    struct Case {
        const char* name;
        std::function<void(Window&)> arrange;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"pressed", [](Window&) {}, 1},
        {"a guided page is up", [](Window&) { Globle::Ins()->UnBlockTeach[1] = 1; }, 0},
        {"the tutorial is past its guided page", [](Window&) { Globle::Ins()->UnBlockTeach[1] = 2; }, 1},
        {"the close button is hidden", [](Window& w) { w.close->entity()->setActive(false); }, 0},
        {"the window has no close button", [](Window& w) { w.window->getComponent<WinBigC>()->esc = nullptr; }, 0},
        {"the close button is gone", [](Window& w) { hx::destroyImmediate(w.close->entity()); }, 0},
        {"the close button is not interactable", [](Window& w) { w.close->interactable = false; }, 1},
        {"the window is hidden", [](Window& w) { w.window->setActive(false); }, 0},
    };
    // Rows destroy the button or change the tutorial state, so each one gets its own engine and
    // window.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
        Window w;
        w.show(t);
        ASSERT_NE(Globle::Ins(), nullptr);
        // Runs after the window has been shown, so each row changes a window that has already
        // started, not one that is still being set up.
        c.arrange(w);
        t.tapKey(hx::Key::Escape);
        t.step();
        EXPECT_EQ(w.clicks, c.clicks);
        t.step(3); // one click per press
        EXPECT_EQ(w.clicks, c.clicks);
    }
}

} // namespace
