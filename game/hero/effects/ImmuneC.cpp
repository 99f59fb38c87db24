/*
 * Hides one set of emitters and starts another after a delay.
 */
#include "game/hero/effects/ImmuneC.h"

#include "game/hero/effects/EffectParts.h"

void ImmuneC::start() {
    startTask(Swap());
}

hx::Task ImmuneC::Swap() {
    co_await hx::seconds(times);
    EffectParts::Show(GoPS, false);
    EffectParts::Start(EndPS);
}
