// The pass numbers that react at a minion's trigger moments: field entry, its turn start, a match of
// four or more, the hero's attack hit and a hit it took. Each is one short script of the slot.

#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>
#include <array>

namespace {

using Chess = TableEnums::ChessColourType;
using ChessType = GameManager::ChessType;
namespace Q = FightQuery;

MinionC& Slot(MinionSkill& s) {
    return *s.MinionC;
}

// Cuts toward zero, so 5 at 0.7 gives 3, and 1 at 0.5 gives 0.
int Times(int value, float factor) {
    return static_cast<int>(static_cast<float>(value) * factor);
}

hx::Vec3 Here(MinionSkill& s) {
    return s.entity()->transform().position();
}

template <class Op> void OnBoard(Op op) {
    if (GameManager* board = Q::Board()) {
        op(*board);
    }
}

int NormalPieces(Chess colour) {
    const GameManager* board = Q::Board();
    return board ? board->GetChessNumber(ChessType::Normal, colour) : 0;
}

void Hit(int enemySlot, int amount) {
    if (GameFightC* fight = Q::Fight()) {
        fight->DamageEffects(enemySlot, amount, true, false);
    }
}

// ---- Field entry ----

hx::Task Enter177(MinionSkill& s) {
    const int L = s.GetCardLevel();
    Q::CardEffect(177, Here(s), 2.0f);
    // The entering minion is covered too if its slot already counts as occupied. At level 1 the
    // state gets rank 3 and a value of 2.
    for (int slot : Q::OccupiedMinionSlots()) {
        Q::Minion(slot)->AddStates(66, L + 2, true, {L + 1});
    }
    co_return;
}

// The slot's card is set against its row in the card table, and one stat above the row is enough
// for the shield, even if others are lower. Without run data or a row there is no shield.
hx::Task Enter189(MinionSkill& s) {
    MinionC& m = Slot(s);
    const Globle* g = Q::Run();
    const ::CardDateBase::Card* row = g ? g->CardRow(m.TheCard.Number) : nullptr;
    if (row && (m.TheCard.Attack > row->Attack || m.TheCard.Magic > row->Magic ||
                m.TheCard.Health > row->Health || m.TheCard.Shield > row->Shield)) {
        s.BeShield(m.NowAttack);
    }
    co_return;
}

hx::Task Enter192(MinionSkill& s) {
    const int target = Q::RandomOccupiedEnemy();
    if (target >= 0) {
        Q::CardEffect(192, Q::Enemy(target)->entity()->transform().position(), 2.0f);
        Hit(target, 2 * Slot(s).NowAttack);
    }
    co_return;
}

// The element colours that no minion on the field takes lose pieces, dealt out one at a time.
hx::Task Enter199(MinionSkill& s) {
    const Globle* g = Q::Run();
    std::vector<Chess> left = {Chess::Dark_Purple,  Chess::Earth_Brown, Chess::Fire_Red,
                               Chess::Light_Yellow, Chess::Water_Blue,  Chess::Wind_Gary};
    // Each minion found in slots 0 to 3 strikes out the colours its card takes. Without run data
    // the loop does not start and all six remain.
    for (int slot = 0; slot < 4 && g; ++slot) {
        if (const MinionC* m = Q::Minion(slot)) {
            for (Chess fed : g->GetColourTypes(m->TheCard.Number)) {
                std::erase(left, fed);
            }
        }
    }
    const int amount = Times(Slot(s).NowAttack, 1.5f);
    Q::CardEffect(199, Here(s), 2.0f);
    // Six left means no element colour was struck out, and none left means there is no colour to
    // take from; both fall back to one general clear of the same amount.
    if (left.empty() || left.size() == 6) {
        OnBoard([amount](GameManager& b) { b.ClearColorChess(amount, Chess::Choose); });
        co_return;
    }
    std::vector<int> share(left.size(), 0);
    int given = 0;
    // Deals the amount round the colours one piece at a time: 7 over four colours gives 2, 2, 2
    // and 1. The whole deal stops at the first colour that is used up: with 2 and 5 pieces on the
    // board, 7 becomes 2 and 2.
    for (std::size_t i = 0; given < amount; i = (i + 1) % left.size()) {
        if (share[i] >= NormalPieces(left[i])) {
            break; // the colour whose turn it is has nothing left to give
        }
        ++share[i];
        ++given;
    }
    // Pieces are removed only after the deal is settled, so the counts read above are those of an
    // untouched board.
    for (std::size_t i = 0; i < left.size(); ++i) {
        const int n = share[i];
        const Chess c = left[i];
        OnBoard([n, c](GameManager& b) { b.DeletaColorChess(n, c); });
    }
}

// ---- Turn start ----

hx::Task Turn13(MinionSkill& s) {
    MinionC& m = Slot(s);
    // Nobody gets a shield once this minion's own has reached twice its attack: with attack 4 it
    // acts at shield 7 but not at 8.
    if (m.NowShield >= 2 * m.NowAttack) {
        co_return;
    }
    const int L = s.GetCardLevel();
    for (int slot : Q::OccupiedMinionSlots()) {
        if (Q::Minion(slot)->NowHealth > 0) {
            Q::MinionBehaviour(slot)->BeShield(L + 3);
        }
    }
    co_await hx::seconds(0.1f);
}

hx::Task Turn157(MinionSkill&) {
    const Globle* g = Q::Run();
    if (g && g->Money >= 400) {
        // Whole lots of 400 count: 1000 gives 2 pieces of each colour.
        const int n = g->Money / 400;
        OnBoard([n](GameManager& b) {
            b.ChessAdd(n, Chess::Attack_Sword);
            b.ChessAdd(n, Chess::Water_Blue);
        });
    }
    co_return;
}

hx::Task Turn186(MinionSkill& s) {
    const int n = s.GetCardLevel() + 3;
    // Full health takes swords from the board, and health below the maximum adds the same number
    // instead.
    if (Slot(s).NowHealth == Slot(s).MaxHealth) {
        OnBoard([n](GameManager& b) { b.DeletaColorChess(n, Chess::Attack_Sword); });
    } else {
        OnBoard([n](GameManager& b) { b.ChessAdd(n, Chess::Attack_Sword); });
    }
    co_return;
}

hx::Task Turn284(MinionSkill& s) {
    if (Slot(s).PosNumber >= 2) {
        const int n = s.GetCardLevel() + 2;
        OnBoard([n](GameManager& b) { b.ChessAdd(n, Chess::Attack_Sword); });
    }
    co_return;
}

// ---- Quads ----

hx::Task Quad1(MinionSkill& s) {
    s.BeShield(Slot(s).NowAttack);
    co_await hx::seconds(0.3f);
}

hx::Task Quad42(MinionSkill& s) {
    int target = Q::RandomOccupiedEnemy();
    if (target < 0) {
        // With no enemy the shot still flies, at slot 0, so the heal below is not lost.
        target = 0;
    }
    // The card's projectile flies to the target and the hit lands when it has burst.
    const hx::Handle<hx::Entity> shot = Effects::Shoot(Effects::CardTemplate(42), Here(s), true, target);
    co_await Effects::Landed(shot);
    // Attack is read after the landing, so a change during the flight counts. With attack 5 the
    // hit and the heal are both 3, whatever damage the hit really does.
    const int amount = Times(Slot(s).NowAttack, 0.7f);
    Hit(target, amount);
    s.BeHealth(amount);
}

hx::Task Quad196(MinionSkill& s) {
    const int n = s.GetCardLevel() + 4;
    OnBoard([n](GameManager& b) { b.ChessAdd(n, Chess::Wind_Gary); });
    co_await hx::seconds(0.3f);
}

hx::Task Quad304(MinionSkill& s) {
    const int n = Slot(s).NowMagic;
    if (n < 1) {
        co_return;
    }
    OnBoard([n](GameManager& b) { b.ChessTrans(n, Chess::Dark_Purple, Chess::Fire_Red); });
    co_await hx::seconds(0.3f);
}

// ---- After the hero's attack ----

hx::Task AfterHero286(MinionSkill& s) {
    // Only the slot that LaneBack gives is tried; when no enemy stands there, no other is looked
    // for.
    const int target = Q::LaneBack(Slot(s).PosNumber);
    if (!Q::EnemyOccupied(target)) {
        co_return;
    }
    const hx::Handle<hx::Entity> shot = Effects::Shoot(Effects::CardTemplate(286), Here(s), true, target);
    co_await Effects::Landed(shot);
    Hit(target, Slot(s).NowAttack);
}

hx::Task AfterHero290(MinionSkill& s) {
    s.BeShield(Times(Slot(s).NowAttack, 0.5f));
    co_return;
}

// ---- After a hit ----

hx::Task Hurt14(MinionSkill& s, int, bool IsAttack, bool IsMagic) {
    const int L = s.GetCardLevel();
    // A hit flagged as both is taken as an attack. One flagged as neither brings no stat or state
    // but still clears pieces, 8 of them at level 2.
    if (IsAttack) {
        Q::CardEffect(14, Here(s), 2.0f);
        Slot(s).ChangeStats(2, L + 4);
    } else if (IsMagic) {
        Q::CardEffect(14, Here(s), 2.0f);
        Slot(s).AddStates(32, 1, false, {L + 2});
    }
    OnBoard([L](GameManager& b) { b.ClearColorChess(L + 6, Chess::Choose); });
    co_return;
}

hx::Task Hurt48(MinionSkill& s, int, bool IsAttack, bool) {
    if (IsAttack) {
        Q::CardEffect(48, Here(s), 2.0f);
        for (int slot : Q::OccupiedEnemySlots()) {
            Hit(slot, Times(Slot(s).NowAttack, 0.5f));
        }
    }
    co_return;
}

// Runs on every kind of hit, since the flags are not read. With NowMagic 5, state 0 is given a
// rank of 3.
hx::Task Hurt56(MinionSkill& s, int, bool, bool) {
    Q::CardEffect(56, Here(s), 2.0f);
    for (int slot : Q::OccupiedEnemySlots()) {
        Q::Enemy(slot)->AddStates(0, Times(Slot(s).NowMagic, 0.7f), true, {});
    }
    co_return;
}

hx::Task Hurt180(MinionSkill& s, int, bool, bool) {
    Slot(s).AddStates(32, 1, false, {s.GetCardLevel() + 2});
    co_return;
}

hx::Task Hurt247(MinionSkill& s, int, bool, bool) {
    const int n = s.GetCardLevel() + 2;
    // All or nothing: at level 1 it takes 3 brown pieces to heal 3, and with 2 on the board
    // nothing happens.
    if (NormalPieces(Chess::Earth_Brown) >= n) {
        OnBoard([n](GameManager& b) { b.ClearColorChess(n, Chess::Earth_Brown); });
        s.BeHealth(n);
    }
    co_return;
}

hx::Task Hurt257(MinionSkill& s, int, bool, bool) {
    Slot(s).AddStates(32, 1, false, {Times(Slot(s).NowMagic, 0.5f)});
    co_return;
}

} // namespace

// The scripts above are local to this file, so they are reached only through this table, and a new
// one has no effect until it is set here. Fields not set here are left as they were, and the tasks
// that run the scripts test a field before calling it.
void FillMinionTriggerScripts(MinionScripts::Tables& tables) {
    auto& t = tables.Triggers;
    t.At(177).EnterField = &Enter177;
    t.At(189).EnterField = &Enter189;
    t.At(192).EnterField = &Enter192;
    t.At(199).EnterField = &Enter199;
    t.At(13).TurnStart = &Turn13;
    t.At(157).TurnStart = &Turn157;
    t.At(186).TurnStart = &Turn186;
    t.At(284).TurnStart = &Turn284;
    t.At(1).Quad = &Quad1;
    t.At(42).Quad = &Quad42;
    t.At(196).Quad = &Quad196;
    t.At(304).Quad = &Quad304;
    t.At(286).AfterHeroAttack = &AfterHero286;
    t.At(290).AfterHeroAttack = &AfterHero290;
    t.At(14).Hurt = &Hurt14;
    t.At(48).Hurt = &Hurt48;
    t.At(56).Hurt = &Hurt56;
    t.At(180).Hurt = &Hurt180;
    t.At(247).Hurt = &Hurt247;
    t.At(257).Hurt = &Hurt257;
}
