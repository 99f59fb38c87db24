#include "engine/platform/Log.h"
#include "game/minions/MinionSkill.h"

int MinionSkill::MinionAttack() {
    hx::Log::warning("MinionSkill::MinionAttack: not built yet");
    return -1;
}

void MinionSkill::MinionFreeAttack(bool ToEnemy, int pos, bool HaveTarget) {
    hx::Log::warning("MinionSkill::MinionFreeAttack(%d, %d, %d): not built yet", ToEnemy ? 1 : 0, pos,
                     HaveTarget ? 1 : 0);
}

void MinionSkill::AttackAnimation() {
    hx::Log::warning("MinionSkill::AttackAnimation: not built yet");
}

void MinionSkill::AttackMinionAnimation() {
    hx::Log::warning("MinionSkill::AttackMinionAnimation: not built yet");
}

void MinionSkill::SkillAnimation() {
    hx::Log::warning("MinionSkill::SkillAnimation: not built yet");
}

void MinionSkill::AttackSorting(bool) {}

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
    return function == "AttackAnimation" || function == "AttackMinionAnimation" ||
           function == "SkillAnimation";
}
