/*
 * Turns a flame to its targets one by one, swapping its idle and burst objects.
 */
#include "game/hero/effects/LoopFire.h"

#include "game/hero/effects/EffectParts.h"

void LoopFire::start() {
    startTask(Loop());
}

hx::Task LoopFire::Loop() {
    // The task works on its own copy, so a change to Target during the waits cannot upset the
    // loop.
    const std::vector<hx::Handle<hx::Entity>> targets = Target;
    for (const auto& target : targets) {
        co_await hx::seconds(Boomtime);
        if (hx::Entity* t = target.get()) {
            EffectParts::Face(transform(), t->transform().position());
        }
        EffectParts::Show(StartGo, false);
        EffectParts::Show(EndGo, true);
        co_await hx::seconds(Looptime);
        EffectParts::Show(StartGo, true);
        EffectParts::Show(EndGo, false);
    }
}
