/*
 * Turns SDL input into the engine's own terms. A lookup table maps keycodes to Key values, a small
 * switch maps mouse buttons, and translateSdlEvent uses both while it passes each event on to the
 * matching InputState call. Keys and buttons without a mapping come back as an empty optional and
 * are dropped silently. The constant table is the only state kept here, so a result depends on the
 * event alone, except for fingers, which also need the window size InputState holds at that
 * moment.
 */
#include "engine/backend/sdl/SdlKeys.h"

#include "engine/input/InputState.h"

#include <SDL.h>
#include <unordered_map>

namespace hx {

std::optional<Key> keyFromSdl(int sdlKeycode) {
    // Built by the lambda on the first call and constant from then on, so later calls cost one
    // hash lookup.
    static const std::unordered_map<int, Key> table = [] {
        std::unordered_map<int, Key> t;
        // Relies on both sides being consecutive: SDL's letter keycodes follow ASCII, and Key must
        // declare A to Z without gaps. With i = 2, SDLK_c becomes Key::A + 2. Inserting a value
        // among the letters of Key would shift the later ones without a compile error.
        for (int i = 0; i < 26; ++i) {
            t[SDLK_a + i] = static_cast<Key>(static_cast<int>(Key::A) + i);
        }
        for (int i = 0; i < 10; ++i) {
            t[SDLK_0 + i] = static_cast<Key>(static_cast<int>(Key::Alpha0) + i);
        }
        const int fkeys[12] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                               SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
        for (int i = 0; i < 12; ++i) {
            t[fkeys[i]] = static_cast<Key>(static_cast<int>(Key::F1) + i);
        }
        // SDL numbers keypad 0 after keypad 9, so adding i to SDLK_KP_0 would give wrong codes.
        // The array puts 0 first, to match an enum that counts up from Keypad0.
        const int keypad[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        for (int i = 0; i < 10; ++i) {
            t[keypad[i]] = static_cast<Key>(static_cast<int>(Key::Keypad0) + i);
        }
        const std::pair<int, Key> rest[] = {
            {SDLK_ESCAPE, Key::Escape},
            {SDLK_SPACE, Key::Space},
            {SDLK_RETURN, Key::Return},
            {SDLK_TAB, Key::Tab},
            {SDLK_BACKSPACE, Key::Backspace},
            {SDLK_DELETE, Key::Delete},
            {SDLK_INSERT, Key::Insert},
            {SDLK_HOME, Key::Home},
            {SDLK_END, Key::End},
            {SDLK_PAGEUP, Key::PageUp},
            {SDLK_PAGEDOWN, Key::PageDown},
            {SDLK_UP, Key::UpArrow},
            {SDLK_DOWN, Key::DownArrow},
            {SDLK_LEFT, Key::LeftArrow},
            {SDLK_RIGHT, Key::RightArrow},
            {SDLK_LSHIFT, Key::LeftShift},
            {SDLK_RSHIFT, Key::RightShift},
            {SDLK_LCTRL, Key::LeftControl},
            {SDLK_RCTRL, Key::RightControl},
            {SDLK_LALT, Key::LeftAlt},
            {SDLK_RALT, Key::RightAlt},
            {SDLK_KP_PERIOD, Key::KeypadPeriod},
            {SDLK_KP_DIVIDE, Key::KeypadDivide},
            {SDLK_KP_MULTIPLY, Key::KeypadMultiply},
            {SDLK_KP_MINUS, Key::KeypadMinus},
            {SDLK_KP_PLUS, Key::KeypadPlus},
            {SDLK_KP_ENTER, Key::KeypadEnter},
            {SDLK_MINUS, Key::Minus},
            {SDLK_EQUALS, Key::Equals},
            {SDLK_COMMA, Key::Comma},
            {SDLK_PERIOD, Key::Period},
            {SDLK_SLASH, Key::Slash},
            {SDLK_BACKSLASH, Key::Backslash},
            {SDLK_SEMICOLON, Key::Semicolon},
            {SDLK_QUOTE, Key::Quote},
            {SDLK_BACKQUOTE, Key::BackQuote},
            {SDLK_LEFTBRACKET, Key::LeftBracket},
            {SDLK_RIGHTBRACKET, Key::RightBracket},
            {SDLK_CAPSLOCK, Key::CapsLock},
            {SDLK_PAUSE, Key::Pause},
            {SDLK_PRINTSCREEN, Key::Print},
        };
        // Assignment through operator[] means a code listed twice would keep the later entry.
        for (const auto& [code, key] : rest) {
            t[code] = key;
        }
        return t;
    }();
    auto it = table.find(sdlKeycode);
    return it == table.end() ? std::nullopt : std::optional<Key>(it->second);
}

namespace {

// Extra buttons, such as the side buttons of a mouse, end in the default case and give nullopt.
std::optional<MouseButton> buttonFromSdl(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace

bool translateSdlEvent(const SDL_Event& e, InputState& input) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The keycode follows the keyboard layout, not the physical position, so a key is known by
        // what it is labelled. Dropping repeats makes a held key count as a single press until its
        // release.
        if (auto key = keyFromSdl(e.key.keysym.sym); key && !e.key.repeat) {
            input.keyEvent(*key, e.type == SDL_KEYDOWN);
        }
        break;
    case SDL_MOUSEMOTION:
        input.mouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Without this check one tap would count twice, as a click and as a touch.
        if (e.button.which == SDL_TOUCH_MOUSEID) {
            break; // touches arrive as finger events too
        }
        // The position goes in before the button, so the press lands where the click happened even
        // if no motion event came first.
        input.mouseMove(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (auto b = buttonFromSdl(e.button.button)) {
            input.mouseButtonEvent(*b, e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_MOUSEWHEEL:
        // preciseY keeps the fractions that trackpads and fine wheels send. A flipped event with
        // 1.5 is passed on as -1.5.
        input.wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The case labels admit three event types, so whatever is neither down nor up is a motion.
        // For the position below, x = 0.25 in a window 1280 wide gives 320, which needs the window
        // size to be set in the input state beforehand.
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        // Finger positions are normalised to the window.
        input.touchEvent(static_cast<int>(e.tfinger.fingerId), phase,
                         e.tfinger.x * static_cast<float>(input.windowWidth()),
                         e.tfinger.y * static_cast<float>(input.windowHeight()));
        break;
    }
    case SDL_TEXTINPUT:
        input.textInput(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        // SDL sends this event for size changes made by the program as well as by the user,
        // whereas SDL_WINDOWEVENT_RESIZED leaves out the former.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            input.setWindowSize(e.window.data1, e.window.data2);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            input.focusLost();
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            return false;
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace hx
