/*
 * Answers questions about the running fight for the minion and damage code, starting from the
 * GameFightC, Globle and GameManager singletons on each call and keeping no state of its own. The
 * slot getters check the fight and the 0..3 range, the occupied tests build on them, and the lane
 * functions build on those to turn a minion slot into an enemy slot. Callers get a neutral value
 * when a link in the chain is absent, so most need no checks beyond the result.
 */
#include "game/minions/FightQuery.h"

#include "engine/core/Entity.h"
#include "engine/platform/Random.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>

namespace FightQuery {

GameFightC* Fight() {
    return GameFightC::Ins();
}

Globle* Run() {
    return Globle::Ins();
}

GameManager* Board() {
    return GameManager::Instance();
}

HeroC* Hero() {
    GameFightC* f = Fight();
    return f ? f->HeroC.get() : nullptr;
}

HeroEvents* HeroBehaviour() {
    HeroC* h = Hero();
    if (!h) {
        // Prefers the wired handle and searches the hero's entity only when that handle is empty.
        return nullptr;
    }
    return h->HeroEvents ? h->HeroEvents.get() : h->entity()->getComponent<HeroEvents>();
}

MinionC* Minion(int slot) {
    GameFightC* f = Fight();
    if (!f || slot < 0 || slot > 3) {
        return nullptr;
    }
    return f->Minions[static_cast<std::size_t>(slot)].get();
}

// Goes through the MinionC's own handle, which MinionC::awake fills from the same entity when it
// was not wired.
MinionSkill* MinionBehaviour(int slot) {
    MinionC* m = Minion(slot);
    return m ? m->MinionSkill.get() : nullptr;
}

EnemyC* Enemy(int slot) {
    GameFightC* f = Fight();
    if (!f || slot < 0 || slot > 3) {
        return nullptr;
    }
    return f->Enemys[static_cast<std::size_t>(slot)].get();
}

bool MinionOccupied(int slot) {
    const MinionC* m = Minion(slot);
    return m && m->TheCard.Number != 0;
}

bool EnemyOccupied(int slot) {
    const EnemyC* e = Enemy(slot);
    return e && e->TheCard.Number != 0;
}

std::vector<int> OccupiedMinionSlots() {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) {
        if (MinionOccupied(i)) {
            out.push_back(i);
        }
    }
    return out;
}

std::vector<int> OccupiedEnemySlots() {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) {
        if (EnemyOccupied(i)) {
            out.push_back(i);
        }
    }
    return out;
}

int RandomOccupiedEnemy() {
    const std::vector<int> slots = OccupiedEnemySlots();
    if (slots.empty()) {
        return -1;
    }
    // The upper bound is exclusive: with enemies in slots 1 and 3 the draw is 0 or 1, giving slot
    // 1 or 3.
    return slots[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(slots.size())))];
}

StateType TurnState() {
    GameFightC* f = Fight();
    // Since the fallback is also a real state, a caller that must tell "no fight" from the set-up
    // turn has to test Fight() too, as MinionC::IsNowTurnMinion does.
    return f && f->FSM ? f->FSM->CurrentType() : StateType::FightStart;
}

bool HasItem(int item) {
    const Globle* g = Run();
    return g && std::find(g->EquipItems.begin(), g->EquipItems.end(), item) != g->EquipItems.end();
}

bool HasPassive(int passive) {
    const Globle* g = Run();
    return g && std::find(g->NowHero.Passives.begin(), g->NowHero.Passives.end(), passive) !=
                    g->NowHero.Passives.end();
}

int HeroLevel() {
    const Globle* g = Run();
    return g ? g->NowHero.Level : 0;
}

bool OnLand() {
    const Globle* g = Run();
    return g && g->NowField != GridDateBase::GridType::Sea;
}

int LaneFront(int minionSlot) {
    return minionSlot % 2;
}

int LaneBack(int minionSlot) {
    return minionSlot % 2 + 2;
}

bool LaneAimable(int enemySlot) {
    const EnemyC* e = Enemy(enemySlot);
    // A negative GetStatesNumber means the enemy does not carry that state.
    return e && e->TheCard.Number != 0 && e->GetStatesNumber(14) < 0 && e->GetStatesNumber(15) < 0;
}

int LaneTarget(int minionSlot, bool& back) {
    // Cleared first so a caller never reads a stale flag. Minion slot 3 tries enemy 1, then enemy
    // 3 with `back` set.
    back = false;
    if (LaneAimable(LaneFront(minionSlot))) {
        return LaneFront(minionSlot);
    }
    if (LaneAimable(LaneBack(minionSlot))) {
        back = true;
        return LaneBack(minionSlot);
    }
    return -1;
}

hx::Entity* CardEffect(int cardNumber, hx::Vec3 position, float seconds) {
    return Effects::CardEffect(cardNumber, position, seconds);
}

} // namespace FightQuery
