/*
 * Fires a volley of tears at random units of one side and deals the damage as the shots burst. Cry
 * notes which slots are taken, draws the side, reads the caster's attack and level, and launches
 * the shots together. It then polls the pending list once a frame until it is empty. Targets are
 * carried as one code for both sides, which the launch and the hit decode alike.
 */
#include "game/hero/effects/ICryC.h"

#include "engine/core/Lifecycle.h"
#include "engine/platform/Random.h"
#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/effects/EffectRules.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"

void ICryC::start() {
    // Set before the sequence starts, so the object goes on time even if a shot never lands.
    hx::destroy(entity(), kLife);
    startTask(Cry());
}

hx::Task ICryC::Cry() {
    EffectRules::Occupied minions{}, enemies{};
    for (int i = 0; i < 4; ++i) {
        minions[static_cast<std::size_t>(i)] = FightQuery::MinionOccupied(i);
        enemies[static_cast<std::size_t>(i)] = FightQuery::EnemyOccupied(i);
    }
    const bool minionSide = hx::Random::value() < 0.5f;
    int damage = 0;
    int shots = 0;
    // If the caster is not found, shots stays 0 and nothing is fired.
    if (IamEnemy) {
        if (const EnemyC* caster = FightQuery::Enemy(PosNumber)) {
            damage = caster->NowAttack;
            shots = caster->TheCard.Level + 2;
        }
    } else if (const MinionC* caster = FightQuery::Minion(PosNumber)) {
        damage = caster->NowAttack;
        shots = caster->TheCard.Level + 2;
    }
    std::vector<int> codes = EffectRules::TearCandidates(minionSide, minions, enemies, IamEnemy, PosNumber);
    const Effects::Source shot(ShotEff);
    std::vector<Shot> pending;
    for (int n = 0; n < shots && !codes.empty(); ++n) {
        const int i = hx::Random::range(0, static_cast<int>(codes.size()));
        const int code = codes[static_cast<std::size_t>(i)];
        // Code 6 gives the enemy side, slot 2; code 2 gives the minion side, slot 2.
        hx::Entity* e = Effects::Shoot(shot, transform().position(), code > 3, code % 4);
        if (e) {
            e->setParent(entity(), true);
        }
        pending.push_back({e, code});
        // A drawn code leaves the list, so no unit is hit twice. A level 1 caster has 3 shots, but
        // with two candidates only 2 fly.
        codes.erase(codes.begin() + i);
    }
    while (!pending.empty()) {
        GameFightC* fight = FightQuery::Fight();
        for (auto it = pending.begin(); it != pending.end();) {
            if (Effects::InFlight(it->effect.get())) {
                ++it;
                continue;
            }
            if (fight) {
                if (it->code < 4) {
                    fight->HurtEffects(it->code, damage, true, false);
                } else {
                    fight->DamageEffects(it->code - 4, damage, true, false);
                }
            }
            // erase returns the next entry, so the loop must not advance the iterator itself here.
            it = pending.erase(it);
        }
        if (!pending.empty()) {
            co_await hx::nextFrame();
        }
    }
}
