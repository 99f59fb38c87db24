/*
 * Turns sides and slot numbers into world points, mostly derived from the two constant slot tables
 * and the hero's constant position, so no battle object is consulted.
 */
#include "game/hero/effects/BoardSlotPositions.h"

#include "game/hero/HeroView.h"

hx::Vec3 BoardSlotPositions::Of(bool isEnemy, int index) {
    if (index < 0 || index > 3) {
        return Hero();
    }
    return (isEnemy ? kEnemies : kMinions)[static_cast<std::size_t>(index)];
}

hx::Vec3 BoardSlotPositions::Hero() {
    return HeroView::kHeroPos;
}

hx::Vec3 BoardSlotPositions::SideCentre(bool enemySide) {
    const auto& slots = enemySide ? kEnemies : kMinions;
    hx::Vec3 sum{0, 0, 0};
    for (const hx::Vec3& p : slots) {
        sum = sum + p;
    }
    // A quarter of the sum is the mean because each table holds exactly four slots.
    return sum * 0.25f;
}

hx::Vec3 BoardSlotPositions::GunRack(bool targetsEnemy) {
    // Above the upper lane of the side that is shot at, over its middle.
    const hx::Vec3 centre = SideCentre(targetsEnemy);
    return {centre.x, Of(targetsEnemy, 0).y + 2.2f, 0};
}

hx::Vec3 BoardSlotPositions::MeteorStart() {
    return {-14.0f, 7.0f, 0};
}

hx::Vec3 BoardSlotPositions::DragonLine(int lane) {
    const hx::Vec3 front = Of(true, lane == 0 ? 0 : 1);
    // Both lanes start 1.6 left of minion slot 2; only y follows the lane, and a lane other than 0
    // counts as 1.
    return {Of(false, 2).x - 1.6f, front.y, -5.0f};
}

hx::Vec3 BoardSlotPositions::DragonFront() {
    const hx::Vec3 front = Of(true, 0);
    return {front.x, front.y + 2.6f, 0};
}
