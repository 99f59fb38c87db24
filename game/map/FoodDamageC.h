#pragma once

// The starvation effect: shown when a step finds the food gone, it plays its clip and its sound once;
// the clip's events hurt the deck (AniEvent) and hide the effect at the end (Finished). The tower keeps
// one too, for the deck's losses there.

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace hx {
class Animator;
}

class FoodDamageC : public hx::Component, public hx::AnimationEventReceiver {
    HX_COMPONENT(FoodDamageC)

public:
    hx::Handle<hx::Animator> Animator;
    std::string FoodDamageAni; // the clip, played as the animator state of that name
    std::string eff;           // the sound ("archive:object"), played on Globle's sound source
    HX_FIELDS(Animator, FoodDamageAni, eff)

    void awake() override;

    void FoodDamage();
    // The clip's hit: the deck loses health from hunger (not in a tower run).
    void AniEvent();
    // The clip's end: the effect hides.
    void Finished();

    void onAnimationEvent(std::string_view function, std::optional<int> arg) override;
    bool handlesAnimationEvent(std::string_view function) const override {
        return function == "AniEvent" || function == "Finished";
    }
};
