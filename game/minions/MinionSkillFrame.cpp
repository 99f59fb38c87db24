#include "engine/platform/Log.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

// Click, keys, aiming and the active-skill frame come with the skill frames; until then a ready skill
// simply stays ready.
void MinionSkill::update() {}

void MinionSkill::onPointerOver() {}

void MinionSkill::ClickSkillMode() {
    hx::Log::warning("MinionSkill::ClickSkillMode: the active skill frame is not built yet");
}

void MinionSkill::SkillModeOff() {
    SkillMode = false;
}

hx::Task MinionSkill::SkillModeOn() {
    hx::Log::warning("MinionSkill::SkillModeOn: the aiming mode is not built yet");
    co_return;
}

hx::Task MinionSkill::SkillFire(hx::Handle<hx::Entity>) {
    hx::Log::warning("MinionSkill::SkillFire(card %d): the active skill frame is not built yet",
                     MinionC ? MinionC->TheCard.Number : 0);
    co_return;
}

void MinionSkill::SkillOver() {
    hx::Log::warning("MinionSkill::SkillOver: the active skill frame is not built yet");
}

void MinionSkill::SkillClose(int Times) {
    hx::Log::warning("MinionSkill::SkillClose(%d): the active skill frame is not built yet", Times);
}
