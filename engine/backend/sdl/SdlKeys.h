#pragma once

#include "engine/input/Key.h"

#include <optional>

namespace hx {

// The engine key for an SDL keycode (an int here so callers need not see SDL); nullopt for keys the
// game does not bind.
std::optional<Key> keyFromSdl(int sdlKeycode);

} // namespace hx
