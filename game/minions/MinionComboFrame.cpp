#include "engine/platform/Log.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

// The combo-skill frame and the per-card combo scripts come with the skill frames.
hx::Task MinionSkill::ComboSkill() {
    hx::Log::warning("MinionSkill::ComboSkill(card %d): the combo skill frame is not built yet",
                     MinionC ? MinionC->TheCard.Number : 0);
    co_return;
}
