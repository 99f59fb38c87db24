/*
 * Checks how SDL events turn into the input a frame sees. Small builders make SDL events with just
 * the fields a case needs, and a table pairs a list of events with the expected result. Each case
 * feeds its events to translateSdlEvent, which changes the InputState and returns whether the
 * program should keep running; beginFrame then makes the gathered input visible to the checks. A
 * separate test spans two frames, because releasing held input on focus loss needs something held
 * first.
 */
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/input/InputState.h"

#include <SDL.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using hx::InputState;
using hx::Key;
using hx::MouseButton;
using hx::TouchPhase;

// The repeat flag marks the key-down events SDL sends while a key stays held, as opposed to the
// first press.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A mouseId of 0 stands for an ordinary mouse here. SDL_TOUCH_MOUSEID marks the mouse events SDL
// makes up from touches.
SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint32 mouseId = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.which = mouseId;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The whole-number field loses fractions: 1.5 becomes 1 and 0.5 becomes 0. The case that adds both
// expects 2 notches, or 0.2 on the axis at 0.1 a notch, so only preciseY gives the right sum.
SDL_Event wheel(float y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
// unlike the mouse events, which carry pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds the text in a fixed array. The copy stops one byte short of its end, and
    // strncpy fills what is left of that range with zeros.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

// For a size change data1 and data2 are the new width and height; for a move they are a position,
// which must not be taken for a size.
SDL_Event window(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// One row of the table. The check runs after beginFrame, and keepRunning is the expected result
// over the whole list: one event that asks to stop makes it false.
struct Case {
    std::string name;
    std::vector<SDL_Event> events; // fed before one frame, in an 800 x 600 window
    bool keepRunning;
    std::function<void(const InputState&)> check;
};

TEST(SdlEventTest, EventsBecomeTheFramesInput) {
    const std::vector<Case> cases = {
        {"key through the table",
         {key(SDL_KEYDOWN, SDLK_q)},
         true,
         [](const InputState& in) {
             EXPECT_TRUE(in.getKeyDown(Key::Q));
             // The same press must also reach the named button bound to Q.
             EXPECT_TRUE(in.getButtonDown("HeroSkill01"));
         }},
        {"digits, keypad and arrows",
         {key(SDL_KEYDOWN, SDLK_3), key(SDL_KEYDOWN, SDLK_KP_5), key(SDL_KEYDOWN, SDLK_LEFT),
          key(SDL_KEYDOWN, SDLK_ESCAPE)},
         true,
         [](const InputState& in) {
             EXPECT_TRUE(in.getKey(Key::Alpha3));
             EXPECT_TRUE(in.getKey(Key::Keypad5));
             EXPECT_TRUE(in.getKey(Key::LeftArrow));
             EXPECT_TRUE(in.getButton("Cancel"));
             // The 5 on the keypad is a different key from the 5 in the digit row.
             EXPECT_FALSE(in.getKey(Key::Alpha5));
         }},
        {"key repeats are dropped",
         {key(SDL_KEYDOWN, SDLK_w, true)},
         true,
         [](const InputState& in) { EXPECT_FALSE(in.anyKey()); }},
        {"keys the game does not know",
         {key(SDL_KEYDOWN, SDLK_F24), key(SDL_KEYDOWN, SDLK_AUDIOPLAY)},
         true,
         [](const InputState& in) { EXPECT_FALSE(in.anyKey()); }},
        {"press and release between frames",
         {key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE)},
         true,
         [](const InputState& in) {
             // Down and up are both reported for this frame though the key is no longer held, so a
             // quick tap between two frames is not lost.
             EXPECT_TRUE(in.getKeyDown(Key::Space));
             EXPECT_TRUE(in.getKeyUp(Key::Space));
             EXPECT_FALSE(in.getKey(Key::Space));
         }},
        {"motion is flipped to bottom-left pixels",
         {motion(100, 20)},
         true,
         [](const InputState& in) {
             // SDL counts y from the top, the input state from the bottom: 600 - 20 = 580.
             EXPECT_EQ(in.mousePosition(), (hx::Vec2{100, 580}));
         }},
        {"a button press moves the pointer to where it happened",
         {motion(5, 5), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 590)},
         true,
         [](const InputState& in) {
             EXPECT_TRUE(in.getMouseButtonDown(MouseButton::Right));
             EXPECT_FALSE(in.getMouseButton(MouseButton::Left));
             // The press carries its own position, which replaces the one from the earlier motion:
             // 600 - 590 = 10.
             EXPECT_EQ(in.mousePosition(), (hx::Vec2{10, 10}));
         }},
        {"left and middle, pressed and released",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1),
          button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1)},
         true,
         [](const InputState& in) {
             EXPECT_TRUE(in.getMouseButton(MouseButton::Left));
             EXPECT_TRUE(in.getMouseButtonUp(MouseButton::Middle));
             EXPECT_FALSE(in.getMouseButton(MouseButton::Middle));
         }},
        {"the mouse made up from a touch is dropped, as are extra buttons",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID),
          button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 60, 60)},
         true,
         [](const InputState& in) {
             // Neither the made-up left press nor the extra button may count as something pressed.
             EXPECT_FALSE(in.anyKey());
             EXPECT_EQ(in.mousePosition(), (hx::Vec2{60, 540})); // the real mouse still moved
         }},
        {"wheel notches, fractions add up",
         {wheel(1.5f, false), wheel(0.5f, false)},
         true,
         [](const InputState& in) { EXPECT_NEAR(in.getAxis("Mouse ScrollWheel"), 0.2f, 1e-5f); }},
        {"natural scrolling is undone",
         {wheel(1, true)},
         true,
         [](const InputState& in) { EXPECT_NEAR(in.mouseWheel(), -0.1f, 1e-5f); }},
        {"fingers are scaled by the window and flipped",
         {finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 9, 1.0f, 0.0f)},
         true,
         [](const InputState& in) {
             ASSERT_EQ(in.touchCount(), 2);
             EXPECT_EQ(in.touch(0).fingerId, 3);
             EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
             // x is 0.25 * 800 = 200 and y is 600 - 0.5 * 600 = 300. The second finger, at 1.0 and
             // 0.0, lands in the top right corner at 800, 600.
             EXPECT_EQ(in.touch(0).position, (hx::Vec2{200, 300}));
             EXPECT_EQ(in.touch(1).fingerId, 9);
             EXPECT_EQ(in.touch(1).position, (hx::Vec2{800, 600}));
         }},
        {"a finger that touches and lifts between frames",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f),
          finger(SDL_FINGERUP, 1, 0.5f, 0.25f)},
         true,
         [](const InputState& in) {
             // Only a lower bound, so the test does not fix how many entries a touch that began
             // and ended in one frame leaves.
             ASSERT_GE(in.touchCount(), 1);
             EXPECT_EQ(in.touch(0).fingerId, 1);
             // The position is the last one reported: 600 - 0.25 * 600 = 450.
             EXPECT_EQ(in.touch(0).position, (hx::Vec2{400, 450}));
         }},
        {"a resize applies at once, also to fingers that follow",
         {window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500), finger(SDL_FINGERDOWN, 2, 0.5f, 0.1f),
          motion(0, 0)},
         true,
         [](const InputState& in) {
             EXPECT_EQ(in.windowWidth(), 1000);
             EXPECT_EQ(in.windowHeight(), 500);
             ASSERT_EQ(in.touchCount(), 1);
             // The new size is already used: 0.5 * 1000 = 500 and 500 - 0.1 * 500 = 450. With the
             // old size it would be 400, 540.
             EXPECT_EQ(in.touch(0).position, (hx::Vec2{500, 450}));
             EXPECT_EQ(in.mousePosition(), (hx::Vec2{0, 500}));
         }},
        {"typed text",
         {text("a"), text("\xc3\xa9")},
         true,
         [](const InputState& in) { EXPECT_EQ(in.inputString(), "a\xc3\xa9"); }},
        {"other window events change nothing",
         {window(SDL_WINDOWEVENT_MOVED, 10, 10), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         true,
         [](const InputState& in) { EXPECT_EQ(in.windowWidth(), 800); }},
        {"quit", {quit()}, false, [](const InputState&) {}},
        {"the window closed", {window(SDL_WINDOWEVENT_CLOSE)}, false, [](const InputState&) {}},
        {"quit does not stop the events after it",
         {quit(), key(SDL_KEYDOWN, SDLK_e)},
         false,
         [](const InputState& in) { EXPECT_TRUE(in.getKeyDown(Key::E)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState in;
        // The size must be set before any event is fed, because flipping y and scaling fingers
        // depend on it.
        in.setWindowSize(800, 600);
        bool running = true;
        for (const SDL_Event& e : c.events) {
            // The call stands on the left of && so that it runs even when running is already
            // false. The other way round, events after a quit would be skipped and the last case
            // would fail.
            running = hx::translateSdlEvent(e, in) && running;
        }
        EXPECT_EQ(running, c.keepRunning);
        in.beginFrame();
        c.check(in);
    }
}

TEST(SdlEventTest, FocusLossReleasesWhatIsHeld) {
    InputState in;
    in.setWindowSize(800, 600);
    hx::translateSdlEvent(key(SDL_KEYDOWN, SDLK_a), in);
    hx::translateSdlEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1), in);
    hx::translateSdlEvent(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), in);
    in.beginFrame();
    // If the key were not held at this point, the release checked below would prove nothing.
    ASSERT_TRUE(in.getKey(Key::A));
    // Losing focus must not end the program, hence true; the releases it causes show only after
    // the next beginFrame.
    EXPECT_TRUE(hx::translateSdlEvent(window(SDL_WINDOWEVENT_FOCUS_LOST), in));
    in.beginFrame();
    EXPECT_TRUE(in.getKeyUp(Key::A));
    EXPECT_FALSE(in.getKey(Key::A));
    EXPECT_TRUE(in.getMouseButtonUp(MouseButton::Left));
    ASSERT_EQ(in.touchCount(), 1);
    // The touch is cut off, not lifted, so it must be reported as Canceled for one more frame.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
}

} // namespace
