/*
 * Plays the raise as one task whose delays add up: the shield comes at 0.3, the number at 0.35 and
 * the removal at 1.35 seconds.
 */
#include "game/hero/effects/DefenceC.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"

#include <string>

void DefenceC::start() {
    startTask(Raise());
}

hx::Task DefenceC::Raise() {
    co_await hx::seconds(kRise);
    for (hx::ParticleSystem* ps : {ShieldSPS.get(), ShieldPS.get()}) {
        if (ps) {
            ps->entity()->setActive(true);
        }
    }
    // Set even when both emitters are missing, so the flag does not depend on the pictures.
    ToShield = true;
    co_await hx::seconds(kNumber);
    if (hx::TextRenderer* text = Text.get()) {
        text->text = std::to_string(Number);
        text->entity()->setActive(true);
    }
    co_await hx::seconds(kLinger);
    hx::destroy(entity());
}
