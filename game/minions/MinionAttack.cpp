/*
 * Runs a minion's attack from picking the target to landing the blow. MinionAttack and
 * MinionFreeAttack only store the target slot, start a clip and raise the drawing order; no damage
 * is dealt there. The clip's animation event later arrives in onAnimationEvent, which calls the
 * matching method to apply the damage to the stored slot, play the sound, restore the order and
 * run AfterAttack. EnemyNumber and MinionNumber carry the target between the two halves, so they
 * must stay unchanged while the clip plays.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/battle/GameFightC.h"
#include "game/battle/SortingC.h"
#include "game/enemies/EnemyC.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>

namespace {

using FightQuery::LaneTarget;

// Null for an index outside the list, so a slot without a clip plays nothing instead of reading
// past the end.
const std::string* ClipAt(const std::vector<std::string>& clips, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < clips.size() ? &clips[static_cast<std::size_t>(i)]
                                                                : nullptr;
}

} // namespace

void MinionSkill::AttackSorting(bool attacking) {
    if (attacking) {
        SortingC::SetOrders(*entity(), 20, 21);
    } else {
        SortingC::SetOrders(*entity(), 10, 11);
    }
}

// Judged by the animator's current state name, so every attack clip must be listed in one of these
// four places to count as an attack.
bool MinionSkill::IsAttacking() const {
    const auto* animator = entity()->getComponent<hx::Animator>();
    if (!animator) {
        return false;
    }
    const std::string_view state = animator->currentStateName();
    return state == AttackFrontAn || state == AttackBackAn ||
           std::find(MFA.begin(), MFA.end(), state) != MFA.end() ||
           std::find(MFAM.begin(), MFAM.end(), state) != MFAM.end();
}

void MinionSkill::PlayClip(const std::string& state) {
    if (auto* animator = entity()->getComponent<hx::Animator>(); animator && !state.empty()) {
        animator->play(state);
    }
}

int MinionSkill::MinionAttack() {
    // States 37 and 33 both stop the lane attack; MinionFreeAttack is stopped by 37 alone.
    if (!MinionC || GetStatesNumber(37) >= 0 || GetStatesNumber(33) >= 0) {
        return -1;
    }
    bool back = false;
    const int target = LaneTarget(MinionC->PosNumber, back);
    if (target < 0) {
        return -1;
    }
    EnemyNumber = target;
    PlayClip(back ? AttackBackAn : AttackFrontAn);
    AttackSorting(true);
    return target;
}

void MinionSkill::MinionFreeAttack(bool ToEnemy, int pos, bool HaveTarget) {
    if (!MinionC || GetStatesNumber(37) >= 0) {
        return;
    }
    if (ToEnemy) {
        bool back = false;
        // A given target is used as it is, without the LaneAimable test; only the range check
        // below applies to it.
        const int target = HaveTarget ? pos : LaneTarget(MinionC->PosNumber, back);
        if (target < 0 || target > 3) {
            return;
        }
        EnemyNumber = target;
        if (const std::string* clip = ClipAt(MFA, target)) {
            PlayClip(*clip);
        }
    } else {
        if (pos < 0 || pos > 3) {
            return;
        }
        MinionNumber = pos;
        // Marks that no enemy is aimed at while the blow goes to the minion in slot `pos`.
        EnemyNumber = -1;
        if (const std::string* clip = ClipAt(MFAM, pos)) {
            PlayClip(*clip);
        }
    }
    AttackSorting(true);
}

void MinionSkill::PlayAttackSound() {
    if (!AttackAu) {
        return;
    }
    if (auto* source = entity()->getComponent<hx::AudioSource>()) {
        source->playOneShot(AttackAu);
    }
}

void MinionSkill::AttackAnimation() {
    if (!MinionC) {
        return;
    }
    if (GameFightC* fight = FightQuery::Fight()) {
        // NowAttack is read when the blow lands, so a change of attack during the clip still
        // counts.
        fight->DamageEffects(EnemyNumber, AttackDamage(MinionC->NowAttack), true, false);
    }
    PlayAttackSound();
    AttackSorting(false);
    AfterAttack(false);
}

void MinionSkill::AttackMinionAnimation() {
    if (!MinionC) {
        return;
    }
    if (GameFightC* fight = FightQuery::Fight()) {
        fight->HurtEffects(MinionNumber, AttackDamage(MinionC->NowAttack), true, false);
    }
    PlayAttackSound();
    AttackSorting(false);
    // True tells AfterAttack that the blow went to a minion, false that it went to an enemy.
    AfterAttack(true);
}

void MinionSkill::onAnimationEvent(std::string_view function, std::optional<int>) {
    if (function == "AttackAnimation") {
        AttackAnimation();
    } else if (function == "AttackMinionAnimation") {
        AttackMinionAnimation();
    } else if (function == "SkillAnimation") {
        SkillAnimation();
    }
}

bool MinionSkill::handlesAnimationEvent(std::string_view function) const {
    // Must name the same events as onAnimationEvent; a new event has to be added to both.
    return function == "AttackAnimation" || function == "AttackMinionAnimation" ||
           function == "SkillAnimation";
}
