#pragma once

// The target patterns of the enemies' spells (EnemyC::IsChoiceJudge): the default pick, the scan with
// fallback and the most-hurt scan. The card rules (EnemyTargetRules.cpp) are made of them; a spell body may
// use them too.

#include <functional>

namespace EnemyTargets {

// A test of slot i of the side the pattern walks.
using Test = std::function<bool(int slot)>;

// A random start slot 0..3 is drawn first; then, when there are candidates (the occupied enemy slots for
// `IsOur` true, the occupied minion slots without state 14 for false), one of them is drawn; else the start.
int Default(bool IsOur);

// How a scan compares the unit of a qualifying slot with the running choice.
enum class Order { Any, Lowest, Highest };

// Scan with fallback over the enemy side (`enemySide`) or the minion side from `start`: slots 0..3 in
// order; a slot that qualifies (and, for Lowest/Highest, has strictly less/more NowHealth than the running
// choice's unit) becomes the choice; otherwise an occupied slot takes the place of an empty running choice.
// `onStep` sees the running choice after each slot (rules that keep it in the caster's OurNumber).
int Scan(bool enemySide, int start, const Test& qualifies, Order order,
         const std::function<void(int)>& onStep = {});

// Most hurt over the enemy side from a random start: the enemy missing the most health (the first on
// ties), else the start if occupied, else the first occupied slot. `measure` is what counts as "missing"
// (MaxHealth - NowHealth; the shield rule measures NowShield) and `qualifies` which slots may count.
int MostHurt(const std::function<int(int slot)>& measure, const Test& qualifies);

// One uniform draw among the slots 0..3 that pass `keep`, -1 and no draw when none.
int RandomWhere(const Test& keep);

} // namespace EnemyTargets
