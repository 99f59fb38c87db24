/*
 * Loads the named controller, puts it on the object's Animator, adding one if there is none, and
 * then plays the state; an empty or unloadable controller leaves the object untouched.
 */
#include "game/battle/AnimatorSetup.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"

void AnimatorSetup::start() {
    if (controller.empty()) {
        return;
    }
    auto loaded = hx::AnimatorController::load(controller);
    if (!loaded) {
        return; // logged by the loader
    }
    auto* animator = getComponent<hx::Animator>();
    if (!animator) {
        animator = entity()->addComponent<hx::Animator>();
    }
    animator->setController(loaded);
    if (!state.empty()) {
        animator->play(state);
    }
}
