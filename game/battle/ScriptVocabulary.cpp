/*
 * Turns the side-and-slot units that scripts pass around into live fight objects, and carries out
 * the scripts' hits, gains, state changes and board changes on them. A Unit holds numbers and no
 * pointer, so each word looks the slot up again through FightQuery and copes with an occupant that
 * changed while a script waited. Hits act on whoever stands in the slot now, while heals, shields,
 * mana, states and cooldowns first ask Present whether the original occupant is still there. Board
 * words all go through OnBoard, which drops the call when there is no board.
 */
#include "game/battle/ScriptVocabulary.h"

#include "engine/platform/Random.h"
#include "game/battle/ChessColour.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/PopupTemplates.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/UnitStates.h"

namespace Script {

namespace {

// The pointer leads into the live component's own list, so use it at once and don't keep it across
// a wait. Null means that neither a minion nor an enemy was found, which callers read as having no
// states.
const std::vector<StatesDate::State>* StatesOf(const Unit& u) {
    if (const MinionC* m = AsMinion(u)) {
        return &m->states;
    }
    if (const EnemyC* e = AsEnemy(u)) {
        return &e->states;
    }
    return nullptr;
}

// Keeps the null check for the board in one place. The operation runs before this returns, so the
// lambdas below can capture their arguments by reference.
template <class Op> void OnBoard(Op op) {
    if (GameManager* board = FightQuery::Board()) {
        op(*board);
    }
}

} // namespace

// ---- Units ----

Unit MinionAt(int slot) {
    // The slot is filled in even when nobody stands there, so the unit still tests true as a bool.
    // An empty slot shows only in card staying 0, which is what Present checks.
    Unit u;
    u.slot = slot;
    if (const MinionC* m = FightQuery::Minion(slot)) {
        u.card = m->TheCard.Number;
        u.stamp = m->TheCard.OnlyNumber;
    }
    return u;
}

Unit EnemyAt(int slot) {
    Unit u;
    u.enemy = true;
    u.slot = slot;
    if (const EnemyC* e = FightQuery::Enemy(slot)) {
        // Card and stamp together identify the occupant. If an enemy with card 5 is replaced by
        // another with card 5, the cards match but the wave numbers differ, so Present turns
        // false.
        u.card = e->TheCard.Number;
        u.stamp = e->WaveNumber;
    }
    return u;
}

// Card and stamp stay 0 for the hero, which is why Present and Occupied must ask IsHero before
// they look at anything else.
Unit HeroUnit() {
    Unit u;
    u.slot = kHero;
    return u;
}

// Takes the unit from the slot named by PosNumber, not from the object itself, so PosNumber must
// agree with the place the fight holds it in.
Unit Of(const MinionC& m) {
    return MinionAt(m.PosNumber);
}

Unit Of(const EnemyC& e) {
    return EnemyAt(e.PosNumber);
}

bool Present(const Unit& u) {
    if (u.IsHero()) {
        return FightQuery::Hero() != nullptr;
    }
    // A unit taken from an empty slot has card 0 and stamp 0. Without this check it would equal a
    // slot that is still empty and count as present.
    if (!u || u.card == 0) {
        return false;
    }
    const Unit now = u.enemy ? EnemyAt(u.slot) : MinionAt(u.slot);
    return now.card == u.card && now.stamp == u.stamp;
}

bool Occupied(const Unit& u) {
    if (u.IsHero()) {
        return FightQuery::Hero() != nullptr;
    }
    return u.enemy ? FightQuery::EnemyOccupied(u.slot) : FightQuery::MinionOccupied(u.slot);
}

// Gives the slot's present minion without comparing card or stamp. A script that has waited and
// needs the same minion must ask Present as well.
MinionC* AsMinion(const Unit& u) {
    return u && !u.enemy ? FightQuery::Minion(u.slot) : nullptr;
}

MinionSkill* MinionBehaviour(const Unit& u) {
    return u && !u.enemy ? FightQuery::MinionBehaviour(u.slot) : nullptr;
}

EnemyC* AsEnemy(const Unit& u) {
    return u && u.enemy ? FightQuery::Enemy(u.slot) : nullptr;
}

hx::Entity* Object(const Unit& u) {
    return u ? Effects::UnitObject(u.enemy, u.slot) : nullptr;
}

hx::Vec3 Point(const Unit& u) {
    if (const hx::Entity* e = Object(u)) {
        return e->transform().position();
    }
    return Effects::SlotPoint(u.enemy, u.slot);
}

// The stat readers share one order: minion, enemy, then hero. They read the current occupant, so a
// value taken after a wait may belong to a newcomer.
int NowAttack(const Unit& u) {
    if (const MinionC* m = AsMinion(u)) {
        return m->NowAttack;
    }
    if (const EnemyC* e = AsEnemy(u)) {
        return e->NowAttack;
    }
    const HeroC* hero = u.IsHero() ? FightQuery::Hero() : nullptr;
    return hero ? hero->NowAttack : 0;
}

int NowMagic(const Unit& u) {
    if (const MinionC* m = AsMinion(u)) {
        return m->NowMagic;
    }
    if (const EnemyC* e = AsEnemy(u)) {
        return e->NowMagic;
    }
    const HeroC* hero = u.IsHero() ? FightQuery::Hero() : nullptr;
    return hero ? hero->NowMagic : 0;
}

int NowHealth(const Unit& u) {
    if (const MinionC* m = AsMinion(u)) {
        return m->NowHealth;
    }
    if (const EnemyC* e = AsEnemy(u)) {
        return e->NowHealth;
    }
    const HeroC* hero = u.IsHero() ? FightQuery::Hero() : nullptr;
    return hero ? hero->NowHealth : 0;
}

int MaxHealth(const Unit& u) {
    if (const MinionC* m = AsMinion(u)) {
        return m->MaxHealth;
    }
    if (const EnemyC* e = AsEnemy(u)) {
        return e->MaxHealth;
    }
    const HeroC* hero = u.IsHero() ? FightQuery::Hero() : nullptr;
    return hero ? hero->MaxHealth : 0;
}

int NowShield(const Unit& u) {
    if (const MinionC* m = AsMinion(u)) {
        return m->NowShield;
    }
    if (const EnemyC* e = AsEnemy(u)) {
        return e->NowShield;
    }
    const HeroC* hero = u.IsHero() ? FightQuery::Hero() : nullptr;
    return hero ? hero->NowShield : 0;
}

bool HasState(const Unit& u, int type) {
    const auto* states = StatesOf(u);
    return states && UnitStates::Find(*states, type) >= 0;
}

int StateDate(const Unit& u, int type, int i) {
    const auto* states = StatesOf(u);
    const int pos = states ? UnitStates::Find(*states, type) : -1;
    // Both a missing list and a missing state arrive here as -1. They must leave before the cast
    // below, where -1 would become a huge index.
    if (pos < 0 || i < 0) {
        return 0;
    }
    const auto& date = (*states)[static_cast<std::size_t>(pos)].Date;
    // The list's length varies, so an index past its end reads as 0: with two numbers stored, i =
    // 2 gives 0.
    return static_cast<std::size_t>(i) < date.size() ? date[static_cast<std::size_t>(i)] : 0;
}

// ---- The clicked object ----

Unit ClickedEnemy(const hx::Handle<hx::Entity>& target) {
    const EnemyC* e = target ? target->getComponent<EnemyC>() : nullptr;
    // An empty slot can still carry its component, so the card number decides. Every refusal ends
    // in a default Unit with slot -1, which a script catches with a plain `if (!foe)`.
    return e && e->TheCard.Number != 0 ? Of(*e) : Unit{};
}

Unit ClickedMinion(const hx::Handle<hx::Entity>& target) {
    const MinionC* m = target ? target->getComponent<MinionC>() : nullptr;
    return m && m->TheCard.Number != 0 ? Of(*m) : Unit{};
}

ChessColour* ClickedPiece(const hx::Handle<hx::Entity>& target) {
    ChessColour* piece = target ? target->getComponent<ChessColour>() : nullptr;
    if (!piece) {
        return nullptr;
    }
    const Chess c = piece->ThisColour();
    // These three colours are the ones a script can't pick; a click on one of them reads the same
    // as a click on no piece.
    return c == Chess::Attack_Sword || c == Chess::Poison_Green || c == Chess::Hurt_Black ? nullptr : piece;
}

// ---- Slots ----

std::vector<int> Occupied(bool enemySide) {
    return enemySide ? FightQuery::OccupiedEnemySlots() : FightQuery::OccupiedMinionSlots();
}

int Pick(const std::vector<int>& slots) {
    if (slots.empty()) {
        return -1;
    }
    // The upper bound is left out of the draw, so size() can be passed as it is. The result is a
    // slot, not a position in the list: {1, 3} yields 1 or 3.
    return slots[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(slots.size())))];
}

// Slots pair up by parity: slot 3 gives front 1 and back 3, slot 2 gives front 0 and back 2. The
// hero's slot 4 is even and so gets the lane 0 and 2.
Lane LaneOf(int slot) {
    const int front = slot % 2 == 1 ? 1 : 0;
    return Lane{front, front + 2};
}

// ---- Hits ----

int Hit(const Unit& target, int amount, Kind kind) {
    GameFightC* fight = FightQuery::Fight();
    if (!fight || !target || amount <= 0) {
        return 0;
    }
    // Pure sets neither flag, so the routing sees a hit that is neither attack nor magic.
    const bool attack = kind == Kind::Attack;
    const bool magic = kind == Kind::Magic;
    return target.enemy ? fight->DamageEffects(target.slot, amount, attack, magic)
                        : fight->HurtEffects(target.slot, amount, attack, magic);
}

// Like Hit, this strikes the current occupant: the card is only tested for being non-zero, never
// compared with the one in the target. A script that must not hit a newcomer has to check Present
// first.
int Direct(const Unit& target, int amount) {
    if (target.IsHero()) {
        return Hit(target, amount, Kind::Attack); // the hero has no shield step to pass by
    }
    if (EnemyC* e = AsEnemy(target); e && e->TheCard.Number != 0) {
        const int d = e->HurtNumber(amount, true, false);
        PopupTemplates::ShowHurt(e->entity()->transform().position(), -d);
        e->ChangeStats(1, -d);
        return d;
    }
    MinionC* m = AsMinion(target);
    MinionSkill* s = MinionBehaviour(target);
    // Both components are needed, because the damage is worked out by MinionSkill while the health
    // is changed on MinionC.
    if (m && s && m->TheCard.Number != 0) {
        const int d = s->HurtNumber(amount, true, false, true);
        PopupTemplates::ShowHurt(m->entity()->transform().position(), -d);
        m->ChangeStats(1, -d);
        return d;
    }
    return 0;
}

// 7 by 2.5 is 17.5 and gives 17; -3 by 2.5 is -7.5 and gives -7.
int Times(int value, float factor) {
    return static_cast<int>(static_cast<float>(value) * factor);
}

// ---- Gains, states, cooldowns ----
// These are the riders of a hit: they land on the unit the script took, never on the occupant a wave
// refill or a summon put into its slot since.

void Heal(const Unit& u, int amount) {
    if (!Present(u)) {
        return;
    }
    if (MinionSkill* s = MinionBehaviour(u)) {
        s->BeHealth(amount);
    } else if (EnemyC* e = AsEnemy(u)) {
        e->BeHealth(amount);
    }
}

void GainShield(const Unit& u, int amount) {
    if (!Present(u)) {
        return;
    }
    if (MinionSkill* s = MinionBehaviour(u)) {
        s->BeShield(amount);
    } else if (EnemyC* e = AsEnemy(u)) {
        e->BeShield(amount);
    }
}

void Mana(const Unit& minion, Colour colour, int amount) {
    // An enemy unit has no MinionSkill here, so mana meant for one is dropped.
    if (MinionSkill* s = MinionBehaviour(minion); s && Present(minion)) {
        s->ManaAdd(colour, amount);
    }
}

void AddState(const Unit& u, int type, int rank, bool reducible, std::vector<int> date) {
    if (!Present(u)) {
        return;
    }
    if (MinionC* m = AsMinion(u)) {
        m->AddStates(type, rank, reducible, std::move(date));
    } else if (EnemyC* e = AsEnemy(u)) {
        e->AddStates(type, rank, reducible, std::move(date));
    }
}

void CloseState(const Unit& u, int type) {
    if (!Present(u)) {
        return;
    }
    if (MinionSkill* s = MinionBehaviour(u)) {
        // States are closed by position in the list, not by type, so the position is looked up
        // right before use. One call closes at most one entry.
        if (const int pos = s->GetStatesNumber(type); pos >= 0) {
            s->CloseStates(pos);
        }
    } else if (EnemyC* e = AsEnemy(u)) {
        if (const int pos = e->GetStatesNumber(type); pos >= 0) {
            e->CloseStates(pos);
        }
    }
}

void Cooldown(const Unit& enemy, int n) {
    if (EnemyC* e = AsEnemy(enemy); e && Present(enemy)) {
        e->ColdNumberReduce(n);
    }
}

// ---- The board ----

void ChessAdd(int n, Chess colour) {
    OnBoard([&](GameManager& b) { b.ChessAdd(n, colour); });
}
void ChessTrans(int n, Chess from, Chess to) {
    OnBoard([&](GameManager& b) { b.ChessTrans(n, from, to); });
}
void ClearColorChess(int n, Chess colour) {
    OnBoard([&](GameManager& b) { b.ClearColorChess(n, colour); });
}
void DeletaColorChess(int n, Chess colour) {
    OnBoard([&](GameManager& b) { b.DeletaColorChess(n, colour); });
}
void DeleUnColorChess(int n, Chess colour) {
    OnBoard([&](GameManager& b) { b.DeleUnColorChess(n, colour); });
}
void ChessBoom(int n, Chess colour) {
    OnBoard([&](GameManager& b) { b.ChessBoom(n, colour); });
}
void FreezeChess(int n) {
    OnBoard([&](GameManager& b) { b.FreezeChess(n); });
}

int Count(Chess colour) {
    const GameManager* board = FightQuery::Board();
    // Without a board each colour counts 0, so Share then hands out nothing.
    return board ? board->GetChessNumber(GameManager::ChessType::Normal, colour) : 0;
}

std::vector<Chess> ColoursOf(int card) {
    const Globle* g = FightQuery::Run();
    return g ? g->GetColourTypes(card) : std::vector<Chess>{};
}

// The shares can add up to less than the amount. With 5 to share over two colours having 1 and 9
// pieces, the turns give 1, 1, miss, 2, miss, and the second miss ends it at {1, 2}. Each list
// entry is capped on its own, so a colour listed twice could be given more pieces than it has.
std::vector<int> Share(int amount, const std::vector<Chess>& colours) {
    std::vector<int> share(colours.size(), 0);
    const int n = static_cast<int>(colours.size());
    int misses = 0;
    // An empty colour list makes n 0, so the loop never starts and k % n can't divide by zero.
    for (int k = 0; amount > 0 && misses < n; ++k) {
        const auto i = static_cast<std::size_t>(k % n);
        if (share[i] < Count(colours[i])) {
            ++share[i];
            --amount;
        } else {
            ++misses;
        }
    }
    return share;
}

// ---- Effects of a card ----

hx::Entity* CardEffectAt(int card, const Unit& at, float seconds) {
    return Effects::CardEffect(card, Point(at), seconds);
}

hx::Handle<hx::Entity> Shot(int card, const Unit& from, const Unit& to) {
    // The start is a point fixed at launch, while the target is passed on as side and slot.
    return Effects::Shoot(Effects::CardTemplate(card), Point(from), to.enemy, to.slot);
}

} // namespace Script
