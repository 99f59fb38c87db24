#include "game/hero/StealMoneyC.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "game/data/Globle.h"

#include <algorithm>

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
    if (audioClip) {
        if (Globle* g = Globle::Ins()) {
            if (auto* source = g->getComponent<hx::AudioSource>()) {
                source->playOneShot(audioClip);
            }
        }
    }
    co_await hx::seconds(ToEndTime);
    Toend = true;
    co_await hx::seconds(0.3f);
    hx::destroy(entity());
}

void StealMoneyC::update() {
    if (!Toend || !PS) {
        return;
    }
    const float t = std::clamp(speed, 0.0f, 1.0f);
    for (hx::Particle& p : PS->particles()) {
        p.position = p.position + (EndPos - p.position) * t;
    }
}
