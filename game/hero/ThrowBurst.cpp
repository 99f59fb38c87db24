#include "game/hero/ThrowBurst.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

void ThrowBurst::update() {
    if (!toend) {
        return;
    }
    static bool reported = false;
    static const hx::StaticReset reset(&reported, [] { reported = false; });
    if (!reported) {
        reported = true;
        hx::Log::warning("ThrowBurst: the projectile's flight is not built yet; it bursts where it is");
    }
    toend = false;
    hx::destroy(entity(), 2.0f);
}
