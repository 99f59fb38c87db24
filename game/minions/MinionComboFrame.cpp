#include "game/minions/MinionC.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSkill.h"

// The combo skill: the sequence restarts before the skill acts, then the card's combo script (by its own
// number) runs; a card without one does nothing more. A combo is no use of the active skill: only a script
// that says so spends (MinionRun::Spend).
hx::Task MinionSkill::ComboSkill() {
    if (!MinionC) {
        co_return;
    }
    MinionC->NowCombo = MinionC->MaxCombo;
    MinionC->RefreshStats();
    if (MinionCombo script = MinionScripts::Combo(MinionC->TheCard.Number)) {
        MinionRun run{*this, {}};
        co_await script(run);
    }
}
