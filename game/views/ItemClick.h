#pragma once

// What the three item click behaviours share: the tutorial gate, and on touch devices the touch preview
// first (unless the setting "AndroidQuickChoiceItem" is not 0), whose button acts later.

#include "engine/core/Component.h"

#include <functional>

namespace ItemClick {

// Preview event numbers of the behaviours.
inline constexpr int kBuy = 1;
inline constexpr int kSell = 2;
inline constexpr int kEquip = 3;

// Runs `act` now (after interface sound 4) or opens the touch preview for `source` with `event`.
void Route(hx::Component& source, int event, const std::function<void()>& act);
// True while a guided tutorial page is up whose type is not one of the two given (-1: none allowed).
bool HeldByTutorial(int typeA, int typeB);

} // namespace ItemClick
