/*
 * Adds and clears a minion's states and marks and keeps their icons in step. UnitStates changes
 * the lists, and its result tells these methods whether an icon has to be made, rebound or
 * removed. The states and statesEff lists are matched by state type, not by position, and state 15
 * also carries the levitating pose.
 */
#include "engine/core/Lifecycle.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/StateMarkers.h"

void MinionC::AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date) {
    if (TheCard.Number == 0) {
        return; // an empty slot takes no state
    }
    const UnitStates::Added added =
        UnitStates::Add(states, UnitStates::Side::Minion, stateType, stateRank, CanReduce, std::move(date));
    if (added.isNew) {
        statesEff.push_back(StateMarkers::Make(*entity(), stateType, PosNumber, false));
        if (stateType == 15) {
            SetLevitating(true);
        }
    } else {
        // A state already held keeps its marker, which is only bound again, so one type does not
        // get two.
        StateMarkers::Rebind(statesEff, stateType, PosNumber, false);
    }
    RefreshStats();
}

hx::Entity* MinionC::GetStatesEff(int statesNumber) const {
    const int i = GetStatesEffNumber(statesNumber);
    return i < 0 ? nullptr : statesEff[static_cast<std::size_t>(i)].get();
}

int MinionC::GetStatesEffNumber(int statesNumber) const {
    return StateMarkers::IndexOf(statesEff, statesNumber);
}

void MinionC::AddMark(int MarkType, int IsMinons, int Pos) {
    if (!UnitStates::AddMark(MarkDates, {MarkType, IsMinons, Pos})) {
        return;
    }
    // One icon stands for all the marks, so later marks reuse it.
    if (!MarkGo) {
        MarkGo = StateMarkers::MakeMarkIcon(*entity());
        LayoutStateIcons();
    }
}

bool MinionC::HaveMark(int MarkType, int IsMinons, int Pos) const {
    return UnitStates::HaveMark(MarkDates, {MarkType, IsMinons, Pos});
}

void MinionC::CloseMark(int MarkType, int IsMinons, int Pos) {
    if (UnitStates::CloseMark(MarkDates, {MarkType, IsMinons, Pos}) && MarkGo) {
        hx::destroy(MarkGo.get());
        MarkGo.reset();
    }
}

void MinionC::PurgeStates() {
    // The levitation pose goes with state 15 however the state leaves.
    if (UnitStates::Find(states, 15) >= 0) {
        SetLevitating(false);
    }
    StateMarkers::DestroyAll(statesEff);
    states.clear();
}
