#include "engine/platform/Log.h"
#include "game/minions/MinionSkill.h"

hx::Task MinionSkill::ComboAdd(ColourType colour) {
    hx::Log::warning("MinionSkill::ComboAdd(%d): not built yet", static_cast<int>(colour));
    co_return;
}
