/*
 * Fires beams at a list of slots, one after the other. A single task runs the whole show, so each
 * slot takes 1 second, 0.2 to aim and 0.8 to hold, after the first delay. With three slots and a
 * delay of 0.5 the last beam hides after 3.5 seconds.
 */
#include "game/hero/effects/LaserGunsC.h"

#include "game/battle/GameFightC.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/EffectParts.h"
#include "game/minions/FightQuery.h"

void LaserGunsC::start() {
    startTask(Fire());
}

hx::Task LaserGunsC::Fire() {
    co_await hx::seconds(time);
    EffectParts::Show(StartGo, false);
    for (const int p : PosNumbers) {
        const hx::Vec3 at = BoardSlotPositions::Of(IsEnemy, p);
        for (const auto& beam : EndGo) {
            if (hx::Entity* b = beam.get()) {
                EffectParts::Face(b->transform(), at);
                b->setActive(true);
            }
        }
        co_await hx::seconds(kAim);
        if (GameFightC* fight = FightQuery::Fight()) {
            // IsEnemy is the side being hit, so true goes to the enemies' damage call.
            if (IsEnemy) {
                fight->DamageEffects(p, DammageNumber, false, true);
            } else {
                fight->HurtEffects(p, DammageNumber, false, true);
            }
        }
        co_await hx::seconds(kHold);
        EffectParts::Show(EndGo, false);
    }
}
