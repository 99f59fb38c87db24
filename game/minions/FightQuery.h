#pragma once

// Small lookups into the running fight that the minion rules and the damage routing share: the slots of
// both sides, the run's items and hero passives, the turn state, random picks among occupied slots and
// the spawn of a card's effect object. Every function is safe outside a fight: no fight, no slot, no
// Globle gives null, false, 0 or an empty list.

#include "engine/core/Math.h"
#include "game/battle/StateType.h"

#include <vector>

class GameFightC;
class GameManager;
class MinionC;
class MinionSkill;
class EnemyC;
class HeroC;
class HeroEvents;
class Globle;

namespace hx {
class Entity;
}

namespace FightQuery {

GameFightC* Fight();
Globle* Run();
GameManager* Board();
HeroC* Hero();
HeroEvents* HeroBehaviour();

// Slot objects, occupied or not (null when the slot is not wired or out of 0..3).
MinionC* Minion(int slot);
MinionSkill* MinionBehaviour(int slot);
EnemyC* Enemy(int slot);
// A slot whose card Number is not 0.
bool MinionOccupied(int slot);
bool EnemyOccupied(int slot);
std::vector<int> OccupiedMinionSlots();
std::vector<int> OccupiedEnemySlots();

// One uniform draw (a single integer draw over 0..count-1) among the occupied enemy slots in slot
// order; -1 and no draw when there is none.
int RandomOccupiedEnemy();

// The turn state of the fight; FightStart when there is no state machine.
StateType TurnState();

// `Globle.EquipItems` holds the item; `Globle.NowHero.Passives` holds the passive.
bool HasItem(int item);
bool HasPassive(int passive);
int HeroLevel();
// The battle terrain is not Sea.
bool OnLand();

// The front or back enemy slot of a minion slot's lane (0 and 2 for minion slots 0 and 2, 1 and 3 for
// minion slots 1 and 3).
int LaneFront(int minionSlot);
int LaneBack(int minionSlot);
// An enemy slot a lane attack may aim at: occupied, and neither levitating nor out of reach (14, 15).
bool LaneAimable(int enemySlot);
// The lane target of a minion slot: the front enemy of its lane, else the back one (`back` set), else -1.
int LaneTarget(int minionSlot, bool& back);

// The effect object of card `cardNumber` made at `position` (unparented), destroyed `seconds` later
// when seconds > 0. Null when the card has no effect object.
hx::Entity* CardEffect(int cardNumber, hx::Vec3 position, float seconds);

} // namespace FightQuery
