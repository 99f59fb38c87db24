#include "engine/backend/sdl/SdlKeys.h"

#include <SDL.h>
#include <unordered_map>

namespace hx {

std::optional<Key> keyFromSdl(int sdlKeycode) {
    static const std::unordered_map<int, Key> table = [] {
        std::unordered_map<int, Key> t;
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
        for (const auto& [code, key] : rest) {
            t[code] = key;
        }
        return t;
    }();
    auto it = table.find(sdlKeycode);
    return it == table.end() ? std::nullopt : std::optional<Key>(it->second);
}

} // namespace hx
