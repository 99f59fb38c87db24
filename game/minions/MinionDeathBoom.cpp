#include "engine/platform/Log.h"
#include "game/minions/MinionSkill.h"

// The shatter of a dying minion's picture comes with the skill frames.
hx::Task MinionSkill::DeathBoom() {
    hx::Log::warning("MinionSkill::DeathBoom: the death shatter is not built yet");
    co_return;
}
