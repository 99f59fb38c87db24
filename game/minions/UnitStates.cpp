/*
 * Plain operations on lists of states and marks that the caller owns. Add relies on Find to keep
 * one entry per type and on Stacks to choose the merge, while Decay lowers ranks and reports spent
 * types without removing them. The mark functions compare whole triples.
 */
#include "game/minions/UnitStates.h"

#include <algorithm>

namespace UnitStates {

bool Stacks(Side side, int type) {
    switch (type) {
    case 0:
    case 1:
    case 12:
    case 23:
    case 32:
    case 33:
    case 41:
        return true;
    case 69:
        return side == Side::Minion;
    case 48:
    case 49:
        return side == Side::Hero;
    default:
        return false;
    }
}

int Find(const std::vector<State>& states, int type) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].type == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Added Add(std::vector<State>& states, Side side, int type, int rank, bool canReduce, std::vector<int> date) {
    const int pos = Find(states, type);
    if (pos < 0) {
        states.push_back(State{rank, type, canReduce, std::move(date)});
        return {static_cast<int>(states.size()) - 1, true};
    }
    State& old = states[static_cast<std::size_t>(pos)];
    // Rank 2 re-added with 3 gives 5 for a stacking type and 3 for the others.
    const int merged = Stacks(side, type) ? old.Rank + rank : std::max(old.Rank, rank);
    old = State{merged, type, canReduce, std::move(date)};
    return {pos, false};
}

// `lowered` runs while the list is being walked, so it must not add or remove states. It is also
// called for a reducible state already at 0.
std::vector<int> Decay(std::vector<State>& states, const std::function<void(int type)>& lowered) {
    for (State& s : states) {
        if (s.CanReduce) {
            s.Rank = std::max(s.Rank - 1, 0);
            if (lowered) {
                lowered(s.type);
            }
        }
    }
    // Types are returned, not positions, because each removal by the caller shifts the positions
    // behind it.
    std::vector<int> spent;
    for (const State& s : states) {
        if (s.Rank <= 0) {
            spent.push_back(s.type);
        }
    }
    return spent;
}

bool AddMark(std::vector<Mark>& marks, const Mark& mark) {
    if (HaveMark(marks, mark)) {
        return false;
    }
    marks.push_back(mark);
    return true;
}

bool HaveMark(const std::vector<Mark>& marks, const Mark& mark) {
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

// Also true when the list was empty to begin with, not only when this call removed the last mark.
bool CloseMark(std::vector<Mark>& marks, const Mark& mark) {
    std::erase(marks, mark);
    return marks.empty();
}

// Returns copies, so the caller can close these marks in the original list while looping over the
// result.
std::vector<Mark> MarksPlacedBy(const std::vector<Mark>& marks, int placerSide, int placerSlot) {
    std::vector<Mark> out;
    for (const Mark& m : marks) {
        if (m[1] == placerSide && m[2] == placerSlot) {
            out.push_back(m);
        }
    }
    return out;
}

} // namespace UnitStates
