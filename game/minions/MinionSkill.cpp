#include "game/minions/MinionSkill.h"

#include "engine/platform/Log.h"
#include "game/data/Globle.h"
#include "game/minions/MinionC.h"

void MinionSkill::awake() {
    if (!MinionC) {
        MinionC = entity()->getComponent<::MinionC>();
    }
}

int MinionSkill::GetPassNumber() const {
    if (!MinionC) {
        return 0;
    }
    const auto& card = MinionC->TheCard;
    return card.IsPassive ? card.Number : card.Fix;
}

int MinionSkill::GetCardLevel() const {
    const Globle* g = Globle::Ins();
    if (!MinionC || !g) {
        return 0;
    }
    const auto& card = MinionC->TheCard;
    return g->GetLevel(card.Number, card.Rare, card.Fix);
}

void MinionSkill::Aura() {
    hx::Log::warning("MinionSkill::Aura: not built yet");
}

void MinionSkill::Buff() {
    hx::Log::warning("MinionSkill::Buff: not built yet");
}

void MinionSkill::BeHealth(int number) {
    hx::Log::warning("MinionSkill::BeHealth(%d): not built yet", number);
}

void MinionSkill::BeShield(int number) {
    hx::Log::warning("MinionSkill::BeShield(%d): not built yet", number);
}

void MinionSkill::ManaAdd(ColourType colour, int number) {
    hx::Log::warning("MinionSkill::ManaAdd(%d, %d): not built yet", static_cast<int>(colour), number);
}

void MinionSkill::EatOne(bool IsMinion, int Pos) {
    hx::Log::warning("MinionSkill::EatOne(%d, %d): not built yet", IsMinion ? 1 : 0, Pos);
}

void MinionSkill::CallMinions(int CallNumber, int Pos) {
    hx::Log::warning("MinionSkill::CallMinions(%d, %d): not built yet", CallNumber, Pos);
}

void MinionSkill::Death() {
    hx::Log::warning("MinionSkill::Death: not built yet");
}

void MinionSkill::FrogOut() {
    hx::Log::warning("MinionSkill::FrogOut: not built yet");
}

void MinionSkill::AfterEnemyHurt(int hurtnumber) {
    hx::Log::warning("MinionSkill::AfterEnemyHurt(%d): not built yet", hurtnumber);
}

void MinionSkill::AfterEnemyDeath() {}

MinionSkill::ColourType MinionSkill::NextComboColour() const {
    if (!MinionC || MinionC->MaxCombo < 1) {
        return ColourType::Empty;
    }
    const auto& card = MinionC->TheCard;
    switch (MinionC->MaxCombo - MinionC->NowCombo) {
    case 0:
        return card.Combo01;
    case 1:
        return card.Combo02;
    case 2:
        return card.Combo03;
    default:
        return ColourType::Empty;
    }
}

bool MinionSkill::IsChargeBlocked() const {
    for (int type : {18, 25, 27, 43}) {
        if (GetStatesNumber(type) >= 0) {
            return true;
        }
    }
    return false;
}
