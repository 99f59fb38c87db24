// The hero's states and their markers.

#include "engine/core/Lifecycle.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/StateMarkers.h"
#include "game/minions/UnitStates.h"

#include <string>

namespace {

// The hero's position for state markers (minion and enemy slots are 0..3).
constexpr int kHeroPos = 4;

} // namespace

// UnitStates::Add decides whether the type is new to the states list. A new type gets a marker and
// a fresh layout, while a known one only has its existing marker rebound, so a type never gains a
// second marker here.
void HeroEvents::AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date) {
    const UnitStates::Added added =
        UnitStates::Add(states, UnitStates::Side::Hero, stateType, stateRank, CanReduce, std::move(date));
    if (added.isNew) {
        statesEff.push_back(StateMarkers::Make(*entity(), stateType, kHeroPos, false));
        LayoutMarkers();
    } else {
        StateMarkers::Rebind(statesEff, stateType, kHeroPos, false);
    }
    if (HeroC) {
        HeroC->HeroRefresh();
    }
}

// Takes a position in states, not a state type. A position out of range, -1 included, is ignored.
void HeroEvents::CloseStates(int statePos) {
    if (statePos < 0 || static_cast<std::size_t>(statePos) >= states.size()) {
        return;
    }
    // The type is read before anything is erased, because the marker is found by type: statePos
    // indexes states, and GetStatesEffNumber gives the separate index into statesEff.
    const int type = states[static_cast<std::size_t>(statePos)].type;
    const int markerPos = GetStatesEffNumber(type);
    if (markerPos >= 0) {
        if (hx::Entity* marker = statesEff[static_cast<std::size_t>(markerPos)].get()) {
            hx::destroy(marker);
        }
        statesEff.erase(statesEff.begin() + markerPos);
    }
    states.erase(states.begin() + statePos);
    LayoutMarkers();
}

void HeroEvents::StatesTrunAdd() {
    auto rebind = [this](int type) { StateMarkers::Rebind(statesEff, type, kHeroPos, false); };
    // Decay hands back types rather than positions. Each close shifts the entries behind it, so
    // the position is looked up again for every type.
    for (int type : UnitStates::Decay(states, rebind)) {
        CloseStates(UnitStates::Find(states, type));
    }
    // CloseStates does not refresh the hero, so one refresh here covers all the decayed and closed
    // states.
    if (HeroC) {
        HeroC->HeroRefresh();
    }
}

void HeroEvents::StatesLogic() {}

int HeroEvents::GetStatesNumber(int stateType) const {
    return UnitStates::Find(states, stateType);
}

hx::Entity* HeroEvents::GetStatesEff(int statesNumber) const {
    const int i = GetStatesEffNumber(statesNumber);
    return i < 0 ? nullptr : statesEff[static_cast<std::size_t>(i)].get();
}

int HeroEvents::GetStatesEffNumber(int statesNumber) const {
    return StateMarkers::IndexOf(statesEff, statesNumber);
}

void HeroEvents::LayoutMarkers() {
    // Under the stats, right of the first skill button, three to a row.
    StateMarkers::Layout(statesEff, {0.65f, -1.2f, 0}, {0.44f, -0.44f}, 3);
}
