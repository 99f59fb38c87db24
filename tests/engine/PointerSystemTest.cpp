/*
 * Drives the pointer system through a test engine with made-up mouse and touch input and checks
 * which callbacks arrive, on which object and in what order. Tests place entities with colliders
 * and recorders, set the input, step the engine and then compare one shared log with an exact
 * list. Hand-made hit providers take the place of an interface layer, so hits on it and on world
 * colliders can be played against each other. Input has to be set before the step that should
 * react to it. The last tests use the same setup for the long-press and double-click components.
 */
#include "engine/input/PointerSystem.h"

#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/DoubleClick.h"
#include "engine/input/LongPress.h"
#include "engine/input/PointerHitProvider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
// Shared by all recorders, so one list shows the order of callbacks across objects. The fixture
// constructor empties it; a test that loops over cases has to empty it itself.
Log g_log;

// Logs "<id>.<callback>" for every pointer callback (and its start); counts pointer-over calls.
struct Recorder : hx::Component {
    HX_COMPONENT(Recorder)
public:
    std::string id = "r";
    // Pointer-over comes on each frame, so it is counted here and kept out of the log, where it
    // would break the exact comparisons.
    int overs = 0;
    // Off by default so that start entries do not appear in logs that list pointer callbacks
    // alone.
    bool logStart = false;
    // Copies in callback order. An index here matches this recorder's own log entries, so after an
    // enter and a down, events[1] is the down.
    std::vector<hx::PointerEvent> events;

    void start() override {
        if (logStart) {
            g_log.push_back(id + ".start");
        }
    }
    void onPointerEnter(const hx::PointerEvent& e) override { record("enter", e); }
    void onPointerExit(const hx::PointerEvent& e) override { record("exit", e); }
    void onPointerDown(const hx::PointerEvent& e) override { record("down", e); }
    void onPointerUp(const hx::PointerEvent& e) override { record("up", e); }
    void onPointerClick(const hx::PointerEvent& e) override { record("click", e); }
    void onPointerOver() override { ++overs; }

private:
    void record(const char* what, const hx::PointerEvent& e) {
        g_log.push_back(id + "." + what);
        events.push_back(e);
    }
};

// A hand-made interface layer: one screen rectangle answering with a fixed object and blocking flag.
struct RectProvider : hx::PointerHitProvider {
    hx::Vec2 min, max;
    // Not owned. Null together with blocks set makes a bare blocker: it stops the pointer but
    // names nobody to receive events.
    hx::Entity* target = nullptr;
    bool blocks = true;
    int order = 0;

    // Points on the edge count as inside. A miss returns before blocksOut is written; a hit writes
    // it even when target is null, which is how a bare blocker makes itself known.
    hx::Entity* hitTest(hx::Vec2 p, bool& blocksOut) override {
        if (p.x < min.x || p.y < min.y || p.x > max.x || p.y > max.y) {
            return nullptr;
        }
        blocksOut = blocks;
        return target;
    }
    int priority() const override { return order; }
};

// Orthographic camera at z = -10 looking at +z: on the 1280 x 720 headless surface one world unit is
// 100 pixels and world (0, 0) is pixel (640, 360).
hx::Vec2 px(float worldX, float worldY) {
    return {640 + 100 * worldX, 360 + 100 * worldY};
}

// The member order matters: pointers is declared after the engine, so it is built later and
// destroyed earlier. The engine holds its address from the constructor on, so the destructor body
// takes it out while both still exist.
class PointerSystemTest : public ::testing::Test {
protected:
    PointerSystemTest() {
        g_log.clear();
        t.engine().addSystem(&pointers);
        hx::Entity* cam = hx::Entity::create("Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        auto* c = cam->addComponent<hx::Camera>();
        c->orthographic = true;
        // Half the visible height in world units: 7.2 units over 720 pixels gives the 100 pixels
        // per unit that px() relies on.
        c->orthographicSize = 3.6f;
        t.step(); // the headless window size reaches the input
    }
    ~PointerSystemTest() override { t.engine().removeSystem(&pointers); }

    // Entity name and recorder id are the same string, so a log entry such as "a.enter" and
    // t.find("a") speak of the same object. The returned recorder belongs to the entity and is
    // gone once that is destroyed.
    Recorder* piece(const std::string& name, float x, float y, float z = 0) {
        hx::Entity* e = hx::Entity::create(name);
        e->transform().setPosition({x, y, z});
        e->addComponent<hx::BoxCollider>();
        auto* r = e->addComponent<Recorder>();
        r->id = name;
        return r;
    }
    void moveMouse(hx::Vec2 p) { t.moveMouse(p.x, p.y); }
    void clearLog() { g_log.clear(); }

    hxtest::TestEngine t;
    hx::PointerSystem pointers;
};

// Clicks the middle of the provider's rectangle with or without a piece behind it. A blocking hit
// keeps the pointer. A pass-through element gives way to a piece behind it and gets the events
// itself when nothing is there. A bare blocker swallows the click, so nobody is called.
TEST_F(PointerSystemTest, InterfaceHitsComeBeforeWorldCollidersAsBlocksSays) {
    struct Case {
        const char* name;
        bool withElement; // the provider names an element (else it is a bare blocker)
        bool blocks;
        bool worldPiece;
        Log expected;
        // Follows the blocking flag, not who got the events: in the third case the element is
        // clicked and this is still false.
        bool overInterface;
    };
    const std::vector<Case> cases = {
        {"blocking element", true, true, true, {"ui.enter", "ui.down", "ui.up", "ui.click"}, true},
        {"pass-through element",
         true,
         false,
         true,
         {"piece.enter", "piece.down", "piece.up", "piece.click"},
         false},
        {"pass-through, nothing behind",
         true,
         false,
         false,
         {"ui.enter", "ui.down", "ui.up", "ui.click"},
         false},
        {"bare blocker", false, true, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hxtest::TestEngine* engine = &t;
        hx::Entity* ui = hx::Entity::create("ui");
        ui->addComponent<Recorder>()->id = "ui";
        Recorder* p = c.worldPiece ? piece("piece", 0, 0) : nullptr;
        RectProvider provider;
        provider.min = px(-1, -1);
        provider.max = px(1, 1);
        provider.target = c.withElement ? ui : nullptr;
        provider.blocks = c.blocks;
        pointers.addHitProvider(&provider);

        // Lets the new objects settle, and the log is emptied afterwards so that only the click is
        // compared.
        engine->step();
        clearLog();
        hx::Vec2 at = px(0, 0);
        engine->click(at.x, at.y);
        engine->step();
        EXPECT_EQ(g_log, c.expected);
        EXPECT_EQ(hx::PointerSystem::isPointerOverInterface(), c.overInterface);

        // Taken out before the entity it points to is destroyed, so no later step can be answered
        // with a dead target.
        pointers.removeHitProvider(&provider);
        hx::destroyImmediate(ui);
        if (p) {
            hx::destroyImmediate(p->entity());
        }
        // The fixture lives through all cases. Pixel (1140, 660) is outside the rectangle and away
        // from the piece, so the next case begins with a fresh enter.
        moveMouse(px(5, 3));
        engine->step();
    }
}

TEST_F(PointerSystemTest, HigherPriorityProviderIsAskedFirst) {
    hx::Entity* low = hx::Entity::create("low");
    low->addComponent<Recorder>()->id = "low";
    hx::Entity* high = hx::Entity::create("high");
    high->addComponent<Recorder>()->id = "high";
    // The two rectangles are identical and the lower one is added first, so asking in order of
    // addition would log "low.enter" instead.
    RectProvider a, b;
    a.min = b.min = px(-1, -1);
    a.max = b.max = px(1, 1);
    a.target = low;
    b.target = high;
    b.order = 10;
    pointers.addHitProvider(&a);
    pointers.addHitProvider(&b);
    moveMouse(px(0, 0));
    t.step();
    EXPECT_EQ(g_log, (Log{"high.enter"}));
    pointers.removeHitProvider(&a);
    pointers.removeHitProvider(&b);
}

TEST_F(PointerSystemTest, DestroyedProviderIsNoLongerAsked) {
    hx::Entity* ui = hx::Entity::create("ui");
    ui->addComponent<Recorder>()->id = "ui";
    {
        // Goes out of scope while still registered, with no removeHitProvider call. Its target
        // stays alive, so a provider that was still asked would show up as "ui.enter".
        RectProvider provider;
        provider.min = px(-1, -1);
        provider.max = px(1, 1);
        provider.target = ui;
        pointers.addHitProvider(&provider);
    }
    moveMouse(px(0, 0));
    t.step(); // would read freed memory if the provider were still listed
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(hx::PointerSystem::isPointerOverInterface());
}

// Until the platform reports the mouse its position is only the window's top-left corner: an interface
// element or a piece there must not count as under the pointer (the top bar covers that corner).
TEST_F(PointerSystemTest, AMouseNotReportedYetIsOverNothing) {
    hx::Entity* ui = hx::Entity::create("ui");
    ui->addComponent<Recorder>()->id = "ui";
    RectProvider provider;
    provider.min = px(-6.4f, 3);
    provider.max = px(-5, 3.6f); // the top-left corner, where an unreported mouse reads
    provider.target = ui;
    pointers.addHitProvider(&provider);
    // Sits at pixel (40, 680), inside the rectangle of (0, 660) to (140, 720). Both the interface
    // path and the world path therefore have something to find too early.
    piece("corner", -6, 3.2f);
    t.step(3);
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(hx::PointerSystem::isPointerOverInterface());

    moveMouse(px(-6, 3.3f));
    t.step();
    EXPECT_TRUE(hx::PointerSystem::isPointerOverInterface()) << "a reported mouse in the corner is over it";
    // The piece is under the mouse as well, but the provider blocks by default, so only the
    // element is entered.
    EXPECT_EQ(g_log, (Log{"ui.enter"}));
    pointers.removeHitProvider(&provider);
}

// The mouse is placed once and never moves again, so the enter and the exit can only come from
// looking for the target anew on later frames.
TEST_F(PointerSystemTest, ObjectMovingUnderStillPointerEntersAndExits) {
    Recorder* a = piece("a", 3, 0);
    moveMouse(px(0, 0));
    t.step(2);
    EXPECT_TRUE(g_log.empty());
    a->transform().setPosition({0.2f, 0, 0});
    t.step();
    EXPECT_EQ(g_log, (Log{"a.enter"}));
    // Frames with nothing changed must not repeat the enter.
    t.step(3);
    a->transform().setPosition({-3, 0, 0});
    t.step();
    EXPECT_EQ(g_log, (Log{"a.enter", "a.exit"}));
    EXPECT_EQ(pointers.hovered(), nullptr);
}

// The object that got the down also gets the up, wherever the button is released; the click is
// added only if the pointer is over that object at that moment.
TEST_F(PointerSystemTest, ClickOnlyWhenReleasedOverTheObjectThatGotTheDown) {
    piece("a", 0, 0);
    piece("b", 2, 0);
    moveMouse(px(0, 0));
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    moveMouse(px(2, 0));
    t.step();
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    // The release happens over b, yet b hears neither an up nor a click, because it never got the
    // down.
    EXPECT_EQ(g_log, (Log{"a.enter", "a.down", "a.exit", "b.enter", "a.up"}));

    // Going back over the pressed object before releasing does click it.
    clearLog();
    moveMouse(px(0, 0));
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    moveMouse(px(2, 0));
    t.step();
    moveMouse(px(0, 0));
    // The move back and the release fall into the same step. Hover is brought up to date first, so
    // a is entered again before its up and click.
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    // The leading "b.exit" belongs to the first half, which left the pointer over b.
    EXPECT_EQ(g_log, (Log{"b.exit", "a.enter", "a.down", "a.exit", "b.enter", "b.exit", "a.enter", "a.up",
                          "a.click"}));
}

// The presses overlap on purpose: right down, left down, right up, left up. Each button remembers
// its own pressed object, so each release gives its own click.
TEST_F(PointerSystemTest, DownAndUpPairPerButtonAndReportTheButton) {
    Recorder* a = piece("a", 0, 0);
    moveMouse(px(0, 0));
    t.step();
    t.input().pressMouse(hx::MouseButton::Right);
    t.step();
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    t.input().releaseMouse(hx::MouseButton::Right);
    t.step();
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    EXPECT_EQ(g_log, (Log{"a.enter", "a.down", "a.down", "a.up", "a.click", "a.up", "a.click"}));
    // Has to stop the test on a mismatch, since events[1] is read below.
    ASSERT_EQ(a->events.size(), 7u);
    std::vector<int> buttons;
    for (const auto& e : a->events) {
        buttons.push_back(e.button);
        // The mouse reports itself as pointer -1, while a finger reports its touch id.
        EXPECT_EQ(e.pointerId, -1);
    }
    // The enter carries 0, then come right down (1), left down (0), right up and click (1, 1),
    // left up and click (0, 0).
    EXPECT_EQ(buttons, (std::vector<int>{0, 1, 0, 1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(a->events[1].position.x, px(0, 0).x);
}

// The press stays with a for the whole drag. Lifting the finger over c therefore sends the up to
// a, gives no click, and then c is left because the finger no longer exists.
TEST_F(PointerSystemTest, FingerDraggedAcrossThreePiecesEntersThemInOrder) {
    piece("a", -2, 0);
    piece("b", 0, 0);
    piece("c", 2, 0);
    piece("other", 0, 3); // never crossed
    t.step();
    hx::Vec2 p = px(-2, 0);
    t.input().beginTouch(4, p.x, p.y);
    t.step();
    // The stops at 0 and 2 are the centres of b and c; the others lie 0.6 units from a centre,
    // near the sides of the pieces.
    for (float x : {-1.4f, -0.6f, 0.0f, 0.6f, 1.4f, 2.0f}) {
        p = px(x, 0);
        t.input().moveTouch(4, p.x, p.y);
        t.step();
    }
    t.input().endTouch(4, p.x, p.y);
    t.step();
    EXPECT_EQ(g_log, (Log{"a.enter", "a.down", "a.exit", "b.enter", "b.exit", "c.enter", "a.up", "c.exit"}));
    auto* c = t.find("c")->getComponent<Recorder>();
    ASSERT_FALSE(c->events.empty());
    EXPECT_EQ(c->events.front().pointerId, 4);
    EXPECT_EQ(c->events.front().button, 0);
    // A lifted finger has no state left, so asking for its id gives null.
    EXPECT_EQ(pointers.hovered(4), nullptr);
}

// Same order as a mouse click plus a closing exit: a finger is gone after it lifts, whereas a
// mouse would go on hovering.
TEST_F(PointerSystemTest, TapWithAFingerClicks) {
    piece("a", 0, 0);
    hx::Vec2 p = px(0, 0);
    t.input().beginTouch(1, p.x, p.y);
    t.step();
    EXPECT_EQ(pointers.hovered(1), t.find("a"));
    t.input().endTouch(1, p.x, p.y);
    t.step();
    EXPECT_EQ(g_log, (Log{"a.enter", "a.down", "a.up", "a.click", "a.exit"}));
}

// Only finger 2 is lifted. Finger 1 stays down on a, so a must get no up, and its hover must
// survive the end of the other touch.
TEST_F(PointerSystemTest, TwoFingersAreIndependent) {
    piece("a", -2, 0);
    piece("b", 2, 0);
    hx::Vec2 pa = px(-2, 0), pb = px(2, 0);
    t.input().beginTouch(1, pa.x, pa.y);
    t.input().beginTouch(2, pb.x, pb.y);
    t.step();
    t.input().endTouch(2, pb.x, pb.y);
    t.step();
    EXPECT_EQ(g_log, (Log{"a.enter", "a.down", "b.enter", "b.down", "b.up", "b.click", "b.exit"}));
    EXPECT_EQ(pointers.hovered(1), t.find("a"));
}

// The frame of the enter counts too: five steps over the piece give five calls, and the frame of
// the exit adds none.
TEST_F(PointerSystemTest, PointerOverIsCalledEveryFrameWhileOverACollider) {
    Recorder* a = piece("a", 0, 0);
    moveMouse(px(0, 0));
    t.step(5);
    EXPECT_EQ(a->overs, 5);
    moveMouse(px(3, 0));
    t.step(3);
    EXPECT_EQ(a->overs, 5);
}

// Adds a piece from the first fixed step, after this frame's starts have run, so the pointer phase
// of the same frame meets a component that has not started.
struct LateSpawner : hx::Component {
    HX_COMPONENT(LateSpawner)
public:
    // Fixed steps keep coming, so this limits the component to one spawn. The test also waits on
    // it.
    bool spawned = false;
    void fixedUpdate() override {
        if (spawned) {
            return;
        }
        spawned = true;
        // Gets no position and so appears at the world origin, exactly where the test has parked
        // the mouse.
        hx::Entity* e = hx::Entity::create("late");
        e->addComponent<hx::CircleCollider>();
        auto* r = e->addComponent<Recorder>();
        r->id = "late";
        r->logStart = true;
    }
};

TEST_F(PointerSystemTest, ComponentIsStartedBeforeItsFirstPointerCallback) {
    moveMouse(px(0, 0));
    // The mouse is already reported and resting before the spawner exists, so the late object can
    // be hit in the very frame it appears.
    t.step();
    auto* spawner = hx::Entity::create("spawner")->addComponent<LateSpawner>();
    // Waits for the flag rather than counting frames. The log must already hold both entries when
    // the wait ends, so start and enter belong to the spawning frame.
    ASSERT_TRUE(t.runUntil([&] { return spawner->spawned; }));
    EXPECT_EQ(g_log, (Log{"late.start", "late.enter"}));
}

// The object goes away while hovered and pressed. It must get no exit, no up and no click, and the
// later release must not reach for it.
TEST_F(PointerSystemTest, DestroyedTargetGetsNothingAndTheStateIsCleaned) {
    Recorder* a = piece("a", 0, 0);
    moveMouse(px(0, 0));
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    hx::destroy(a->entity());
    t.step();
    EXPECT_EQ(pointers.hovered(), nullptr);
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    EXPECT_EQ(g_log, (Log{"a.enter", "a.down"}));

    // A new object in the same place is entered afresh.
    piece("b", 0, 0);
    t.step();
    EXPECT_EQ(g_log.back(), "b.enter");
}

// The object still exists, so the missing exit is a rule of its own: going inactive drops the
// hover without a callback. Coming back under a resting mouse counts as a new enter.
TEST_F(PointerSystemTest, DeactivatedTargetIsLeftSilentlyAndEnteredAgainWhenBack) {
    Recorder* a = piece("a", 0, 0);
    moveMouse(px(0, 0));
    t.step();
    a->entity()->setActive(false);
    t.step(2);
    EXPECT_EQ(g_log, (Log{"a.enter"}));
    EXPECT_EQ(pointers.hovered(), nullptr);
    a->entity()->setActive(true);
    t.step();
    EXPECT_EQ(g_log, (Log{"a.enter", "a.enter"}));
}

// The camera is at z = -10, so the pieces are 11 and 12 units away. The far one is created first,
// which keeps creation order from giving the right answer by chance.
TEST_F(PointerSystemTest, NearestColliderTakesThePointerAndEventMaskFilters) {
    piece("far", 0, 0, 2);
    Recorder* nearPiece = piece("near", 0, 0, 1);
    nearPiece->entity()->setLayer(3);
    moveMouse(px(0, 0));
    t.step();
    EXPECT_EQ(g_log, (Log{"near.enter"}));
    // Clears the bit of layer 3 and leaves the other layers on. The near piece then no longer
    // takes the pointer, which passes through it to the far one; being alive, the near piece does
    // get an exit.
    pointers.setEventMask(~(1u << 3));
    t.step();
    EXPECT_EQ(g_log, (Log{"near.enter", "near.exit", "far.enter"}));
}

// Destroys the fixture's camera, so there is no view to turn the mouse position into a ray. A step
// must then find nothing rather than fail.
TEST_F(PointerSystemTest, NoCameraMeansNoWorldTargets) {
    piece("a", 0, 0);
    hx::destroyImmediate(t.find("Camera"));
    moveMouse(px(0, 0));
    t.step();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(PointerSystemTest, PerspectiveCameraRaysFindPieces) {
    auto* cam = t.find("Camera")->getComponent<hx::Camera>();
    cam->orthographic = false;
    Recorder* a = piece("a", 1.5f, -0.5f, 5);
    // px() does not hold with perspective, so the camera itself projects the piece's centre. The
    // test then checks that the pointer ray leads back to that point.
    hx::Vec3 screen = cam->worldToScreenPoint({1.5f, -0.5f, 5});
    t.moveMouse(screen.x, screen.y);
    t.step();
    EXPECT_EQ(pointers.hovered(), a->entity());
}

// The target stays null, as the query depends on blocking alone. Finger 1 is inside the rectangle,
// finger 2 is two units past its edge, and id 7 was never put down, which must read as false.
TEST_F(PointerSystemTest, OverInterfaceForAFingerLooksAtThatFinger) {
    RectProvider provider;
    provider.min = px(-1, -1);
    provider.max = px(1, 1);
    provider.blocks = true;
    pointers.addHitProvider(&provider);
    hx::Vec2 in = px(0, 0), out = px(3, 0);
    t.input().beginTouch(1, in.x, in.y);
    t.input().beginTouch(2, out.x, out.y);
    t.step();
    EXPECT_TRUE(hx::PointerSystem::isPointerOverInterface(1));
    EXPECT_FALSE(hx::PointerSystem::isPointerOverInterface(2));
    EXPECT_FALSE(hx::PointerSystem::isPointerOverInterface(7));
    pointers.removeHitProvider(&provider);
}

// Uses a bare engine instead of the fixture, because the fixture adds a pointer system. Mouse and
// touch are present, so false must come from the missing system and not from missing input.
TEST(PointerSystemAbsentTest, QueriesReadFalseWithoutAPointerSystem) {
    hxtest::TestEngine t;
    t.moveMouse(10, 10);
    t.input().beginTouch(0, 10, 10);
    t.step();
    EXPECT_EQ(hx::PointerSystem::current(), nullptr);
    EXPECT_FALSE(hx::PointerSystem::isPointerOverInterface());
    EXPECT_FALSE(hx::PointerSystem::isPointerOverInterface(0));
}

// Adds nothing to the setup; it gives the gesture tests a suite name of their own.
class PointerGestureTest : public PointerSystemTest {};

TEST_F(PointerGestureTest, LongPressFiresOnceAfterTheHoldAndNotWhenCutShort) {
    struct Case {
        const char* name;
        double holdSeconds;
        bool leaveObject; // the object moves away mid-hold
        int expected;
    };
    // The default duration is not set here, so the table relies on it being longer than 0.5
    // seconds and reached by a hold of 1.5.
    for (const Case& c : std::vector<Case>{{"held long enough", 1.5, false, 1},
                                           {"released early", 0.5, false, 0},
                                           {"left the object", 1.5, true, 0}}) {
        SCOPED_TRACE(c.name);
        Recorder* r = piece("held", 0, 0);
        auto* lp = r->entity()->addComponent<hx::LongPress>();
        int fired = 0;
        lp->onLongPress = [&] { ++fired; };
        moveMouse(px(0, 0));
        t.input().pressMouse(hx::MouseButton::Left);
        t.step();
        if (c.leaveObject) {
            t.stepSeconds(0.3);
            // Three units past any overlap with the resting mouse, so the hold is broken by the
            // object and not by the pointer or the button.
            r->transform().setPosition({4, 0, 0});
        }
        t.stepSeconds(c.holdSeconds);
        // Picks the early release. A further second passes afterwards, 1.5 in all, so a timer that
        // kept running after the release would be caught.
        if (!c.leaveObject && c.expected == 0) {
            t.input().releaseMouse(hx::MouseButton::Left);
            t.step();
            t.stepSeconds(1.0);
        }
        EXPECT_EQ(fired, c.expected);
        t.input().releaseMouse(hx::MouseButton::Left);
        t.step();
        // The callback refers to this pass's local counter, so the entity must be gone before the
        // pass ends. The step after it lets the pointer system drop the old object.
        hx::destroyImmediate(r->entity());
        t.step();
    }
}

TEST_F(PointerGestureTest, LongPressDurationIsRespected) {
    Recorder* r = piece("held", 0, 0);
    auto* lp = r->entity()->addComponent<hx::LongPress>();
    lp->duration = 0.5f;
    int fired = 0;
    lp->onLongPress = [&] { ++fired; };
    moveMouse(px(0, 0));
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    // Checks both sides of the 0.5 second limit: about 0.4 seconds must not fire, about 0.6 must.
    t.stepSeconds(0.4);
    EXPECT_EQ(fired, 0);
    t.stepSeconds(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(PointerGestureTest, DoubleClickNeedsTwoClicksWithinTheInterval) {
    struct Case {
        const char* name;
        std::vector<double> gaps; // seconds between successive clicks
        int expected;
    };
    // A completed pair uses up both clicks, so the third quick click begins a new count. After a
    // gap that is too long, the late click becomes the first of the next pair, which is why slow
    // then quick still fires once.
    for (const Case& c : std::vector<Case>{{"quick pair", {0.1}, 1},
                                           {"too slow", {0.5}, 0},
                                           {"three quick clicks make one pair", {0.1, 0.1}, 1},
                                           {"slow then quick", {0.5, 0.1}, 1}}) {
        SCOPED_TRACE(c.name);
        Recorder* r = piece("dbl", 0, 0);
        auto* dc = r->entity()->addComponent<hx::DoubleClick>();
        int fired = 0;
        dc->onDoubleClick = [&] { ++fired; };
        hx::Vec2 p = px(0, 0);
        t.click(p.x, p.y);
        t.step();
        // One gap lies between two clicks, so a list of n gaps makes n + 1 clicks.
        for (double gap : c.gaps) {
            t.stepSeconds(gap);
            t.click(p.x, p.y);
            t.step();
        }
        EXPECT_EQ(fired, c.expected);
        hx::destroyImmediate(r->entity());
        t.stepSeconds(1.0);
    }
}

} // namespace
