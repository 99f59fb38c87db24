/*
 * Forwards the reference to Effects::PlayGlobal on each enable and keeps no record of it.
 */
#include "game/hero/effects/SkillSound.h"

#include "game/hero/effects/Effects.h"

void SkillSound::onEnable() {
    Effects::PlayGlobal(sound);
}
