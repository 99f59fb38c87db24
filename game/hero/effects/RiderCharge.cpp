/*
 * Maps side and row to a state name and a clip, then makes sure the caster's controller holds that
 * state before playing it. StateOf and ClipOf must keep the same split of slots, since PlayOn
 * pairs their results.
 */
#include "game/hero/effects/RiderCharge.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>

std::string_view RiderCharge::StateOf(bool isEnemy, int slot) {
    const bool front = slot == 0 || slot == 1;
    if (isEnemy) {
        return front ? "EFCharge" : "EBCharge";
    }
    return front ? "MFCharge" : "MBCharge";
}

const hx::AnimationClip& RiderCharge::ClipOf(bool isEnemy, int slot) const {
    const bool front = slot == 0 || slot == 1;
    if (isEnemy) {
        return front ? EFCharge : EBCharge;
    }
    return front ? MFCharge : MBCharge;
}

bool RiderCharge::PlayOn(hx::Animator& caster, bool isEnemy, int slot) const {
    const hx::AnimationClip& clip = ClipOf(isEnemy, slot);
    if (clip.length <= 0 && clip.tracks.empty()) {
        return false;
    }
    const std::string state(StateOf(isEnemy, slot));
    const std::shared_ptr<const hx::AnimatorController>& own = caster.controller();
    // Once the copy is installed the state is found, so a second charge from the same row goes
    // straight to play; a charge from the other row adds its state to a further copy.
    if (!own || !own->findState(state)) {
        // The unit's controller is shared by every unit of its kind; the charge goes into a copy of it.
        auto copy = std::make_shared<hx::AnimatorController>(own ? *own : hx::AnimatorController{});
        hx::AnimationClip named = clip;
        named.name = "Rider" + state;
        if (!copy->findClip(named.name)) {
            copy->addClip(named);
        }
        copy->addState(state, named.name);
        // A negative index means there is no default state to return to, so no transition back is
        // added.
        const int back = copy->defaultStateIndex();
        if (back >= 0) {
            copy->addTransition(state, copy->states[static_cast<std::size_t>(back)].name, {}, true);
        }
        caster.setController(copy);
    }
    caster.play(state);
    return true;
}
