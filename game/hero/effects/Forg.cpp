/*
 * Moves the tip of a line out to one board slot and back to another. update eases the tip towards
 * the current goal and redraws the line; on arrival it starts Hold, which turns the goal round a
 * second later. Both ends are looked up afresh each time.
 */
#include "game/hero/effects/Forg.h"

#include "engine/core/Lifecycle.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/EffectParts.h"

#include <algorithm>

hx::Vec3 Forg::End() const {
    return BoardSlotPositions::Of(IsEnemy, Target);
}

hx::Vec3 Forg::Begin() const {
    return BoardSlotPositions::Of(StartIsEnemy, StartTarget);
}

void Forg::start() {
    step = EffectParts::StepOf(speed);
}

void Forg::update() {
    const hx::Vec3 goal = toend ? End() : Begin();
    // With a step of 0.2, a tip 5 units away moves 1, then 0.8. The clamp keeps it from
    // overshooting.
    endpos = endpos + (goal - endpos) * std::clamp(step, 0.0f, 1.0f);
    if (hx::LineRenderer* line = _lineRender.get()) {
        line->useWorldSpace = true;
        line->points = {Begin(), endpos};
    }
    // The tip stays within reach during the hold, so without the flag a new Hold would start every
    // frame.
    if (toend && !arrived_ && EffectParts::Distance(endpos, End()) < kReach) {
        arrived_ = true;
        startTask(Hold());
    }
    if (!toend && !leaving_ && EffectParts::Distance(endpos, Begin()) < kReach) {
        leaving_ = true;
        hx::destroy(entity(), kHold);
    }
}

hx::Task Forg::Hold() {
    if (hx::Entity* e = endGo.get()) {
        e->transform().setPosition(End());
        e->setActive(true);
    }
    co_await hx::seconds(kHold);
    toend = false;
}
