// The spell bodies of enemy cards 2 to 38 written so far. A is the caster's NowAttack, M its NowMagic
// and L its card's Level, read when the step runs; every body ends in the frame's close
// (EnemyC::Skill).

#include "game/battle/GameManager.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemySpells.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/FightQuery.h"

namespace {

using namespace Script;

int L(const EnemyC& e) {
    return e.TheCard.Level;
}

int Card(const EnemyC& e) {
    return e.TheCard.Number;
}

// The most hurt enemy is healed twice the caster's magic (not the enemy that took its place meanwhile).
hx::Task Spell2(EnemyC& e) {
    const Unit target = EnemyAt(e.IsChoiceJudge(true));
    CardEffectAt(Card(e), target, 2.0f);
    co_await hx::seconds(0.1f);
    if (Present(target)) {
        Heal(target, 2 * e.NowMagic);
    }
}

// An enemy's action comes two turns sooner (the caster may pick itself).
hx::Task Spell3(EnemyC& e) {
    CardEffectAt(Card(e), Of(e), 2.0f);
    Cooldown(EnemyAt(e.IsChoiceJudge(true)), 2);
    co_await hx::seconds(1.0f);
}

// A poisoned dart: A attack damage when it bursts, and L + 1 poison pieces.
hx::Task Spell5(EnemyC& e) {
    const Unit target = MinionAt(e.IsChoiceJudge(false));
    co_await Effects::Landed(Shot(Card(e), Of(e), target));
    Hit(target, e.NowAttack, Kind::Attack);
    ChessAdd(L(e) + 1, Chess::Poison_Green);
}

// An attack, then L + 1 hurt pieces.
hx::Task Spell9(EnemyC& e) {
    e.EnemyAttack(false);
    co_await hx::seconds(0.4f);
    ChessAdd(L(e) + 1, Chess::Hurt_Black);
}

// A skill strike at a minion; its blow lands at the clip's hit frame (the card's skill hit).
hx::Task Spell16(EnemyC& e) {
    e.IsSkill = true;
    e.EnemyFreeAttack(true, e.IsChoiceJudge(false), false);
    CardEffectAt(Card(e), Of(e), 2.0f);
    co_await hx::seconds(0.4f);
}

// An attack, then every enemy gains half the caster's attack as shield.
hx::Task Spell17(EnemyC& e) {
    e.EnemyAttack(false);
    co_await hx::seconds(0.8f);
    const int shield = e.NowAttack / 2;
    for (int slot : Occupied(true)) {
        GainShield(EnemyAt(slot), shield);
    }
}

// A whirl: 2 A attack damage to every minion, in slot order.
hx::Task Spell18(EnemyC& e) {
    CardEffectAt(Card(e), Of(e), 2.0f);
    co_await hx::seconds(0.2f);
    for (int slot : Occupied(false)) {
        Hit(MinionAt(slot), 2 * e.NowAttack, Kind::Attack);
    }
    co_await hx::seconds(1.0f);
}

// An attack that takes L + 2 swords off the board.
hx::Task Spell23(EnemyC& e) {
    e.EnemyAttack(false);
    DeletaColorChess(L(e) + 2, Chess::Attack_Sword);
    co_await hx::seconds(1.0f);
}

// A heavy attack while more than two swords of any kind lie on the board, else an attack; three swords go.
hx::Task Spell26(EnemyC& e) {
    CardEffectAt(Card(e), Of(e), 2.0f);
    co_await hx::seconds(1.0f);
    const GameManager* board = FightQuery::Board();
    const int swords = board ? board->GetChessNumber(GameManager::ChessType::Choose, Chess::Attack_Sword) : 0;
    e.EnemyAttack(swords > 2);
    DeletaColorChess(3, Chess::Attack_Sword);
}

// Every other enemy acts two turns sooner.
hx::Task Spell33(EnemyC& e) {
    for (int slot : Occupied(true)) {
        if (slot == e.PosNumber) {
            continue;
        }
        CardEffectAt(Card(e), EnemyAt(slot), 2.0f);
        Cooldown(EnemyAt(slot), 2);
    }
    co_await hx::seconds(1.0f);
}

} // namespace

void FillEnemySpells2To38(EnemySpells::Table& t) {
    t.At(2).body = &Spell2;
    t.At(3).body = &Spell3;
    t.At(5).body = &Spell5;
    t.At(9).body = &Spell9;
    t.At(16).body = &Spell16;
    t.At(17).body = &Spell17;
    t.At(18).body = &Spell18;
    t.At(23).body = &Spell23;
    t.At(26).body = &Spell26;
    t.At(33).body = &Spell33;
}
