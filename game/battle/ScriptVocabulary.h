#pragma once

// The words every per-number script is written in: the minions' active and combo skills and trigger
// scripts, the enemies' spells and the hero's skills. A script is a short coroutine of these calls, the
// effect words of game/hero/effects/Effects.h and the engine's waits:
//
//     hx::Task Active336(MinionRun& run) {                  // a fireball at the clicked enemy
//         using namespace Script;
//         const Unit foe = ClickedEnemy(run.target);
//         if (!foe) {
//             co_return;                                    // refused: nothing is spent
//         }
//         run.Spend();
//         hx::Handle<hx::Entity> ball = Shot(run.Card(), run.Self(), foe);
//         co_await Effects::Landed(ball);
//         Hit(foe, Times(run.me().NowMagic, 2.5f), Kind::Magic);
//     }
//
// Units are named by side and slot (`Unit`); a unit remembers its occupant, so a script that waited can
// tell whether the slot still holds the unit it aimed at (`Present`): the riders of a hit (a state, a
// cooldown, a heal) land only then, never on the enemy the wave refill put in a killed one's place. Hits
// go to the slot through the battle's routing whoever stands there. Every word is safe outside a fight:
// no fight, no board, no slot does nothing and reads as 0 or empty.

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/data/TableEnums.h"

#include <vector>

class MinionC;
class MinionSkill;
class EnemyC;
class ChessColour;

namespace Script {

using Chess = TableEnums::ChessColourType; // board colours
using Colour = TableEnums::ColourType;     // mana and combo colours

// The hero's index among our units (minion slots are 0..3).
inline constexpr int kHero = 4;

// ---- Units ----

struct Unit {
    bool enemy = false; // an enemy slot (GameFightC::Enemys), else ours (GameFightC::Minions, 4 the hero)
    int slot = -1;      // -1: no unit (a refused click, an empty pick)
    int card = 0;       // the occupant's card number when the unit was taken
    int stamp = 0;      // which occupant: an enemy slot's refill count, a minion's copy number

    explicit operator bool() const { return slot >= 0; }
    bool IsHero() const { return !enemy && slot == kHero; }
};

Unit MinionAt(int slot);
Unit EnemyAt(int slot);
Unit HeroUnit();
Unit Of(const MinionC& m);
Unit Of(const EnemyC& e);

// The slot still holds the unit's occupant (and is occupied); the hero always is.
bool Present(const Unit& u);
// The slot holds some occupant now.
bool Occupied(const Unit& u);

MinionC* AsMinion(const Unit& u);
MinionSkill* MinionBehaviour(const Unit& u);
EnemyC* AsEnemy(const Unit& u);
// The unit's object (the hero block for the hero), null when the fight has none.
hx::Entity* Object(const Unit& u);
// Where an effect at the unit stands: its object's position, else the slot's fixed point.
hx::Vec3 Point(const Unit& u);

// Live stats read now (0 for an empty slot or no unit).
int NowAttack(const Unit& u);
int NowMagic(const Unit& u);
int NowHealth(const Unit& u);
int MaxHealth(const Unit& u);
int NowShield(const Unit& u);
bool HasState(const Unit& u, int type);
// Date[i] of the unit's state `type`, 0 without it.
int StateDate(const Unit& u, int type, int i = 0);

// ---- The clicked object of an aimed skill ----

// An occupied enemy slot, else no unit.
Unit ClickedEnemy(const hx::Handle<hx::Entity>& target);
// An occupied minion slot (the caster itself included), else no unit.
Unit ClickedMinion(const hx::Handle<hx::Entity>& target);
// A board piece of an element colour, else null.
ChessColour* ClickedPiece(const hx::Handle<hx::Entity>& target);

// ---- Slots and picks ----

// The occupied slots of a side in slot order.
std::vector<int> Occupied(bool enemySide);
// Those that `keep(Unit)` accepts.
template <class Keep> std::vector<int> OccupiedWhere(bool enemySide, Keep keep) {
    std::vector<int> kept;
    for (int slot : Occupied(enemySide)) {
        if (keep(enemySide ? EnemyAt(slot) : MinionAt(slot))) {
            kept.push_back(slot);
        }
    }
    return kept;
}
// One uniform draw among the slots (a single integer draw over 0..count-1); -1 and no draw when there
// are none: a script then ends quietly, its cost already paid.
int Pick(const std::vector<int>& slots);

// The lane across from a unit in `slot` (either side): the front slot (0 or 1) and the back one behind it.
struct Lane {
    int front = 0;
    int back = 2;
};
Lane LaneOf(int slot);

// ---- Hits (through GameFightC::DamageEffects / HurtEffects: shield first, numbers, counters) ----

enum class Kind { Attack, Magic, Pure };

// A hit on the unit's slot, whoever stands there now; returns the health it took (0 for the hero). A hit
// of 0 or less deals nothing.
int Hit(const Unit& target, int amount, Kind kind);
// A hit straight off the health, the shield untouched: the unit's own intake of an attack hit decides the
// damage, a number pops up and the health drops. Returns the damage. On the hero it is a plain attack hit.
int Direct(const Unit& target, int amount);

// value x factor in single precision, truncated toward zero (2.5M, 0.7A ...).
int Times(int value, float factor);

// ---- Gains, states, cooldowns (the riders: only on the unit taken, while `Present`) ----

void Heal(const Unit& u, int amount);
void GainShield(const Unit& u, int amount);
void Mana(const Unit& minion, Colour colour, int amount);
void AddState(const Unit& u, int type, int rank, bool reducible, std::vector<int> date = {});
void CloseState(const Unit& u, int type);
// An enemy's action count-down: down by n (negative: up).
void Cooldown(const Unit& enemy, int n);

// ---- The board (GameManager; each caps its count at the pieces there are) ----

void ChessAdd(int n, Chess colour);
void ChessTrans(int n, Chess from, Chess to);
void ClearColorChess(int n, Chess colour);
void DeletaColorChess(int n, Chess colour);
void DeleUnColorChess(int n, Chess colour);
void ChessBoom(int n, Chess colour);
void FreezeChess(int n);
// Normal pieces of the colour.
int Count(Chess colour);
// The board colours that card `card` takes (Globle::GetColourTypes).
std::vector<Chess> ColoursOf(int card);
// The sharing of `amount` pieces over `colours` in turns, each share capped by the colour's normal pieces
// counted at its turn; it stops when the amount is used up or after as many misses as there are colours
// (a miss is a turn whose colour has nothing left; misses are never forgiven). Shares in list order.
std::vector<int> Share(int amount, const std::vector<Chess>& colours);

// ---- Effects of a card (the rest: Effects::) ----

// The effect object of card `card` at the unit, destroyed `seconds` later (0: kept).
hx::Entity* CardEffectAt(int card, const Unit& at, float seconds);
// Card `card`'s projectile from one unit's point at another's slot; wait for it with Effects::Landed.
hx::Handle<hx::Entity> Shot(int card, const Unit& from, const Unit& to);

} // namespace Script
