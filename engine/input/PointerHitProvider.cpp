/*
 * Takes a provider out of the current pointer system's list as it is destroyed.
 */
#include "engine/input/PointerHitProvider.h"

#include "engine/input/PointerSystem.h"

namespace hx {

PointerHitProvider::~PointerHitProvider() {
    if (PointerSystem* system = PointerSystem::current()) {
        system->removeHitProvider(this);
    }
}

} // namespace hx
