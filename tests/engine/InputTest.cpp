/*
 * Drives InputState with simulated platform events and checks what game code reads back, frame by
 * frame. Events are queued first, beginFrame() then publishes them, and the getters describe that
 * frame until the next beginFrame(), so the order feed, beginFrame, read matters throughout. Named
 * buttons and axes are checked as views over the same keys, mouse and wheel. The static Input
 * facade is checked last, as a forwarder to whichever state is current. Log error counts are
 * global, so tests reset them before counting.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using hx::InputState;
using hx::Key;
using hx::MouseButton;
using hx::TouchPhase;
using hx::Vec2;

// ---- Keys and their names ----

TEST(Key, EveryKeyHasAUniqueNameThatReadsBack) {
    std::set<std::string> seen;
    // Relies on the key values running from 0 to kKeyCount - 1 without gaps, so a key added
    // without a name, or with a name already taken, fails here.
    for (int i = 0; i < hx::kKeyCount; ++i) {
        Key key = static_cast<Key>(i);
        std::string_view name = hx::keyName(key);
        ASSERT_FALSE(name.empty()) << "key " << i;
        EXPECT_TRUE(seen.emplace(name).second) << "duplicate name " << name;
        EXPECT_EQ(hx::keyFromName(name), key) << name;
    }
    // One past the last key is out of range and yields an empty name instead of reading beyond the
    // names.
    EXPECT_EQ(hx::keyName(static_cast<Key>(hx::kKeyCount)), "");
}

TEST(Key, NamesMatchTheBindingSpelling) {
    EXPECT_EQ(hx::keyName(Key::Escape), "Escape");
    EXPECT_EQ(hx::keyName(Key::Q), "Q");
    EXPECT_EQ(hx::keyName(Key::Alpha1), "Alpha1");
    EXPECT_EQ(hx::keyName(Key::Space), "Space");
    // Lookup from a name ignores case, while keyName() returns the one canonical spelling.
    EXPECT_EQ(hx::keyFromName("escape"), Key::Escape);
    EXPECT_EQ(hx::keyFromName("keypad7"), Key::Keypad7);
    EXPECT_EQ(hx::keyFromName("q"), Key::Q);
    EXPECT_EQ(hx::keyFromName(""), std::nullopt);
    // The whole text must match: "Alpha10" is not taken as Alpha1 with a leftover character, and
    // the trailing space below is not trimmed.
    EXPECT_EQ(hx::keyFromName("Alpha10"), std::nullopt);
    EXPECT_EQ(hx::keyFromName("Escape "), std::nullopt);
}

// ---- Down / held / up exactness, for keys and mouse buttons alike ----

// Events between two frames, as letters: D = press, U = release, F = focus lost.
struct FrameStep {
    // Fed in order before the frame's beginFrame(); an empty string is a frame in which nothing
    // happened.
    const char* events;
    // Expected answers after that beginFrame(). Down and up say that a press or release occurred
    // since the last frame, held is the state after the final event, so the three can be true
    // together.
    bool down, held, up;
};

struct PressCase {
    const char* name;
    std::vector<FrameStep> frames;
};

// For example "DUD" from rest gives down, held and up at once: it was pressed, released, and ended
// pressed. "DU" gives down and up but not held, so a quick tap is not lost. A press while already
// held, or a release while not held, changes nothing, which is why "DD" on a held key reports no
// down.
const PressCase kPressCases[] = {
    {"press, hold, release", {{"D", 1, 1, 0}, {"", 0, 1, 0}, {"", 0, 1, 0}, {"U", 0, 0, 1}, {"", 0, 0, 0}}},
    {"press and release between two frames", {{"DU", 1, 0, 1}, {"", 0, 0, 0}}},
    {"two presses between two frames", {{"DUDU", 1, 0, 1}, {"", 0, 0, 0}}},
    {"tap then press again", {{"DUD", 1, 1, 1}, {"", 0, 1, 0}, {"U", 0, 0, 1}}},
    {"release and press again while held", {{"D", 1, 1, 0}, {"UD", 1, 1, 1}, {"", 0, 1, 0}}},
    {"repeated press while held is not a new down", {{"D", 1, 1, 0}, {"DD", 0, 1, 0}, {"U", 0, 0, 1}}},
    {"release of something never pressed", {{"U", 0, 0, 0}, {"", 0, 0, 0}}},
    {"focus lost while held", {{"D", 1, 1, 0}, {"F", 0, 0, 1}, {"", 0, 0, 0}, {"U", 0, 0, 0}}},
    {"pressed again after focus lost", {{"D", 1, 1, 0}, {"FD", 1, 1, 1}, {"", 0, 1, 0}}},
    {"focus lost with nothing held", {{"F", 0, 0, 0}}},
};

// Queues one frame's letters on the chosen device without starting the frame; the caller does
// that. Focus loss belongs to neither device, so it is tested before the device is chosen, and a
// letter other than F or D counts as a release.
void feed(InputState& state, const char* events, bool useMouse) {
    for (const char* c = events; *c; ++c) {
        if (*c == 'F') {
            state.focusLost();
        } else if (useMouse) {
            state.mouseButtonEvent(MouseButton::Right, *c == 'D');
        } else {
            state.keyEvent(Key::F5, *c == 'D');
        }
    }
}

TEST(InputState, DownHeldUpFollowTheFrameSequence) {
    for (bool useMouse : {false, true}) {
        for (const PressCase& c : kPressCases) {
            // A fresh state for each case and device, so held keys cannot carry over from one case
            // to the next; within a case the state is kept, because later steps depend on earlier
            // ones.
            InputState state;
            int frame = 0;
            for (const FrameStep& step : c.frames) {
                feed(state, step.events, useMouse);
                state.beginFrame();
                SCOPED_TRACE(std::string(useMouse ? "mouse: " : "key: ") + c.name + ", frame " +
                             std::to_string(frame++));
                bool down =
                    useMouse ? state.getMouseButtonDown(MouseButton::Right) : state.getKeyDown(Key::F5);
                bool held = useMouse ? state.getMouseButton(MouseButton::Right) : state.getKey(Key::F5);
                bool up = useMouse ? state.getMouseButtonUp(MouseButton::Right) : state.getKeyUp(Key::F5);
                EXPECT_EQ(down, step.down);
                EXPECT_EQ(held, step.held);
                EXPECT_EQ(up, step.up);
                // The any-key queries count mouse buttons as well, so the same expectations hold
                // in both passes.
                EXPECT_EQ(state.anyKeyDown(), step.down);
                EXPECT_EQ(state.anyKey(), step.held);
                // Nothing leaks onto the other device or a neighbouring key.
                EXPECT_FALSE(state.getKey(Key::F4) || state.getKey(Key::F6));
                EXPECT_FALSE(useMouse ? state.getKey(Key::F5) : state.getMouseButton(MouseButton::Right));
                EXPECT_FALSE(state.getMouseButton(MouseButton::Left) ||
                             state.getMouseButton(MouseButton::Middle));
            }
        }
    }
}

TEST(InputState, EventsAreNotVisibleBeforeTheNextFrame) {
    InputState state;
    state.pressKey(Key::A);
    state.pressMouse(MouseButton::Left);
    // The press is queued but not yet published, so a query made between event and frame start
    // still sees the old frame.
    EXPECT_FALSE(state.getKey(Key::A));
    EXPECT_FALSE(state.getKeyDown(Key::A));
    EXPECT_FALSE(state.anyKeyDown());
    state.beginFrame();
    EXPECT_TRUE(state.getKeyDown(Key::A));
    EXPECT_TRUE(state.getMouseButtonDown(MouseButton::Left));
}

// Focus loss must act as a release for whatever is still held, since the platform may deliver the
// real releases late or not at all. Keys and buttons report one up, and live touches end as
// Canceled.
TEST(InputState, FocusLossReleasesEverythingHeld) {
    InputState state;
    state.setWindowSize(100, 100);
    state.pressKey(Key::LeftShift);
    state.pressKey(Key::W);
    state.pressMouse(MouseButton::Left);
    state.beginTouch(3, 10, 10);
    state.beginFrame();
    // LeftShift goes through its normal release in a frame of its own, so the later focus loss has
    // nothing left to release for it.
    state.releaseKey(Key::LeftShift); // released normally just before the focus went
    state.beginFrame();
    ASSERT_TRUE(state.getKeyUp(Key::LeftShift));
    ASSERT_TRUE(state.anyKey());

    state.focusLost();
    state.beginFrame();
    EXPECT_TRUE(state.getKeyUp(Key::W));
    EXPECT_TRUE(state.getMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(state.getKeyUp(Key::LeftShift)) << "already released, no second up";
    EXPECT_FALSE(state.anyKey());
    // HeroSkill02 is bound to W by default, so the named button has to report the same forced
    // release as its key.
    EXPECT_FALSE(state.getButton("HeroSkill02"));
    EXPECT_TRUE(state.getButtonUp("HeroSkill02"));
    // A canceled touch stays listed for one frame so that game code can see the phase; the
    // following frame drops it.
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Canceled);

    // The platform's late release for a key we already let go of changes nothing.
    state.releaseKey(Key::W);
    state.beginFrame();
    EXPECT_FALSE(state.getKeyUp(Key::W));
    EXPECT_EQ(state.touchCount(), 0);
}

// ---- Mouse position, delta, wheel ----

TEST(InputState, MousePositionHasItsOriginAtTheBottomLeft) {
    InputState state;
    // The window height is needed to flip y: mouseMove() measures from the top, while
    // mousePosition() measures from the bottom, so y = 0 at the top reads as 600 - 0 = 600.
    state.setWindowSize(800, 600);
    state.mouseMove(10, 0); // top edge
    state.beginFrame();
    EXPECT_EQ(state.mousePosition(), (Vec2{10, 600}));
    EXPECT_EQ(state.mouseDelta(), (Vec2{0, 0})) << "the first position is not a jump from the origin";

    // y becomes 600 - 450 = 150, and the delta is taken between flipped positions: 150 - 600 =
    // -450, so moving down the screen is negative.
    state.mouseMove(30, 450); // right and down the screen
    state.beginFrame();
    EXPECT_EQ(state.mousePosition(), (Vec2{30, 150}));
    EXPECT_EQ(state.mouseDelta(), (Vec2{20, -450}));
    EXPECT_FLOAT_EQ(state.getAxis("Mouse X"), 20);
    EXPECT_FLOAT_EQ(state.getAxis("Mouse Y"), -450);

    // Several moves between frames: the delta spans all of them.
    state.mouseMove(35, 440);
    // The last move wins for the position, 600 - 400 = 200, and the delta runs from the previous
    // frame's position: (40 - 30, 200 - 150) = (10, 50).
    state.mouseMove(40, 400);
    state.beginFrame();
    EXPECT_EQ(state.mousePosition(), (Vec2{40, 200}));
    EXPECT_EQ(state.mouseDelta(), (Vec2{10, 50}));

    // A frame without a move keeps the position but must clear the delta, or the pointer would
    // seem to drift on.
    state.beginFrame();
    EXPECT_EQ(state.mouseDelta(), (Vec2{0, 0}));
    EXPECT_EQ(state.getAxis("Mouse Y"), 0);

    // A resize moves the bottom-left position of a pointer that did not move, but is not a delta.
    state.setWindowSize(800, 500);
    state.beginFrame();
    EXPECT_EQ(state.mousePosition(), (Vec2{40, 100}));
    EXPECT_EQ(state.mouseDelta(), (Vec2{0, 0}));

    // Unlike mouseMove(), this takes coordinates from the bottom left and reads back unchanged.
    state.moveMouseTo(5, 7);
    state.beginFrame();
    EXPECT_EQ(state.mousePosition(), (Vec2{5, 7}));
}

TEST(InputState, WheelAxisIsThisFramesMovementOnly) {
    struct Step {
        // Wheel events that arrive before the step's frame; they are summed.
        std::vector<float> notches;
        float expected;
    };
    // One notch is worth 0.1, so {1, 2} gives 3 * 0.1 = 0.3 and {3, -3} cancels to 0. The empty
    // steps expect 0, which shows that the previous frame's movement was dropped.
    const Step steps[] = {
        {{1}, 0.1f}, {{}, 0}, {{1, 2}, 0.3f}, {{-1}, -0.1f}, {{0.5f}, 0.05f}, {{3, -3}, 0}, {{}, 0},
    };
    // Shared by all steps on purpose: a leftover from one frame would show up in the next
    // expectation.
    InputState state;
    int frame = 0;
    for (const Step& step : steps) {
        for (float n : step.notches) {
            state.wheel(n);
        }
        state.beginFrame();
        EXPECT_FLOAT_EQ(state.getAxis("Mouse ScrollWheel"), step.expected) << "frame " << frame;
        EXPECT_FLOAT_EQ(state.mouseWheel(), step.expected) << "frame " << frame;
        ++frame;
    }
}

TEST(InputState, HorizontalAndVerticalAxesAreDigital) {
    struct Case {
        // Keys pressed together before a single frame.
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Two keys for the same direction do not add up, so LeftArrow with A stays at -1, while
    // opposite directions cancel to 0 whichever keys supply them. Q and E drive neither axis.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::RightArrow}, 1, 0},
        {{Key::D}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::LeftArrow, Key::A}, -1, 0},
        {{Key::A, Key::D}, 0, 0},
        {{Key::LeftArrow, Key::D}, 0, 0},
        {{Key::W}, 0, 1},
        {{Key::UpArrow}, 0, 1},
        {{Key::S}, 0, -1},
        {{Key::DownArrow, Key::W}, 0, 0},
        {{Key::D, Key::S}, 1, -1},
        {{Key::Q, Key::E}, 0, 0},
    };
    for (const Case& c : cases) {
        InputState state;
        for (Key k : c.held) {
            state.pressKey(k);
        }
        state.beginFrame(); // no smoothing: full value in the frame of the press
        std::string keys;
        for (Key k : c.held) {
            keys += std::string(hx::keyName(k)) + " ";
        }
        EXPECT_EQ(state.getAxis("Horizontal"), c.horizontal) << keys;
        EXPECT_EQ(state.getAxis("Vertical"), c.vertical) << keys;
        for (Key k : c.held) {
            state.releaseKey(k);
        }
        // The axis falls back to 0 in the frame of the release, with no easing out.
        state.beginFrame();
        EXPECT_EQ(state.getAxis("Horizontal"), 0) << keys;
        EXPECT_EQ(state.getAxis("Vertical"), 0) << keys;
    }
}

// ---- Named buttons ----

TEST(InputState, DefaultButtonTable) {
    // The bindings a new InputState starts with. Each name has one key and no key is shared, which
    // the check of the other buttons below relies on.
    const std::pair<const char*, Key> table[] = {
        {"HeroSkill01", Key::Q},  {"HeroSkill02", Key::W},  {"HeroSkill03", Key::E},
        {"HeroSkill04", Key::R},  {"Skill01", Key::Alpha1}, {"Skill02", Key::Alpha2},
        {"Skill03", Key::Alpha3}, {"Skill04", Key::Alpha4}, {"Cancel", Key::Escape},
        {"Jump", Key::Space},
    };
    for (const auto& [name, key] : table) {
        InputState state;
        SCOPED_TRACE(name);
        EXPECT_EQ(state.buttonKeys(name), std::vector<Key>{key});
        state.pressKey(key);
        state.beginFrame();
        EXPECT_TRUE(state.getButtonDown(name));
        EXPECT_TRUE(state.getButton(name));
        EXPECT_FALSE(state.getButtonUp(name));
        // Pressing one key must not make another named button read as held.
        for (const auto& [other, otherKey] : table) {
            if (otherKey != key) {
                EXPECT_FALSE(state.getButton(other)) << other;
            }
        }
        // Without a new event the press is over but the button is still held, so down clears while
        // held stays.
        state.beginFrame();
        EXPECT_FALSE(state.getButtonDown(name));
        EXPECT_TRUE(state.getButton(name));
        state.releaseKey(key);
        state.beginFrame();
        EXPECT_TRUE(state.getButtonUp(name));
        EXPECT_FALSE(state.getButton(name));
    }
}

TEST(InputState, ButtonsCanBeRebound) {
    InputState state;
    // Binding replaces the earlier key list rather than adding to it, and keeps the given order.
    state.bindButton("Jump", {Key::J, Key::Return});
    EXPECT_EQ(state.buttonKeys("Jump"), (std::vector<Key>{Key::J, Key::Return}));

    state.pressKey(Key::Space);
    state.beginFrame();
    EXPECT_FALSE(state.getButton("Jump")) << "the old key no longer counts";

    state.pressKey(Key::J);
    state.beginFrame();
    EXPECT_TRUE(state.getButtonDown("Jump"));

    // Either key holds it; each key's own press and release is reported.
    state.pressKey(Key::Return);
    // Return takes over from J within one frame. The button stays held through Return, and it
    // reports down for Return and up for J even though it was never fully released.
    state.releaseKey(Key::J);
    state.beginFrame();
    EXPECT_TRUE(state.getButton("Jump"));
    EXPECT_TRUE(state.getButtonDown("Jump"));
    EXPECT_TRUE(state.getButtonUp("Jump"));
    state.releaseKey(Key::Return);
    state.beginFrame();
    EXPECT_FALSE(state.getButton("Jump"));
    EXPECT_TRUE(state.getButtonUp("Jump"));

    // New names can be added, and an empty binding is known but never pressed.
    state.bindButton("Map", {Key::M});
    // An empty list is not the same as an unknown name: hasButton() stays true and queries log no
    // error, which the count below verifies.
    state.bindButton("Cancel", {});
    state.pressKey(Key::M);
    state.pressKey(Key::Escape);
    hx::Log::resetCounts();
    state.beginFrame();
    EXPECT_TRUE(state.getButtonDown("Map"));
    EXPECT_FALSE(state.getButton("Cancel"));
    EXPECT_TRUE(state.hasButton("Cancel"));
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), 0);

    // Restores the default bindings and drops added names. Escape is still held from above, so
    // Cancel reads as held at once, without another beginFrame().
    state.resetButtons();
    EXPECT_EQ(state.buttonKeys("Jump"), std::vector<Key>{Key::Space});
    EXPECT_TRUE(state.getButton("Cancel"));
    EXPECT_FALSE(state.hasButton("Map"));
}

// A misspelled name in a per-frame query must not flood the log, so an error is reported the first
// time a name is used and later queries quietly read false, empty or 0.
TEST(InputState, UnknownNamesLogOncePerNameAndReadNothing) {
    InputState state;
    state.pressKey(Key::Q);
    // Leaves a real wheel movement pending, so the 0 read from the misspelled axis in the first
    // frame comes from the name and not from an idle wheel. Axis names are case-sensitive.
    state.wheel(2);
    hx::Log::resetCounts();
    for (int frame = 0; frame < 3; ++frame) {
        state.beginFrame();
        EXPECT_FALSE(state.getButton("Herroskill01"));
        EXPECT_FALSE(state.getButtonDown("Herroskill01"));
        EXPECT_FALSE(state.getButtonUp("Herroskill01"));
        EXPECT_TRUE(state.buttonKeys("Herroskill01").empty());
        EXPECT_EQ(state.getAxis("Mouse Scrollwheel"), 0);
        EXPECT_TRUE(state.getButton("HeroSkill01"));
    }
    // Three frames with four queries of the wrong button and one of the wrong axis add up to two
    // errors, one for each name.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), 2);
    EXPECT_FALSE(state.getButton("Mouse Scrollwheel")) << "buttons and axes are reported separately";
    // Jump is a valid button but not an axis, so it is reported as an unknown axis. With the
    // button query above that makes two more errors, 4 in total.
    EXPECT_EQ(state.getAxis("Jump"), 0);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), 4);

    // The facade forwards to the same state, which already reported this name, so the count stays
    // at 4.
    hx::Input::setCurrent(&state);
    EXPECT_FALSE(hx::Input::getButton("Herroskill01"));
    // The state is a local variable, so it must be detached before the test ends or the facade
    // would keep a dangling pointer for later tests.
    hx::Input::setCurrent(nullptr);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), 4);
}

// ---- Touches ----

TEST(InputState, TouchGoesThroughItsPhases) {
    InputState state;
    state.setWindowSize(400, 300);

    struct Step {
        // None sends no event, which leaves the touch to age by one frame.
        enum { None, Begin, Move, End, Cancel } action;
        float x, yFromTop;
        // Expected number of touches; when it is 0 the remaining expectations in the row are
        // ignored.
        int count;
        TouchPhase phase;
        Vec2 position, delta;
    };
    // Input y runs from the top of a 300 high window and the expected y from the bottom: moving
    // from 50 to 70 turns 250 into 230, a delta of -20. An ended or canceled touch is listed for
    // one more frame and then gone, and the same finger id may begin again afterwards.
    const Step steps[] = {
        {Step::Begin, 100, 50, 1, TouchPhase::Began, {100, 250}, {0, 0}},
        {Step::None, 0, 0, 1, TouchPhase::Stationary, {100, 250}, {0, 0}},
        {Step::Move, 110, 70, 1, TouchPhase::Moved, {110, 230}, {10, -20}},
        {Step::Move, 110, 70, 1, TouchPhase::Stationary, {110, 230}, {0, 0}}, // reported, but did not move
        {Step::None, 0, 0, 1, TouchPhase::Stationary, {110, 230}, {0, 0}},
        {Step::End, 115, 60, 1, TouchPhase::Ended, {115, 240}, {5, 10}},
        {Step::None, 0, 0, 0, TouchPhase::Began, {}, {}},
        {Step::Begin, 1, 1, 1, TouchPhase::Began, {1, 299}, {0, 0}},
        {Step::Cancel, 1, 1, 1, TouchPhase::Canceled, {1, 299}, {0, 0}},
        {Step::None, 0, 0, 0, TouchPhase::Began, {}, {}},
    };
    int frame = 0;
    for (const Step& step : steps) {
        switch (step.action) {
        case Step::None:
            break;
        case Step::Begin:
            state.touchEvent(7, TouchPhase::Began, step.x, step.yFromTop);
            break;
        case Step::Move:
            state.touchEvent(7, TouchPhase::Moved, step.x, step.yFromTop);
            break;
        case Step::End:
            state.touchEvent(7, TouchPhase::Ended, step.x, step.yFromTop);
            break;
        case Step::Cancel:
            state.touchEvent(7, TouchPhase::Canceled, step.x, step.yFromTop);
            break;
        }
        state.beginFrame();
        SCOPED_TRACE("frame " + std::to_string(frame++));
        // Stops the test on a mismatch, so touch(0) below is not read when no touch is listed.
        ASSERT_EQ(state.touchCount(), step.count);
        if (step.count == 1) {
            const hx::Touch& t = state.touch(0);
            EXPECT_EQ(t.fingerId, 7);
            EXPECT_EQ(t.phase, step.phase);
            EXPECT_EQ(t.position, step.position);
            EXPECT_EQ(t.deltaPosition, step.delta);
        }
    }
}

TEST(InputState, TapBetweenTwoFramesStillShowsBegan) {
    InputState state;
    state.setWindowSize(400, 300);
    // The whole tap is queued before one frame. beginTouch(), moveTouch() and endTouch() take
    // coordinates from the bottom left, so no flip appears in the expectations.
    state.beginTouch(1, 10, 20);
    state.moveTouch(1, 12, 25);
    state.endTouch(1, 14, 30);
    state.beginFrame();
    ASSERT_EQ(state.touchCount(), 1);
    // The move is folded into the Began frame, which therefore shows (12, 25) with no delta, while
    // the end waits for the next frame. Merging both would hide either Began or Ended from game
    // code.
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(state.touch(0).position, (Vec2{12, 25}));
    EXPECT_EQ(state.touch(0).deltaPosition, (Vec2{0, 0}));

    state.beginFrame();
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.touch(0).position, (Vec2{14, 30}));
    // Measured from the position shown in the Began frame: (14 - 12, 30 - 25) = (2, 5).
    EXPECT_EQ(state.touch(0).deltaPosition, (Vec2{2, 5}));

    state.beginFrame();
    EXPECT_EQ(state.touchCount(), 0);
}

TEST(InputState, FingersAreTrackedSeparatelyInTheOrderTheyBegan) {
    InputState state;
    state.setWindowSize(400, 300);
    state.beginTouch(5, 10, 10);
    state.beginFrame();
    // Finger 2 has the lower id but began later, so it comes second; the index follows the order
    // of beginning and not the id.
    state.beginTouch(2, 50, 50);
    state.moveTouch(5, 20, 10);
    state.beginFrame();
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.touch(0).fingerId, 5);
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.touch(1).fingerId, 2);
    EXPECT_EQ(state.touch(1).phase, TouchPhase::Began);

    state.endTouch(5, 20, 10);
    state.beginFrame();
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.touch(1).phase, TouchPhase::Stationary);
    state.beginFrame();
    ASSERT_EQ(state.touchCount(), 1);
    // Once finger 5 is removed the remaining touch moves down to index 0, so callers should follow
    // a finger by fingerId and not by index.
    EXPECT_EQ(state.touch(0).fingerId, 2);

    // A move for a finger that never began is not a touch.
    state.moveTouch(9, 1, 1);
    state.beginFrame();
    EXPECT_EQ(state.touchCount(), 1);

    hx::Log::resetCounts();
    // Index 1 is just past the single touch and -1 is below the range. Both give a touch with
    // fingerId -1 and log an error instead of reading outside the list.
    EXPECT_EQ(state.touch(1).fingerId, -1);
    EXPECT_EQ(state.touch(-1).fingerId, -1);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), 2);
}

// ---- Text ----

TEST(InputState, InputStringHoldsThisFramesText) {
    InputState state;
    state.textInput("a");
    // The two UTF-8 bytes of é, checking that multi-byte text is appended unchanged after the
    // earlier piece.
    state.textInput("\xc3\xa9");
    EXPECT_EQ(state.inputString(), "");
    state.beginFrame();
    EXPECT_EQ(state.inputString(), "a\xc3\xa9");
    // Text belongs to a single frame, so a frame without typing empties the string.
    state.beginFrame();
    EXPECT_EQ(state.inputString(), "");
}

// ---- The facade ----

TEST(Input, ForwardsToTheCurrentStateAndReadsNothingWithout) {
    InputState state;
    state.setWindowSize(200, 100);
    state.pressKey(Key::Escape);
    // Press and release before the same frame, so down and up are both expected below while held
    // is not.
    state.clickMouse(MouseButton::Middle);
    state.moveMouseTo(20, 30);
    state.wheel(1);
    state.beginTouch(4, 1, 2);
    state.textInput("x");
    state.beginFrame();

    // What the facade answers with no current state: false, zero or empty, and a touch with
    // fingerId -1. It runs before attaching and after detaching, while the state itself holds live
    // input, so a leak would be noticed.
    auto expectSilent = [] {
        EXPECT_FALSE(hx::Input::getKey(Key::Escape));
        EXPECT_FALSE(hx::Input::getKeyDown(Key::Escape));
        EXPECT_FALSE(hx::Input::getMouseButtonDown(2));
        EXPECT_EQ(hx::Input::mousePosition(), (Vec2{0, 0}));
        EXPECT_EQ(hx::Input::getAxis("Mouse ScrollWheel"), 0);
        EXPECT_FALSE(hx::Input::getButton("Cancel"));
        EXPECT_FALSE(hx::Input::anyKey());
        EXPECT_FALSE(hx::Input::anyKeyDown());
        EXPECT_EQ(hx::Input::touchCount(), 0);
        EXPECT_EQ(hx::Input::getTouch(0).fingerId, -1);
        EXPECT_EQ(hx::Input::inputString(), "");
    };
    expectSilent();

    hx::Input::setCurrent(&state);
    EXPECT_EQ(hx::Input::current(), &state);
    EXPECT_TRUE(hx::Input::getKey(Key::Escape));
    EXPECT_TRUE(hx::Input::getKeyDown(Key::Escape));
    EXPECT_FALSE(hx::Input::getKeyUp(Key::Escape));
    EXPECT_TRUE(hx::Input::getButtonDown("Cancel"));
    EXPECT_TRUE(hx::Input::getButton("Cancel"));
    EXPECT_FALSE(hx::Input::getButtonUp("Cancel"));
    // The facade takes mouse buttons as integers, and 2 is the middle one.
    EXPECT_TRUE(hx::Input::getMouseButtonDown(2));
    EXPECT_TRUE(hx::Input::getMouseButtonUp(2));
    EXPECT_FALSE(hx::Input::getMouseButton(2));
    EXPECT_FALSE(hx::Input::getMouseButtonDown(0));
    // Numbers outside the known buttons, on either side, read as not pressed.
    EXPECT_FALSE(hx::Input::getMouseButtonDown(3));
    EXPECT_FALSE(hx::Input::getMouseButtonDown(-1));
    EXPECT_EQ(hx::Input::mousePosition(), (Vec2{20, 30}));
    EXPECT_FLOAT_EQ(hx::Input::getAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_TRUE(hx::Input::anyKey());
    EXPECT_TRUE(hx::Input::anyKeyDown());
    ASSERT_EQ(hx::Input::touchCount(), 1);
    EXPECT_EQ(hx::Input::getTouch(0).fingerId, 4);
    EXPECT_EQ(hx::Input::getTouch(0).position, (Vec2{1, 2}));
    EXPECT_EQ(hx::Input::inputString(), "x");

    // Detaching takes effect at once, without a new frame, and keeps the facade from pointing at a
    // state about to be destroyed.
    hx::Input::setCurrent(nullptr);
    expectSilent();
}

} // namespace
