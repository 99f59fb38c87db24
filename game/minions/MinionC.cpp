#include "game/minions/MinionC.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "game/battle/SortingC.h"
#include "game/minions/MinionSkill.h"

void MinionC::awake() {
    if (!MinionSkill) {
        MinionSkill = entity()->getComponent<::MinionSkill>();
    }
}

void MinionC::start() {
    SortingCs.clear();
    if (auto* animator = entity()->getComponent<hx::Animator>()) {
        SortingCs = animator->behaviours<SortingC>();
        for (SortingC* s : SortingCs) {
            s->MinionC = this;
        }
    }
}

void MinionC::InsMinion(::CardDateBase::Card ThisCard) {
    hx::Log::warning("MinionC::InsMinion(%d): placement is not built yet", ThisCard.Number);
    TheCard = std::move(ThisCard);
}

void MinionC::RefreshStats() {
    hx::Log::warning("MinionC::RefreshStats: the stat formula is not built yet");
}

void MinionC::ChangeStats(int Stats, int Number) {
    hx::Log::warning("MinionC::ChangeStats(%d, %d): stat changes are not built yet", Stats, Number);
}

void MinionC::RemoveMinion(bool IsDead, bool IsPataDead) {
    hx::Log::warning("MinionC::RemoveMinion(%d, %d): removal is not built yet", IsDead ? 1 : 0,
                     IsPataDead ? 1 : 0);
}

bool MinionC::IsNowTurnMinion() const {
    hx::Log::warning("MinionC::IsNowTurnMinion: not built yet");
    return false;
}

hx::Task MinionC::FoldDeckAdd(::CardDateBase::Card card, bool IsDead) {
    hx::Log::warning("MinionC::FoldDeckAdd(%d, %d): not built yet", card.Number, IsDead ? 1 : 0);
    co_return;
}

hx::Task MinionC::AfterDeath() {
    hx::Log::warning("MinionC::AfterDeath: not built yet");
    co_return;
}

void MinionC::SetLevitating(bool on) {
    if (auto* animator = entity()->getComponent<hx::Animator>()) {
        animator->setBool("IsLevitating", on);
    }
}
