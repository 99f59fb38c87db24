#include "game/hero/TidesC.h"

#include "engine/core/Lifecycle.h"
#include "engine/render/ParticleSystem.h"

void TidesC::Delete() {
    for (hx::ParticleSystem* ps : entity()->getComponentsInChildren<hx::ParticleSystem>(true)) {
        ps->rateOverTime = 0;
    }
    for (const hx::Handle<hx::Entity>& extra : Extras) {
        if (hx::Entity* e = extra.get()) {
            e->setActive(false);
        }
    }
    hx::destroy(entity(), 5.0f);
}
