#include "engine/platform/Log.h"
#include "game/minions/MinionSkill.h"

// The per-card attack hooks come with the skill frames; until then an attack hit keeps its base.
int MinionSkill::AttackDamage(int number) {
    hx::Log::warning("MinionSkill::AttackDamage(%d): the per-card hooks are not built yet", number);
    return number;
}

void MinionSkill::AfterAttack(bool IsAttackMinion) {
    hx::Log::warning("MinionSkill::AfterAttack(%d): the per-card hooks are not built yet",
                     IsAttackMinion ? 1 : 0);
}
