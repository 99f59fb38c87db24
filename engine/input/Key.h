#pragma once

// The keys the game may bind, and their names. The names are the enumerator spellings ("Escape", "Q",
// "Alpha1", "Space", "UpArrow"), so key bindings in content files and saves read like the code.

#include "engine/core/Fields.h"

#include <optional>
#include <string_view>

// Listed once so the enum, its names and the key count cannot drift apart.
#define HX_KEY_LIST                                                                                          \
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Alpha0, Alpha1, Alpha2,    \
        Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,     \
        F11, F12, Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,        \
        UpArrow, DownArrow, LeftArrow, RightArrow, LeftShift, RightShift, LeftControl, RightControl,         \
        LeftAlt, RightAlt, Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8,  \
        Keypad9, KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, Minus,    \
        Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, BackQuote, LeftBracket, RightBracket,     \
        CapsLock, Pause, Print

namespace hx {

enum class Key { HX_KEY_LIST };
HX_ENUM_NAMES(Key, HX_KEY_LIST)

// Number of keys; Key values run 0..kKeyCount-1, so per-key state can live in flat arrays.
inline constexpr int kKeyCount = static_cast<int>(Key::Print) + 1;

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

// "Escape", "Q", "Alpha1"...; empty for a value outside the enum.
std::string_view keyName(Key key);

// Exact spelling first, then ignoring ASCII case, so hand-written binding files may say "escape".
std::optional<Key> keyFromName(std::string_view name);

} // namespace hx
