#include "game/minions/MinionC.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSkill.h"

// The combo skill: the sequence restarts before the skill acts, then the card's combo script (by its own
// number) runs; a card without one does nothing more.
hx::Task MinionSkill::ComboSkill() {
    if (!MinionC) {
        co_return;
    }
    MinionC->NowCombo = MinionC->MaxCombo;
    MinionC->RefreshStats();
    if (const MinionCardScripts* s = MinionScripts::Find(MinionC->TheCard.Number); s && s->Combo) {
        co_await s->Combo(*this);
    }
}
