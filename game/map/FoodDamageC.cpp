/*
 * Plays the hunger clip and sound, then lets the clip's events drive the rest through
 * onAnimationEvent. FoodDamage does not reactivate the object that Finished switches off, so it
 * must be made active again before the next showing.
 */
#include "game/map/FoodDamageC.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "game/data/Globle.h"

void FoodDamageC::awake() {
    if (!Animator) {
        Animator = getComponent<hx::Animator>();
    }
}

void FoodDamageC::FoodDamage() {
    if (Animator) {
        Animator->play(FoodDamageAni);
    }
    Globle* g = Globle::Ins();
    if (g && !eff.empty()) {
        if (auto* source = g->getComponent<hx::AudioSource>()) {
            source->playOneShot(hx::AudioClip::load(eff));
        }
    }
}

void FoodDamageC::AniEvent() {
    Globle* g = Globle::Ins();
    // Act number 0 spares the deck, though the clip and sound still play.
    if (g && g->ActNumber != 0) {
        g->AllDeckAutoHealth(true);
    }
}

void FoodDamageC::Finished() {
    entity()->setActive(false);
}

void FoodDamageC::onAnimationEvent(std::string_view function, std::optional<int>) {
    if (function == "AniEvent") {
        AniEvent();
    } else if (function == "Finished") {
        Finished();
    }
}
