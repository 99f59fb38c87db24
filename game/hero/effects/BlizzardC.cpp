/*
 * Drives two sounds from one child particle system: start hooks its collisions to the burst sound,
 * and fixedUpdate rolls for the shot sound until the accumulated time reaches the emitter's
 * duration.
 */
#include "game/hero/effects/BlizzardC.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/battle/GameManager.h"
#include "game/hero/effects/Effects.h"

hx::ParticleSystem* BlizzardC::Emitter() const {
    return entity()->getComponentInChildren<hx::ParticleSystem>(true);
}

void BlizzardC::PlayOnBoard(const std::string& ref) {
    if (GameManager* board = GameManager::Instance()) {
        Effects::PlayOn(*board->entity(), ref);
    }
}

void BlizzardC::start() {
    if (hx::ParticleSystem* ps = Emitter()) {
        // The callback holds its own copy, so a BoomAu changed after start is not heard.
        const std::string boom = BoomAu;
        ps->setCollisionCallback([boom](std::size_t, hx::Collider&) { PlayOnBoard(boom); });
    }
}

void BlizzardC::fixedUpdate() {
    const hx::ParticleSystem* ps = Emitter();
    if (!ps || time >= ps->duration) {
        return;
    }
    time += hx::Time::fixedDeltaTime();
    // The test above zero guards the division; at 4 the chance is 0.25 a step.
    if (ShotNumber > 0 && hx::Random::value() < 1.0f / ShotNumber) {
        PlayOnBoard(ShotAu);
    }
}
