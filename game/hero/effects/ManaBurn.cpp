/*
 * Moves the linked stream once, at start, and then turns it from there; an unset PsGo changes
 * nothing.
 */
#include "game/hero/effects/ManaBurn.h"

#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/EffectParts.h"

void ManaBurn::start() {
    hx::Entity* stream = PsGo.get();
    if (!stream) {
        return;
    }
    stream->transform().setPosition(BoardSlotPositions::Of(IsEnemy, Target));
    EffectParts::Face(stream->transform(), transform().position());
}
