#pragma once

// A holder of further effect templates, taken by index by the scripts that use it: the minion scripts
// make entry 0 at the caster and entry 1 at each target hit (gone 2 seconds later).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/data/AssetRef.h"

#include <vector>

namespace hx {
class Entity;
}

class EffsC : public hx::Component {
    HX_COMPONENT(EffsC)

public:
    std::vector<AssetRef> Gos;
    HX_FIELDS(Gos)

    // Entry `index` made at `at` (unparented), removed `seconds` later when above 0; null when the entry
    // is missing or does not load.
    hx::Entity* Spawn(int index, hx::Vec3 at, float seconds) const;
};
