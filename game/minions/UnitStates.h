#pragma once

// The list rules every unit of a fight shares: minions, enemies and the hero keep their states, marks
// and count-down entries in plain lists and change them through these functions, so that the merge,
// decay and mark rules live in one place. What a state does is the owner's business; these functions
// never touch an object and never refresh stats. The owners wrap them with their marker objects:
//
//     // MinionC::AddStates (the enemy and hero are the same with their own Side)
//     const UnitStates::Added a = UnitStates::Add(states, UnitStates::Side::Minion, type, rank, reduce,
//     date); if (a.isNew) { /* make the marker, bind it */ } else { /* rebind the marker of `type` */ }
//
//     // StatesTrunAdd: lower, rebind each lowered marker, then close what reached 0
//     for (int type : UnitStates::Decay(states, [&](int lowered) { rebind(lowered); })) {
//         CloseStates(UnitStates::Find(states, type));
//     }

#include "game/data/StatesDate.h"

#include <array>
#include <functional>
#include <vector>

namespace UnitStates {

using State = StatesDate::State;

// A mark on a unit: {mark type, placer side, placer slot}. The placer side is 0 when a minion placed
// the mark and 1 when an enemy did (the field is named IsMinons in the records, but 1 means enemy).
using Mark = std::array<int, 3>;
constexpr int kPlacedByMinion = 0;
constexpr int kPlacedByEnemy = 1;

// A pending delayed strike kept by the unit that will strike: {mark type, the striker's turn number at
// which it fires, target side (0 minion, 1 enemy), target slot}.
using CountDown = std::array<int, 4>;
constexpr int kTargetMinion = 0;
constexpr int kTargetEnemy = 1;

// Which unit kind owns a list: the kinds differ only in the types whose ranks add up on a re-add.
enum class Side { Minion, Enemy, Hero };

// True when re-adding `type` adds the ranks (0, 1, 12, 23, 32, 33 and 41 on every side; minions also
// 69, the hero also 48 and 49); otherwise the larger rank is kept.
bool Stacks(Side side, int type);

// Position of the first state of `type`, or -1.
int Find(const std::vector<State>& states, int type);

struct Added {
    int pos = -1;       // where the state of that type now stands
    bool isNew = false; // appended (true) or merged in place (false)
};

// Adds a state or merges it into the one of the same type, which keeps its place and takes the new
// CanReduce and Date, its rank being the sum (stacking types) or the larger of the two.
Added Add(std::vector<State>& states, Side side, int type, int rank, bool canReduce, std::vector<int> date);

// One turn of decay: every reducible state loses one rank (never below 0), in list order, and
// `lowered(type)` is called for each of them; returns the types, in list order, of every state whose
// rank is now 0 or less, reducible or not. The caller closes them (with their markers).
std::vector<int> Decay(std::vector<State>& states, const std::function<void(int type)>& lowered = {});

// Marks: a list never holds two equal marks.
// Appends the mark unless an equal one is present; true when it was appended.
bool AddMark(std::vector<Mark>& marks, const Mark& mark);
bool HaveMark(const std::vector<Mark>& marks, const Mark& mark);
// Removes every equal mark; true when the list is empty afterwards (the owner drops its mark icon).
bool CloseMark(std::vector<Mark>& marks, const Mark& mark);

// The marks that one unit placed (placer side and slot), in list order: what leaves with that unit.
std::vector<Mark> MarksPlacedBy(const std::vector<Mark>& marks, int placerSide, int placerSlot);

} // namespace UnitStates
