/*
 * Finds the script that belongs to a card or pass number, and gives a running script access to its
 * caster and the step that pays for the skill. The tables are filled together on the first lookup.
 * A number without a script gives null, so callers test the result before they call it.
 */
#include "game/minions/MinionScripts.h"

#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

MinionC& MinionRun::me() const {
    return *skill.MinionC;
}

Script::Unit MinionRun::Self() const {
    return Script::Of(me());
}

int MinionRun::Card() const {
    return me().TheCard.Number;
}

void MinionRun::Spend(int cap) {
    skill.SkillOver();
    spent = true;
    // The cap is applied after the payment, and a negative cap counts as none.
    if (cap > 0) {
        skill.SkillClose(cap);
    }
}

namespace MinionScripts {

// Built once on first use and never changed: code, not game state.
const Tables& All() {
    static const Tables t = [] {
        Tables built;
        FillMinionTriggerScripts(built);
        FillMinionHookScripts(built);
        FillStarterMinionScripts(built);
        return built;
    }();
    return t;
}

MinionActive Active(int card) {
    const MinionActive* s = All().Active.Find(card);
    return s ? *s : nullptr;
}

MinionCombo Combo(int card) {
    const MinionCombo* s = All().Combo.Find(card);
    return s ? *s : nullptr;
}

const MinionHooks* Hooks(int card) {
    return All().Hooks.Find(card);
}

const MinionTriggers* Triggers(int passNumber) {
    return All().Triggers.Find(passNumber);
}

} // namespace MinionScripts
