/*
 * Runs two parts side by side: Run() keeps the time and raises Toend, and update() moves the
 * particles only while that flag is set.
 */
#include "game/hero/StealMoneyC.h"

#include "engine/core/Lifecycle.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/Effects.h"

#include <algorithm>

void StealMoneyC::IntoDate(int pos, bool Isenemy) {
    if (pos < 0 || pos > 3) {
        return;
    }
    EndPos = BoardSlotPositions::Of(Isenemy, pos);
    End = Effects::UnitObject(Isenemy, pos);
}

void StealMoneyC::IntoPsDate(hx::Vec3 endPos, hx::Entity* end) {
    EndPos = endPos;
    End = end;
}

void StealMoneyC::start() {
    startTask(Run());
}

hx::Task StealMoneyC::Run() {
    if (PS && End) {
        PS->setTrigger(End, kEndRadius, [](const hx::Particle&) {});
    }
    co_await hx::seconds(AuTime);
    Effects::PlayGlobal(audioClip);
    co_await hx::seconds(ToEndTime);
    Toend = true;
    co_await hx::seconds(kHome);
    hx::destroy(entity());
}

void StealMoneyC::update() {
    if (!Toend || !PS) {
        return;
    }
    // Clamped so a particle cannot overshoot: at speed 0.1, one that is 10 units away moves 1,
    // then 0.9, slowing as it nears EndPos.
    const float t = std::clamp(speed, 0.0f, 1.0f);
    for (hx::Particle& p : PS->particles()) {
        p.position = p.position + (EndPos - p.position) * t;
    }
}
