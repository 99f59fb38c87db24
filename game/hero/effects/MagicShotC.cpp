/*
 * Sends one shot from each occupied slot of the shooting side that finds a target in its lane,
 * then deals the damage as the shots burst. Shoot notes the occupied target slots once, launches
 * the whole volley without a pause, and keeps target and damage of each shot in a pending list
 * that it polls every frame. IsToEnemy turns the whole routine round: who shoots, who is hit and
 * which damage call is used.
 */
#include "game/hero/effects/MagicShotC.h"

#include "engine/core/Lifecycle.h"
#include "engine/platform/Random.h"
#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/effects/EffectRules.h"
#include "game/hero/effects/Effects.h"
#include "game/hero/effects/ThrowBurstCurve.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"

#include <vector>

namespace {

struct Shot {
    hx::Handle<hx::Entity> effect;
    int target = 0;
    int damage = 0;
};

} // namespace

void MagicShotC::start() {
    startTask(Shoot());
}

hx::Task MagicShotC::Shoot() {
    co_await hx::seconds(kWait);
    // The life is counted from here, after the wait, so the object lasts about 4.4 seconds in all.
    hx::destroy(entity(), kLife);
    EffectRules::Occupied targets{};
    for (int i = 0; i < 4; ++i) {
        // One picture of the targets serves the whole volley, so two shooters may pick the same
        // unit.
        targets[static_cast<std::size_t>(i)] =
            IsToEnemy ? FightQuery::EnemyOccupied(i) : FightQuery::MinionOccupied(i);
    }
    const Effects::Source source(ShotEff);
    std::vector<Shot> pending;
    for (int shooter = 0; shooter < 4; ++shooter) {
        const bool occupied =
            IsToEnemy ? FightQuery::MinionOccupied(shooter) : FightQuery::EnemyOccupied(shooter);
        // An empty shooter slot gets -1, the same value as a lane without a target, so one test
        // skips both.
        const int target = occupied ? EffectRules::LaneTarget(shooter, targets) : -1;
        if (target < 0) {
            continue;
        }
        // The unit is read without a null check; the occupied test above has to come first.
        const int magic =
            IsToEnemy ? FightQuery::Minion(shooter)->NowMagic : FightQuery::Enemy(shooter)->NowMagic;
        const auto [from, to] = EffectRules::LaneShotAngles(target);
        const int angle = hx::Random::range(from, to);
        // The shot belongs to its target's object but leaves from the shooter, so it is seen to fly.
        hx::Entity* unit = Effects::UnitObject(IsToEnemy, target);
        // The side is negated because the shooter stands opposite its target.
        hx::Entity* e = Effects::Spawn(source, Effects::SlotPoint(!IsToEnemy, shooter), unit);
        if (e) {
            Effects::Aim(*e, IsToEnemy, target);
            if (auto* curve = e->getComponent<ThrowBurstCurve>()) {
                curve->rotationAngle = angle;
            }
        }
        // The damage is fixed at launch: a magic of 3 deals 6, even if the shooter changes or dies
        // while the shot flies.
        pending.push_back({e, target, magic * 2});
    }
    while (!pending.empty()) {
        GameFightC* fight = FightQuery::Fight();
        for (auto it = pending.begin(); it != pending.end();) {
            if (Effects::InFlight(it->effect.get())) {
                ++it;
                continue;
            }
            if (fight) {
                if (IsToEnemy) {
                    fight->DamageEffects(it->target, it->damage, false, true);
                } else {
                    fight->HurtEffects(it->target, it->damage, false, true);
                }
            }
            it = pending.erase(it);
        }
        // No frame is spent waiting once the last shot has been dealt with.
        if (!pending.empty()) {
            co_await hx::nextFrame();
        }
    }
}
