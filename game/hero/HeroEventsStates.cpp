// The hero's states and their markers.

#include "engine/core/Lifecycle.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/PSRankC.h"
#include "game/minions/UnitStates.h"

#include <string>

namespace {

// The hero's position for state markers (minion and enemy slots are 0..3).
constexpr int kHeroPos = 4;
// The one state whose marker stays where it was made instead of following the hero.
constexpr int kUnparentedState = 42;

} // namespace

void HeroEvents::AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date) {
    const UnitStates::Added added =
        UnitStates::Add(states, UnitStates::Side::Hero, stateType, stateRank, CanReduce, std::move(date));
    if (added.isNew) {
        hx::Entity* marker = stateType == kUnparentedState ? hx::Entity::create("StateMarker")
                                                           : entity()->createChild("StateMarker");
        marker->transform().setPosition(transform().position());
        marker->addComponent<PSRankC>()->IntoStateDate(stateType, kHeroPos, false);
        statesEff.push_back(marker);
    } else if (hx::Entity* marker = GetStatesEff(stateType)) {
        marker->getComponent<PSRankC>()->IntoStateDate(stateType, kHeroPos, false);
    }
    if (HeroC) {
        HeroC->HeroRefresh();
    }
}

void HeroEvents::CloseStates(int statePos) {
    if (statePos < 0 || static_cast<std::size_t>(statePos) >= states.size()) {
        return;
    }
    const int type = states[static_cast<std::size_t>(statePos)].type;
    const int markerPos = GetStatesEffNumber(type);
    if (markerPos >= 0) {
        if (hx::Entity* marker = statesEff[static_cast<std::size_t>(markerPos)].get()) {
            hx::destroy(marker);
        }
        statesEff.erase(statesEff.begin() + markerPos);
    }
    states.erase(states.begin() + statePos);
}

void HeroEvents::StatesTrunAdd() {
    auto rebind = [this](int type) {
        if (hx::Entity* marker = GetStatesEff(type)) {
            marker->getComponent<PSRankC>()->IntoStateDate(type, kHeroPos, false);
        }
    };
    for (int type : UnitStates::Decay(states, rebind)) {
        CloseStates(UnitStates::Find(states, type));
    }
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
    for (std::size_t i = 0; i < statesEff.size(); ++i) {
        const hx::Entity* marker = statesEff[i].get();
        const PSRankC* rank = marker ? marker->getComponent<PSRankC>() : nullptr;
        if (rank && rank->StateType == statesNumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
