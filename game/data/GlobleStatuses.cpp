// Globle: the run statuses (effects lasting days in a campaign, steps in a tower run).

#include "engine/platform/Log.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/map/BMapC.h"

#include <algorithm>

// Gives the position of the first status of this type, or -1. AddStates looks here before it
// appends, so it never adds a second entry of a type. A position goes stale once a status before
// it is erased, so look it up again rather than keep it.
int Globle::GetStatesNumber(int stateType) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].type == stateType) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A type that is already present is replaced in place. The higher Rank wins and the two are not
// summed: 12 left, renewed with 30, gives 30, and renewed with 5 stays 12. CanReduce and Date come
// from the new call alone.
void Globle::AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date) {
    const int pos = GetStatesNumber(stateType);
    if (pos >= 0) {
        StatesDate::State renewed;
        renewed.Rank = std::max(states[static_cast<std::size_t>(pos)].Rank, stateRank);
        renewed.type = stateType;
        renewed.CanReduce = CanReduce;
        renewed.Date = std::move(date);
        states[static_cast<std::size_t>(pos)] = std::move(renewed);
    } else {
        StatesDate::State added;
        added.Rank = stateRank;
        added.type = stateType;
        added.CanReduce = CanReduce;
        added.Date = std::move(date);
        states.push_back(std::move(added));
    }
    HeroStateRefresh();
    MinionsStateRefresh();
}

// Takes a position, not a type, and does not always remove: status 1 is renewed while Money covers
// Date[1], and status 11 adds to MagicPlus and starts again. Only the size of states tells a
// caller which happened.
void Globle::CloseStates(int statepos) {
    if (statepos < 0) {
        return;
    }
    if (static_cast<std::size_t>(statepos) >= states.size()) {
        hx::Log::error("Globle::CloseStates(%d): only %zu statuses", statepos, states.size());
        return;
    }
    // A copy, because AddStates below overwrites this very entry.
    const StatesDate::State s = states[static_cast<std::size_t>(statepos)];
    if (s.type == 1) {
        if (s.Date.size() < 2) {
            hx::Log::error("Globle::CloseStates: status 1 without its monthly price");
            return;
        }
        if (Money >= s.Date[1]) {
            // The hired guard is paid for another month.
            ChangeMoney(-s.Date[1], true);
            AddStates(1, 30, true, s.Date);
            return;
        }
    } else if (s.type == 11) {
        NowHero.MagicPlus += 1;
        AddStates(11, 15, true, {});
        return;
    }
    states.erase(states.begin() + statepos);
    HeroStateRefresh();
    MinionsStateRefresh();
}

void Globle::StatesTrunAdd(int number) {
    // Every status present now is visited once: a removal pulls the next one into the same position, a
    // renewal (statuses 1 and 11) keeps its position and is not visited again.
    std::size_t i = 0;
    std::size_t left = states.size();
    while (left > 0 && i < states.size()) {
        --left;
        StatesDate::State s = states[i];
        if (s.CanReduce) {
            // Stops at 0, so surplus time is dropped: Rank 2 with number 5 gives 0, and a renewal
            // still starts from its full Rank.
            s.Rank = std::max(0, s.Rank - number);
            states[i] = s;
        }
        // Comes before the closing below, so status 6 still takes its toll in the call that ends
        // it. With number 3 and Date[0] 2 the deck changes by -6.
        if (s.type == 6) {
            if (s.Date.empty()) {
                hx::Log::error("Globle::StatesTrunAdd: status 6 without its daily loss");
            } else {
                AllDeckHealth(-(number * s.Date[0]), ::CardDateBase::NationType::No, true);
            }
        }
        // Tested outside the CanReduce branch, so a status that does not count down is closed too
        // if its Rank is 0.
        if (s.Rank <= 0) {
            const std::size_t before = states.size();
            CloseStates(static_cast<int>(i));
            if (states.size() < before) {
                continue;
            }
        }
        ++i;
    }
}

void Globle::HeroStateRefresh() {
    // Rebuilt from zero, so repeated refreshes do not stack the bonus. A Date of {1, 2, 4, 3}
    // gives Health 10 and Magic 3.
    HeroState = {};
    const int pos = GetStatesNumber(5);
    if (pos >= 0) {
        const std::vector<int>& date = states[static_cast<std::size_t>(pos)].Date;
        // Pairs (stat, amount); an odd last entry adds nothing.
        for (std::size_t k = 0; k + 1 < date.size(); k += 2) {
            const int amount = date[k + 1];
            switch (date[k]) {
            case 4:
                HeroState.Magic += amount;
                break;
            case 3:
                HeroState.Attack += amount;
                break;
            case 1:
                HeroState.Health += 5 * amount;
                break;
            default:
                break;
            }
        }
    }
    if (ActiveScene() == SceneNames::BigMap) {
        if (BMapC* map = BMapC::Ins(); map && map->HeroC) {
            map->HeroC->HeroRefresh();
        }
    }
}

void Globle::MinionsStateRefresh() {
    MinionState = {};
    // An absent status or an empty Date counts as 0. Status 1 has its shield in Date[0], beside
    // the price that CloseStates reads from Date[1].
    auto first = [this](int type) {
        const int pos = GetStatesNumber(type);
        if (pos < 0 || states[static_cast<std::size_t>(pos)].Date.empty()) {
            return 0;
        }
        return states[static_cast<std::size_t>(pos)].Date[0];
    };
    MinionState.Shield += first(1);
    MinionState.Health += first(2);
    MinionState.Attack += first(3);
    MinionState.Magic += first(4);
}
