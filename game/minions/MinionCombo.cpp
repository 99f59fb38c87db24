/*
 * Counts one colour into the minion's combo, redraws the slot and, once the sequence completes,
 * runs the combo skill and waits for it.
 */
#include "game/data/Globle.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionCombos.h"
#include "game/minions/MinionSkill.h"

hx::Task MinionSkill::ComboAdd(ColourType colour) {
    if (!MinionC) {
        co_return;
    }
    ::MinionC& m = *MinionC;
    // Passive 282 strikes on an Attack colour whether or not the combo expects it.
    if (colour == ColourType::Attack && GetPassNumber() == 282) {
        MinionAttack();
    }
    const MinionCombos::Step step =
        MinionCombos::Advance(m.MaxCombo, m.NowCombo, NextComboColour(), colour, IsChargeBlocked());
    m.NowCombo = step.NowCombo;
    if (step.progressLost) {
        if (Globle* g = FightQuery::Run()) {
            g->OpenBigTips(0);
        }
    }
    m.RefreshStats();
    if (step.fires) {
        const hx::TaskHandle combo = StartSkill(ComboSkill());
        co_await combo;
    }
}
