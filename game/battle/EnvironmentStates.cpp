/*
 * Keeps the active environment states together with one scene effect and one icon for each, and
 * counts them down. The three lists are matched by state type, not by index, since a missing
 * template leaves a state without its effect or icon. EnvironmentStatesAdd merges or replaces
 * states, EnvironmentStatesTurnAdd lowers their ranks, and both remove a state through
 * CloseEnvironmentStates, which clears all three lists. Types must stay unique in the list,
 * because the searches return the first match.
 */
#include "game/battle/EnvironmentStates.h"

#include "engine/core/Lifecycle.h"
#include "engine/platform/Log.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/hero/TideIconC.h"
#include "game/hero/TidesC.h"

#include <algorithm>

// The text lists are overwritten even by empty ones; the backgrounds alone keep their old content
// when the table has none.
void EnvironmentStates::TakeTable(const EnvDateBase& table) {
    ChessTalk = table.ChessTalk;
    ChessColourStringDicList = table.ChessColourStringDicList;
    CardShowEffTus = table.CardShowEffTus;
    // The backgrounds by terrain index, when the table lists them (the scene's own list stays otherwise).
    if (!table.BGs.empty()) {
        BGs.clear();
        for (const AssetRef& picture : table.BGs) {
            BGs.push_back(picture.text());
        }
    }
}

// A type outside the list and an empty slot both come back as null, so callers need a single test.
EnvironmentStates::TemplateRef EnvironmentStates::TemplateOf(const std::vector<TemplateRef>& list,
                                                             int type) const {
    if (type < 0 || static_cast<std::size_t>(type) >= list.size()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(type)];
}

void EnvironmentStates::ShowRank(int stateType, int rank) {
    if (hx::Entity* icon = GetStatesIcon(stateType)) {
        if (auto* t = icon->getComponent<TideIconC>()) {
            t->SetText(rank);
        }
    }
}

// Type 0 can stand beside one state of another type. A second type 0 is merged into the first,
// while any other type replaces what was there.
void EnvironmentStates::EnvironmentStatesAdd(int stateType, int stateRank, std::vector<int> date) {
    if (stateType == 0) {
        const int i = GetStateNumber(0);
        if (i >= 0) {
            // The higher rank wins but the new date always replaces the old: rank 5 joined by rank
            // 2 stays 5 and carries the second call's date.
            StatesDate::State merged{std::max(states[static_cast<std::size_t>(i)].Rank, stateRank), 0, true,
                                     date};
            states[static_cast<std::size_t>(i)] = merged;
            ShowRank(0, merged.Rank);
            return;
        }
    } else {
        // At most one non-zero state: the others (the same type too) go first.
        std::vector<int> open;
        // The types are collected first because CloseEnvironmentStates erases from states, which
        // would invalidate this loop's iterators.
        for (const StatesDate::State& s : states) {
            if (s.type != 0) {
                open.push_back(s.type);
            }
        }
        // Ranks are not merged here: type 2 at rank 3, added again with rank 1, starts over at
        // rank 1.
        for (int type : open) {
            CloseEnvironmentStates(type);
        }
    }
    hx::Entity* effect = nullptr;
    if (TemplateRef tpl = TemplateOf(EffectDate, stateType)) {
        effect = hx::instantiate(*tpl, transform().position(), {});
        if (auto* tides = effect->getComponent<TidesC>()) {
            // This mark is what GetStatesEffNumber searches for; without it the effect could not
            // be found when its state closes.
            tides->StateType = stateType;
        }
    } else {
        hx::Log::error("EnvironmentStates: no effect template for state type %d", stateType);
    }
    // The state is recorded even when its effect template is missing, so it still counts down and
    // ends normally.
    states.push_back(StatesDate::State{stateRank, stateType, true, std::move(date)});
    // The lists are searched by type: a missing template adds no empty entry, which nothing could close.
    if (effect) {
        statesEff.emplace_back(effect);
    }
    hx::Entity* icon = nullptr;
    if (TemplateRef tpl = TemplateOf(IconDate, stateType)) {
        const GameFightC* fight = GameFightC::Ins();
        icon = hx::instantiate(*tpl, fight ? fight->IconDi.get() : nullptr);
        // Only the rank is written. The icon's Type is not set here, yet GetStatesIconNumber
        // matches on it, so it has to agree with the template's place in IconDate.
        if (auto* t = icon->getComponent<TideIconC>()) {
            t->SetText(stateRank);
        }
    } else {
        hx::Log::error("EnvironmentStates: no icon template for state type %d", stateType);
    }
    if (icon) {
        statesIcon.emplace_back(icon);
    }
}

void EnvironmentStates::EnvironmentStatesLogic() {
    const GameFightC* fight = GameFightC::Ins();
    GameManager* board = fight ? fight->GameManager.get() : nullptr;
    if (!board) {
        return;
    }
    // Copied first: ChessAdd never changes the list, but a later skill in the same frame might.
    const std::vector<StatesDate::State> now = states;
    for (const StatesDate::State& s : now) {
        // Only a type 0 state acts on the board, and the test for an empty Date must come before
        // Date[0] is read.
        if (s.type == 0 && !s.Date.empty()) {
            board->ChessAdd(s.Date[0], TableEnums::ChessColourType::Attack_Sword);
        }
    }
}

void EnvironmentStates::EnvironmentStatesTurnAdd() {
    // Each state present at the start is visited once; a closed one leaves its successor at index i.
    std::size_t left = states.size();
    std::size_t i = 0;
    // With ranks [1, 3], the first state drops to 0 and is closed, the second slides to index 0
    // and drops to 2, and left reaches 0. Advancing i after a close would skip that second state.
    while (left > 0 && i < states.size()) {
        --left;
        StatesDate::State s = states[i];
        s.Rank = std::max(s.Rank - 1, 0);
        s.CanReduce = true;
        states[i] = s;
        ShowRank(s.type, s.Rank);
        if (s.Rank <= 0) {
            CloseEnvironmentStates(s.type);
        } else {
            ++i;
        }
    }
}

// Does nothing for a type that is not active. The effect is told to go through its own Delete,
// while the icon is destroyed directly; each handle is erased as well, so later searches do not
// meet it.
void EnvironmentStates::CloseEnvironmentStates(int stateType) {
    const int i = GetStateNumber(stateType);
    if (i < 0) {
        return;
    }
    const int e = GetStatesEffNumber(stateType);
    if (e >= 0) {
        if (auto* tides = statesEff[static_cast<std::size_t>(e)]->getComponent<TidesC>()) {
            tides->Delete();
        }
        statesEff.erase(statesEff.begin() + e);
    }
    const int n = GetStatesIconNumber(stateType);
    if (n >= 0) {
        hx::destroy(statesIcon[static_cast<std::size_t>(n)].get());
        statesIcon.erase(statesIcon.begin() + n);
    }
    states.erase(states.begin() + i);
}

int EnvironmentStates::GetStateNumber(int statesNumber) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].type == statesNumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Handles whose entity is gone are passed over, so an index returned here can be dereferenced at
// once.
int EnvironmentStates::GetStatesEffNumber(int statesNumber) const {
    for (std::size_t i = 0; i < statesEff.size(); ++i) {
        const hx::Entity* e = statesEff[i].get();
        const TidesC* tides = e ? e->getComponent<TidesC>() : nullptr;
        if (tides && tides->StateType == statesNumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

hx::Entity* EnvironmentStates::GetStatesEff(int statesNumber) const {
    const int i = GetStatesEffNumber(statesNumber);
    return i < 0 ? nullptr : statesEff[static_cast<std::size_t>(i)].get();
}

int EnvironmentStates::GetStatesIconNumber(int statesNumber) const {
    for (std::size_t i = 0; i < statesIcon.size(); ++i) {
        const hx::Entity* e = statesIcon[i].get();
        const TideIconC* icon = e ? e->getComponent<TideIconC>() : nullptr;
        if (icon && icon->Type == statesNumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

hx::Entity* EnvironmentStates::GetStatesIcon(int statesNumber) const {
    const int i = GetStatesIconNumber(statesNumber);
    return i < 0 ? nullptr : statesIcon[static_cast<std::size_t>(i)].get();
}
