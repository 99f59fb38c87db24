#include "game/hero/effects/ChangePsRatenumber.h"

#include "game/hero/effects/EffectParts.h"

void ChangePsRatenumber::start() {
    // An emitter without a rate of its own keeps the template's.
    for (std::size_t i = 0; i < PSs.size() && i < ratenumber.size(); ++i) {
        if (hx::ParticleSystem* ps = PSs[i].get()) {
            EffectParts::SetRate(*ps, ratenumber[i]);
        }
    }
}
