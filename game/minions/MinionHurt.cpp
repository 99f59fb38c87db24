#include "engine/platform/Log.h"
#include "game/minions/MinionSkill.h"

int MinionSkill::HurtNumber(int Number, bool IsAttack, bool IsMagic, bool IsTrue) {
    hx::Log::warning("MinionSkill::HurtNumber(%d, %d, %d, %d): not built yet", Number, IsAttack ? 1 : 0,
                     IsMagic ? 1 : 0, IsTrue ? 1 : 0);
    return Number > 0 ? Number : 0;
}

hx::Task MinionSkill::HurtAfter(int number, bool IsAttack, bool IsMagic) {
    hx::Log::warning("MinionSkill::HurtAfter(%d, %d, %d): not built yet", number, IsAttack ? 1 : 0,
                     IsMagic ? 1 : 0);
    co_return;
}
