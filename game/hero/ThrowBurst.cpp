/*
 * Flies an object to a board slot and bursts it there. awake() turns speed into step once,
 * fixedUpdate() moves the object, and update() tests the distance and calls Burst(); the shared
 * flag toend halts both once it is false. Target and IsEnemy may be set after awake(), since the
 * end point is looked up again on each step.
 */
#include "game/hero/ThrowBurst.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/EffectParts.h"
#include "game/minions/MinionC.h"

#include <algorithm>
#include <cmath>

namespace {

// The object of the unit in the target slot, or null for the hero and empty slots.
hx::Entity* UnitAt(bool isEnemy, int slot) {
    const GameFightC* fight = GameFightC::Ins();
    if (!fight || slot < 0 || slot > 3) {
        return nullptr;
    }
    const auto i = static_cast<std::size_t>(slot);
    if (isEnemy) {
        const EnemyC* e = fight->Enemys[i].get();
        return e ? e->entity() : nullptr;
    }
    const MinionC* m = fight->Minions[i].get();
    return m ? m->entity() : nullptr;
}

} // namespace

void ThrowBurst::awake() {
    step = EffectParts::StepOf(speed);
    // The flight is written straight into the transform; a body that fell would fight it.
    if (hx::Rigidbody* body = rb.get()) {
        body->isKinematic = true;
    }
}

hx::Vec3 ThrowBurst::End() const {
    return BoardSlotPositions::Of(IsEnemy, Target);
}

void ThrowBurst::fixedUpdate() {
    if (!toend) {
        return;
    }
    const hx::Vec3 e = End();
    const hx::Vec3 p = transform().position();
    // A share, not a distance: with step 0.25 an object 8 units away moves 2, then 1.5, so it
    // closes in without quite arriving. That is why update() bursts it at kBurstDistance.
    const float t = std::clamp(step, 0.0f, 1.0f);
    transform().setPosition(p + (e - p) * t);
    if (hx::Entity* unit = UnitAt(IsEnemy, Target)) {
        EffectParts::Face(transform(), unit->transform().position());
    }
}

void ThrowBurst::update() {
    if (!toend) {
        return;
    }
    const hx::Vec3 p = transform().position();
    if (EffectParts::Distance(p, End()) < kBurstDistance || std::abs(p.x) > kBound ||
        std::abs(p.y) > kBound) {
        Burst();
    }
}

void ThrowBurst::Burst() {
    if (!toend) {
        return;
    }
    // The object lives on for kLinger seconds, so the flag falls first to keep later updates from
    // moving it or bursting it again.
    toend = false;
    transform().setPosition(End());
    EffectParts::Show(GoPS, false);
    EffectParts::Show(GoGo, false);
    EffectParts::Start(EndPS);
    EffectParts::Show(EndGo, true);
    hx::destroy(entity(), kLinger);
}
