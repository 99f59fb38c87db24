/*
 * Runs the strike as one coroutine started on the first frame: it waits, shoots, suspends until
 * the landing, and only then reads the board, so the damage reflects the units standing at impact
 * and not those at the cast.
 */
#include "game/hero/effects/MetorC.h"

#include "engine/core/Lifecycle.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"

void MetorC::start() {
    startTask(Fall());
}

hx::Task MetorC::Fall() {
    co_await hx::seconds(kWait);
    if (hx::Entity* field = Field.get()) {
        field->transform().setPosition(BoardSlotPositions::SideCentre(!IsToEnemy));
        field->setActive(true);
    }
    hx::destroy(entity(), kLife);
    hx::Handle<hx::Entity> meteor =
        Effects::Shoot(Effects::Source(Eff), BoardSlotPositions::MeteorStart(), IsToEnemy, TargetPos);
    if (meteor) {
        meteor->setParent(entity(), true);
    }
    co_await Effects::Landed(meteor);
    int magic = 0;
    // Sums the four slots of the side opposite the target: with IsToEnemy set and minions of magic
    // 3 and 5 the sum is 8 and the hit below 16. Empty slots are skipped, so an empty side gives a
    // hit of 0.
    for (int slot = 0; slot < 4; ++slot) {
        if (IsToEnemy && FightQuery::MinionOccupied(slot)) {
            magic += FightQuery::Minion(slot)->NowMagic;
        } else if (!IsToEnemy && FightQuery::EnemyOccupied(slot)) {
            magic += FightQuery::Enemy(slot)->NowMagic;
        }
    }
    if (GameFightC* fight = FightQuery::Fight()) {
        if (IsToEnemy) {
            fight->DamageEffects(TargetPos, magic * 2, false, true);
        } else {
            fight->HurtEffects(TargetPos, magic * 2, false, true);
        }
    }
    if (GameManager* board = FightQuery::Board()) {
        board->ChessBoom(Level + 3, TableEnums::ChessColourType::Choose);
    }
}
