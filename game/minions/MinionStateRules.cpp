#include "engine/platform/Log.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

int MinionSkill::GetStatesNumber(int stateType) const {
    return MinionC ? UnitStates::Find(MinionC->states, stateType) : -1;
}

void MinionSkill::CloseStates(int statePos) {
    hx::Log::warning("MinionSkill::CloseStates(%d): not built yet", statePos);
}

void MinionSkill::StatesLogic() {
    hx::Log::warning("MinionSkill::StatesLogic: not built yet");
}

void MinionSkill::StatesTrunAdd() {
    hx::Log::warning("MinionSkill::StatesTrunAdd: not built yet");
}

hx::Entity* MinionSkill::GetStatesEff(int statesNumber) const {
    return MinionC ? MinionC->GetStatesEff(statesNumber) : nullptr;
}

int MinionSkill::GetStatesEffNumber(int statesNumber) const {
    return MinionC ? MinionC->GetStatesEffNumber(statesNumber) : -1;
}

bool MinionSkill::IsTargetDead(int pos) const {
    hx::Log::warning("MinionSkill::IsTargetDead(%d): not built yet", pos);
    return true;
}

void MinionSkill::ClearMark(int pos) {
    hx::Log::warning("MinionSkill::ClearMark(%d): not built yet", pos);
}

hx::Task MinionSkill::CountDownSkill() {
    hx::Log::warning("MinionSkill::CountDownSkill: not built yet");
    co_return;
}
