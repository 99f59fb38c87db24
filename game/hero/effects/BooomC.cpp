/*
 * Waits once, then hides StartGo and shows EndGo in the same resume.
 */
#include "game/hero/effects/BooomC.h"

#include "game/hero/effects/EffectParts.h"

void BooomC::start() {
    startTask(Swap());
}

hx::Task BooomC::Swap() {
    co_await hx::seconds(time);
    EffectParts::Show(StartGo, false);
    EffectParts::Show(EndGo, true);
}
