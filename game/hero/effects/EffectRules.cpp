/*
 * Table lookups and small slot arithmetic that touch no scene: occupancy flags, slots or ranks
 * come in, and codes, slots, angle bounds or rates go out. The functions share no state and can be
 * called in any order.
 */
#include "game/hero/effects/EffectRules.h"

#include <algorithm>

namespace EffectRules {

std::vector<int> TearCandidates(bool minionSide, const Occupied& minions, const Occupied& enemies,
                                bool casterIsEnemy, int casterSlot) {
    std::vector<int> codes;
    for (int i = 0; i < 4; ++i) {
        if (minionSide && minions[static_cast<std::size_t>(i)]) {
            codes.push_back(i);
        } else if (!minionSide && enemies[static_cast<std::size_t>(i)]) {
            codes.push_back(i + 4);
        }
    }
    // Pick the code on the side opposite the caster. An enemy caster in slot 2 spares code 2, a
    // minion caster in slot 1 spares code 5. When the other side's codes were collected, the erase
    // finds nothing.
    const int spared = casterIsEnemy ? casterSlot : casterSlot + 4;
    std::erase(codes, spared);
    return codes;
}

int LaneTarget(int shooter, const Occupied& targets) {
    if (shooter < 0 || shooter > 3) {
        return -1;
    }
    // The parity is the lane: shooter 3 tries slot 1 first, then slot 3.
    const int front = shooter % 2;
    if (targets[static_cast<std::size_t>(front)]) {
        return front;
    }
    return targets[static_cast<std::size_t>(front + 2)] ? front + 2 : -1;
}

std::pair<int, int> LaneShotAngles(int target) {
    return target == 0 || target == 1 ? std::pair{0, -70} : std::pair{20, -100};
}

std::optional<std::array<float, 2>> MarkerRates(int type, int rank) {
    // Ranks up to 3, 4 to 7, and 8 upwards share a row, so type 1 at rank 5 gives {1, 15}.
    const int band = rank <= 3 ? 0 : rank <= 7 ? 1 : 2;
    static constexpr std::array<std::array<float, 2>, 3> kPoison = {{{1, 20}, {5, 30}, {10, 45}}};
    static constexpr std::array<std::array<float, 2>, 3> kBurn = {{{0.5f, 10}, {1, 15}, {1.5f, 20}}};
    if (type == 0) {
        return kPoison[static_cast<std::size_t>(band)];
    }
    if (type == 1) {
        return kBurn[static_cast<std::size_t>(band)];
    }
    return std::nullopt;
}

std::vector<int> DragonTargets(int chosen) {
    switch (chosen) {
    case 0:
        return {0, 2};
    case 3:
        return {1, 3};
    case 1:
        return {0, 1};
    case 2:
        return {2, 3};
    default:
        return {};
    }
}

} // namespace EffectRules
