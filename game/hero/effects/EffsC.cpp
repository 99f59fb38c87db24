/*
 * Makes one template of an authored list by its index, turning down negative and too large ones.
 */
#include "game/hero/effects/EffsC.h"

#include "game/hero/effects/Effects.h"

hx::Entity* EffsC::Spawn(int index, hx::Vec3 at, float seconds) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Gos.size()) {
        return nullptr;
    }
    return Effects::Spawn(Gos[static_cast<std::size_t>(index)], at, nullptr, seconds);
}
