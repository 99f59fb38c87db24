#pragma once

// The fixed world points of the battle screen that effects aim at: every unit slot and the hero, and the
// few places some effects stand (the caster side's middle, the gun rack, the meteor's start, the dragon's
// breath lines). A projectile, beam or stream aims at these points and never at where a unit object
// happens to be, so an effect lands the same way whether or not the slot is filled.
//
// The side flag of every effect component: true names an enemy slot (GameFightC.Enemys), false a minion
// slot (GameFightC.Minions); any index outside 0..3 names the hero, on either side.

#include "engine/core/Math.h"
#include "game/battle/BattleScreen.h"

#include <array>

class BoardSlotPositions {
public:
    // The slots where the battle screen lays them out (lanes run left to right: minion slots 2 and 0 face
    // enemy slots 0 and 2 on the upper lane, 3 and 1 face 1 and 3 on the lower; 0 and 1 the front rows).
    static constexpr std::array<hx::Vec3, 4> kMinions = BattleScreen::kMinionSlots;
    static constexpr std::array<hx::Vec3, 4> kEnemies = BattleScreen::kEnemySlots;

    // The point of slot `index` on the side `isEnemy`; the hero's point for any index outside 0..3.
    static hx::Vec3 Of(bool isEnemy, int index);
    static hx::Vec3 Hero();

    // The middle of one side's four slots (where a meteor's field lies under the casters).
    static hx::Vec3 SideCentre(bool enemySide);
    // Where a gun rack stands when it fires at the side `targetsEnemy`: above that side's upper lane.
    static hx::Vec3 GunRack(bool targetsEnemy);
    // Where a meteor starts its fall: off the top left of the screen.
    static hx::Vec3 MeteorStart();
    // The dragon's breath along the lane of enemy slots `lane` and `lane + 2` (lane 0 or 1), from the left
    // edge of the field; and its sweep down the enemies' front row, from above it.
    static hx::Vec3 DragonLine(int lane);
    static hx::Vec3 DragonFront();
};
