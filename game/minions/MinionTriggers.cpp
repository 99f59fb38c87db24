#include "engine/platform/Log.h"
#include "game/minions/MinionSkill.h"

hx::Task MinionSkill::MinionAppear() {
    hx::Log::warning("MinionSkill::MinionAppear: not built yet");
    co_return;
}

hx::Task MinionSkill::IntoBattleField() {
    hx::Log::warning("MinionSkill::IntoBattleField: not built yet");
    co_return;
}

hx::Task MinionSkill::LeveBattleField(bool, int, int) {
    hx::Log::warning("MinionSkill::LeveBattleField: not built yet");
    co_return;
}

hx::Task MinionSkill::MinionTurnStart() {
    hx::Log::warning("MinionSkill::MinionTurnStart: not built yet");
    co_return;
}

hx::Task MinionSkill::MinionQuad(int) {
    hx::Log::warning("MinionSkill::MinionQuad: not built yet");
    co_return;
}

hx::Task MinionSkill::MinionSkillAfterHeroAttack() {
    hx::Log::warning("MinionSkill::MinionSkillAfterHeroAttack: not built yet");
    co_return;
}
