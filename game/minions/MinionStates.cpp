#include "engine/platform/Log.h"
#include "game/minions/MinionC.h"

void MinionC::AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date) {
    hx::Log::warning("MinionC::AddStates(%d, %d, %d, %zu values): not built yet", stateType, stateRank,
                     CanReduce ? 1 : 0, date.size());
}

hx::Entity* MinionC::GetStatesEff(int statesNumber) const {
    const int i = GetStatesEffNumber(statesNumber);
    return i < 0 ? nullptr : statesEff[static_cast<std::size_t>(i)].get();
}

int MinionC::GetStatesEffNumber(int) const {
    hx::Log::warning("MinionC::GetStatesEffNumber: state markers are not built yet");
    return -1;
}

void MinionC::AddMark(int MarkType, int IsMinons, int Pos) {
    hx::Log::warning("MinionC::AddMark(%d, %d, %d): not built yet", MarkType, IsMinons, Pos);
}

bool MinionC::HaveMark(int MarkType, int IsMinons, int Pos) const {
    return UnitStates::HaveMark(MarkDates, {MarkType, IsMinons, Pos});
}

void MinionC::CloseMark(int MarkType, int IsMinons, int Pos) {
    hx::Log::warning("MinionC::CloseMark(%d, %d, %d): not built yet", MarkType, IsMinons, Pos);
}

void MinionC::PurgeStates() {}
