/*
 * Releases a list of child projectiles on a timer and reports which are still flying. Arm marks
 * the projectile children before anything moves, Release activates the children in list order and
 * hands over side and target, and update clears a mark once that projectile's own toend is false.
 */
#include "game/hero/effects/ChimeraC.h"

#include "game/hero/ThrowBurst.h"
#include "game/hero/effects/ThrowBurstCurve.h"

void ChimeraC::awake() {
    // The list is as long as the children from the start, so a creator that looks before the first frame
    // already sees the volley in flight.
    Arm();
}

void ChimeraC::start() {
    Arm();
    startTask(Release());
}

void ChimeraC::Arm() {
    toend.resize(truns.size(), false);
    for (std::size_t i = 0; i < truns.size(); ++i) {
        const hx::Entity* child = truns[i].get();
        if (child && (child->getComponent<ThrowBurst>() || child->getComponent<ThrowBurstCurve>())) {
            toend[i] = true;
        }
    }
}

hx::Task ChimeraC::Release() {
    for (std::size_t i = 0; i < truns.size(); ++i) {
        // The wait comes before the null check, so a missing child still takes its turn: with
        // times at 0.2 the third child is due after about 0.6 seconds.
        co_await hx::seconds(times);
        hx::Entity* child = truns[i].get();
        if (!child) {
            continue;
        }
        child->setActive(true);
        if (auto* straight = child->getComponent<ThrowBurst>()) {
            toend[i] = true;
            straight->IsEnemy = IsEnemy;
            straight->Target = Target;
        } else if (auto* curve = child->getComponent<ThrowBurstCurve>()) {
            toend[i] = true;
            curve->IsEnemy = IsEnemy;
            curve->Target = Target;
        }
    }
}

void ChimeraC::update() {
    for (std::size_t i = 0; i < truns.size() && i < toend.size(); ++i) {
        const hx::Entity* child = truns[i].get();
        // A child still hidden keeps its mark, so waiting for release counts as in flight whatever
        // its projectile's toend says.
        if (!child || !child->activeSelf()) {
            continue;
        }
        const auto* straight = child->getComponent<ThrowBurst>();
        const auto* curve = child->getComponent<ThrowBurstCurve>();
        if ((straight && !straight->toend) || (curve && !curve->toend)) {
            toend[i] = false;
        }
    }
}
