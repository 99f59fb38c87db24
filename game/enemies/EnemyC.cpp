#include "game/enemies/EnemyC.h"

#include "engine/anim/Animator.h"
#include "game/battle/SortingC.h"

void EnemyC::awake() {
    // A copy of a slot binds its own animator's behaviours and runs no sequence of the original.
    SortingCs.clear();
    nowCor = hx::TaskHandle();
}

void EnemyC::start() {
    // Entering an animation state sets this slot's drawing orders.
    SortingCs.clear();
    if (auto* animator = getComponent<hx::Animator>()) {
        for (SortingC* s : animator->behaviours<SortingC>()) {
            s->EnemyC = this;
            SortingCs.push_back(s);
        }
    }
}

void EnemyC::onAnimationEvent(std::string_view function, std::optional<int>) {
    if (function == "AttackAnimation") {
        AttackAnimation();
    } else if (function == "AttackEnemyAnimation") {
        AttackEnemyAnimation();
    } else if (function == "SkillAnimation") {
        SkillAnimation();
    }
}

bool EnemyC::handlesAnimationEvent(std::string_view function) const {
    return function == "AttackAnimation" || function == "AttackEnemyAnimation" ||
           function == "SkillAnimation";
}
