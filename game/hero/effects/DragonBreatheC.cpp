/*
 * Runs one breath attack as a coroutine in the caller's task: it fixes the damage, spawns the
 * flame for the chosen slot, waits, then hits the slots of the line one after another. Damage and
 * target list are settled before the wait, while the fight and each slot's occupancy are looked up
 * again after it. The sum of what DamageEffects returns is left in tempHeroDamagenumber.
 */
#include "game/hero/effects/DragonBreatheC.h"

#include "engine/platform/Numeric.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/EffectRules.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/FightQuery.h"

int DragonBreatheC::BreathDamage(int heroMagic) {
    // The fraction is cut: magic 7 gives 17.5, so 17.
    return hx::truncToInt(static_cast<float>(heroMagic) * 2.5f);
}

hx::Task DragonBreatheC::SkillFire(int PosNumber) {
    // The task belongs to the caller; the breath object may go while it waits.
    const hx::Handle<DragonBreatheC> self = this;
    tempHeroDamagenumber = 0;
    const HeroC* hero = FightQuery::Hero();
    const int magic = hero ? hero->NowMagic : 0;
    int damage = BreathDamage(magic);
    GameFightC* fight = FightQuery::Fight();
    if (FightQuery::HasPassive(41) && fight && fight->EnvironmentStates) {
        // The break lets only the lowest-numbered state present be spent; with magic 7 the hit
        // goes from 17 to 24.
        for (int state = 1; state <= 6; ++state) {
            if (fight->EnvironmentStates->GetStateNumber(state) >= 0) {
                fight->EnvironmentStates->CloseEnvironmentStates(state);
                damage += magic;
                break;
            }
        }
    }
    const std::vector<int> line = EffectRules::DragonTargets(PosNumber);
    switch (PosNumber) {
    case 0:
    case 3:
        Effects::Spawn(Effects::Source(LineGo), BoardSlotPositions::DragonLine(PosNumber == 0 ? 0 : 1),
                       nullptr, 4.0f);
        co_await hx::seconds(1.8f);
        break;
    case 1:
        Effects::Spawn(Effects::Source(FrontGo), BoardSlotPositions::DragonFront(), nullptr, 3.0f);
        co_await hx::seconds(1.0f);
        break;
    // Slot 2 comes here: no flame and no wait, as its bursts are spawned per enemy in the loop
    // below.
    default:
        break;
    }
    // The code below uses members of the breath object, which may have been destroyed during the
    // wait.
    if (!self) {
        co_return;
    }
    for (const int slot : line) {
        fight = FightQuery::Fight();
        if (!fight || !FightQuery::EnemyOccupied(slot)) {
            continue;
        }
        if (PosNumber == 2) {
            Effects::Spawn(Effects::Source(BackGo), FightQuery::Enemy(slot)->transform().position(), nullptr,
                           2.0f);
        }
        tempHeroDamagenumber += fight->DamageEffects(slot, damage, false, true);
    }
}
