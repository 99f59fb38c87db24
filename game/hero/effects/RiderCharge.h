#pragma once

// The charge of a rider: four clips a charging unit plays on its own animator, by its side and row
// (minion front, minion back, enemy front, enemy back). The effect object itself does nothing; PlayOn
// gives the caster's animator the clip's state when its controller lacks it and starts it there.

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <string_view>

namespace hx {
class Animator;
}

class RiderCharge : public hx::Component {
    HX_COMPONENT(RiderCharge)

public:
    hx::AnimationClip MFCharge;
    hx::AnimationClip MBCharge;
    hx::AnimationClip EFCharge;
    hx::AnimationClip EBCharge;
    HX_FIELDS(MFCharge, MBCharge, EFCharge, EBCharge)

    // The state a unit in `slot` plays: "MFCharge" for minion slots 0 and 1, "MBCharge" for 2 and 3,
    // "EFCharge" / "EBCharge" for enemies.
    static std::string_view StateOf(bool isEnemy, int slot);
    const hx::AnimationClip& ClipOf(bool isEnemy, int slot) const;

    // Plays the charge on the caster's animator; after the clip the animator goes back to its default
    // state. False when the clip is empty.
    bool PlayOn(hx::Animator& caster, bool isEnemy, int slot) const;
};
