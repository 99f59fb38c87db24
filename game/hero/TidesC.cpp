/*
 * Ends the effect by setting the emitters' rate to 0 instead of removing them, so particles
 * already out can fade before the object is destroyed.
 */
#include "game/hero/TidesC.h"

#include "engine/core/Lifecycle.h"
#include "game/hero/effects/EffectParts.h"

void TidesC::Delete() {
    if (PSs.empty()) {
        for (hx::ParticleSystem* ps : entity()->getComponentsInChildren<hx::ParticleSystem>(true)) {
            EffectParts::SetRate(*ps, 0);
        }
    }
    for (const auto& ps : PSs) {
        if (hx::ParticleSystem* p = ps.get()) {
            EffectParts::SetRate(*p, 0);
        }
    }
    EffectParts::Show(Go, false);
    hx::destroy(entity(), 5.0f);
}
