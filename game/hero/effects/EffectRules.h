#pragma once

// The rules of the effect objects that need no scene: which slots a volley may hit, the marker rates by
// rank, the dragon's lines. Slot occupancy comes in as four flags (slot 0..3).

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace EffectRules {

using Occupied = std::array<bool, 4>;

// The tears' candidates: the occupied minion slots coded 0..3 when the minion side was drawn, else the
// occupied enemy slots coded 4..7; the other side's unit in the caster's slot number is left out (code
// `casterSlot` for an enemy caster, `casterSlot` + 4 for a minion caster).
std::vector<int> TearCandidates(bool minionSide, const Occupied& minions, const Occupied& enemies,
                                bool casterIsEnemy, int casterSlot);

// The slot a lane shot of shooter slot `shooter` aims at on the other side: slots 0 and 2 take 0, else 2;
// 1 and 3 take 1, else 3; -1 when neither is occupied.
int LaneTarget(int shooter, const Occupied& targets);
// The range of the shot's tilt draw (first bound included, second excluded): front targets 0 .. -70,
// back targets 20 .. -100.
std::pair<int, int> LaneShotAngles(int target);

// The rates (emitter 0, emitter 1) of the marker of state `type` at `rank`; none for types other than 0
// and 1 (they keep their template's rates).
std::optional<std::array<float, 2>> MarkerRates(int type, int rank);

// The enemy slots the dragon's breath hits for a chosen slot, in order: 0 -> 0, 2 (the lane of 0);
// 3 -> 1, 3 (the other lane); 1 -> 0, 1 (the front row); 2 -> 2, 3 (the back row); anything else none.
std::vector<int> DragonTargets(int chosen);

// A firebird is reborn while the board holds more than this many normal fire pieces.
inline constexpr int kFirebirdFire = 11;

} // namespace EffectRules
