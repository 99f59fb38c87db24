/*
 * Turns a side's four slots and a test into one slot number for the enemies' target rules. Some
 * patterns gather the passing slots and draw one; the scans walk slots 0..3 once with a running
 * choice that later slots may replace. Nothing is kept between calls, so results depend only on
 * the battlefield, the arguments and the random draws.
 */
#include "game/enemies/EnemyTargets.h"

#include "engine/platform/Random.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/minions/FightQuery.h"

namespace EnemyTargets {

namespace {

bool IsOccupied(bool enemySide, int slot) {
    return enemySide ? FightQuery::EnemyOccupied(slot) : FightQuery::MinionOccupied(slot);
}

int Health(bool enemySide, int slot) {
    return Script::NowHealth(enemySide ? Script::EnemyAt(slot) : Script::MinionAt(slot));
}

} // namespace

int Default(bool IsOur) {
    const int start = hx::Random::range(0, 4);
    const std::vector<int> candidates =
        IsOur ? Script::Occupied(true)
              : Script::OccupiedWhere(false, [](const Script::Unit& u) { return !Script::HasState(u, 14); });
    return candidates.empty() ? start : Script::Pick(candidates);
}

int Scan(bool enemySide, int start, const Test& qualifies, Order order,
         const std::function<void(int)>& onStep) {
    int choice = start;
    for (int i = 0; i < 4; ++i) {
        bool better = qualifies(i);
        if (better && order == Order::Lowest) {
            better = Health(enemySide, i) < Health(enemySide, choice);
        } else if (better && order == Order::Highest) {
            better = Health(enemySide, i) > Health(enemySide, choice);
        }
        // A qualifying slot that loses the health comparison reaches the fallback too, so an
        // occupied slot still displaces an empty choice, whatever health the empty slot reads.
        if (better) {
            choice = i;
        } else if (IsOccupied(enemySide, i) && !IsOccupied(enemySide, choice)) {
            choice = i;
        }
        if (onStep) {
            onStep(choice);
        }
    }
    return choice;
}

int MostHurt(const std::function<int(int slot)>& measure, const Test& qualifies) {
    int choice = hx::Random::range(0, 4);
    // Begins at 0, not at the start slot's own measure; the start is weighed when the walk reaches
    // it.
    int best = 0;
    for (int i = 0; i < 4; ++i) {
        const bool occupied = FightQuery::EnemyOccupied(i);
        if (occupied && qualifies(i)) {
            if (measure(i) > best) {
                choice = i;
                best = measure(i);
            }
        } else if (occupied && !FightQuery::EnemyOccupied(choice)) {
            choice = i;
            best = measure(i);
        }
    }
    return choice;
}

int RandomWhere(const Test& keep) {
    std::vector<int> slots;
    for (int i = 0; i < 4; ++i) {
        if (keep(i)) {
            slots.push_back(i);
        }
    }
    return Script::Pick(slots);
}

} // namespace EnemyTargets
