// The blows of the enemy cards whose skill attacks land a hit of their own (EnemyC::SkillAnimation with
// IsSkill set). The target is the attack's OurNumber (a minion slot, 4 the hero); A is the caster's
// NowAttack and L its card's Level at the hit frame.

#include "engine/platform/Random.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemySpells.h"
#include "game/hero/PopupTemplates.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

namespace {

using namespace Script;
using Nation = TableEnums::NationType;

Unit Target(const EnemyC& e) {
    return e.OurNumber == kHero ? HeroUnit() : MinionAt(e.OurNumber);
}

int L(const EnemyC& e) {
    return e.TheCard.Level;
}

// The plain hit of a blow: the routing, shield first.
void Blow(EnemyC& e, int amount) {
    e.HitOurs(e.OurNumber, amount, true, false);
}

// Both minion slots of the caster's lane, front first, whether or not they are occupied.
template <class Each> void LanePair(const EnemyC& e, Each each) {
    const Lane lane = LaneOf(e.PosNumber);
    each(MinionAt(lane.front));
    each(MinionAt(lane.back));
}

void Hit12(EnemyC& e) {
    LanePair(e, [&](const Unit& u) { e.HitOurs(u.slot, 2 * e.NowAttack, true, false); });
}

void Hit16(EnemyC& e) {
    Blow(e, Times(e.NowAttack, 1.5f));
}

void HitA(EnemyC& e) {
    Blow(e, e.NowAttack);
}

void Hit2A(EnemyC& e) {
    Blow(e, 2 * e.NowAttack);
}

// Dark pieces spared, the others lose L + 4, or three times as many when the blow took more than the
// health the minion had.
void Hit44(EnemyC& e) {
    const Unit target = Target(e);
    MinionC* m = AsMinion(target);
    MinionSkill* s = MinionBehaviour(target);
    if (!m || !s || m->TheCard.Number == 0) {
        Direct(target, e.NowAttack);
        return;
    }
    const int health = m->NowHealth;
    const int r = s->HurtNumber(e.NowAttack, true, false, true);
    DeleUnColorChess(r > health ? 3 * (L(e) + 4) : L(e) + 4, Chess::Dark_Purple);
    PopupTemplates::ShowHurt(m->entity()->transform().position(), -r);
    m->ChangeStats(1, -r);
}

void Hit52(EnemyC& e) {
    Blow(e, Times(e.NowAttack, 2.5f));
}

void Hit55(EnemyC& e) {
    LanePair(e, [&](const Unit& u) { Direct(u, 3 * e.NowAttack); });
}

void Hit98(EnemyC& e) {
    Blow(e, Times(e.NowAttack, e.GetStatesNumber(15) >= 0 ? 2.5f : 1.5f));
    e.AddStates(15, 3, true, {});
}

void Hit155(EnemyC& e) {
    Direct(Target(e), e.NowAttack);
    DeletaColorChess(L(e) + 2, Chess::Attack_Sword);
    DeleUnColorChess(L(e) + 2, Chess::Water_Blue);
}

void Hit173(EnemyC& e) {
    Blow(e, e.NowShield >= 2 ? e.NowAttack + e.NowShield / 2 : e.NowAttack);
}

void Hit188(EnemyC& e) {
    LanePair(e, [&](const Unit& u) { e.HitOurs(u.slot, e.NowAttack, true, false); });
}

// The minion's combo starts over and its charge grows.
void Hit198(EnemyC& e) {
    Blow(e, e.NowAttack);
    if (MinionC* m = AsMinion(Target(e)); m && m->TheCard.Number != 0) {
        m->NowCombo = m->MaxCombo;
        m->NowPower += L(e) + 5;
        m->RefreshStats();
    }
}

void Hit210(EnemyC& e) {
    DeletaColorChess(L(e) + 4, Chess::Water_Blue);
    DeletaColorChess(L(e) + 4, Chess::Earth_Brown);
    Blow(e, e.NowAttack);
}

void Hit218(EnemyC& e) {
    Blow(e, e.NowAttack);
    if (MinionC* m = AsMinion(Target(e)); m && m->TheCard.Number != 0 && m->NowMagic <= 0) {
        m->AddStates(26, 1, false, {L(e) + 2});
    }
}

// A minion without magic may be turned into card 218, keeping a health of 22 or less.
void Hit220(EnemyC& e) {
    Blow(e, e.NowAttack);
    MinionC* m = AsMinion(Target(e));
    const Globle* g = FightQuery::Run();
    if (!m || !g || m->TheCard.Number == 0 || m->NowMagic >= 1) {
        return;
    }
    const int d = hx::Random::range(1, 101);
    const CardDateBase::Card* row = g->CardRow(218);
    if (d >= 3 * e.NowAttack || !row) {
        return;
    }
    const int old = m->NowHealth;
    m->InsMinion(*row);
    if (old <= 22) {
        m->NowHealth = old;
        m->RefreshStats();
    }
}

void Hit221(EnemyC& e) {
    Blow(e, Times(e.NowAttack, 1.5f));
}

void Hit227(EnemyC& e) {
    const bool shielded = NowShield(Target(e)) >= 1;
    Blow(e, shielded ? Times(e.NowAttack, 2.5f) : e.NowAttack);
}

// Every beast on the enemy side adds L + 2, the caster included.
void Hit245(EnemyC& e) {
    int beasts = 0;
    for (int i = 0; i < 4; ++i) {
        if (const EnemyC* other = FightQuery::Enemy(i); other && other->TheCard.nationType == Nation::Beast) {
            ++beasts;
        }
    }
    Blow(e, e.NowAttack + (L(e) + 2) * beasts);
}

void Hit246(EnemyC& e) {
    Blow(e, e.NowAttack);
    DeleUnColorChess(L(e) + 5, Chess::Earth_Brown);
}

void Hit248(EnemyC& e) {
    Blow(e, e.NowAttack);
    ChessAdd(L(e) + 2, Chess::Poison_Green);
}

void Hit251(EnemyC& e) {
    Blow(e, e.NowAttack);
    e.BeHealth(Times(e.NowAttack, 1.5f));
    DeletaColorChess(L(e) + 3, Chess::Earth_Brown);
    DeletaColorChess(L(e) + 3, Chess::Water_Blue);
}

void Hit265(EnemyC& e) {
    Direct(Target(e), e.NowAttack);
    e.IntoDate(266);
}

// A blow that takes all the health its minion had, or falls on an undead, hurries every enemy.
void Hit348(EnemyC& e) {
    const Unit target = Target(e);
    const int health = NowHealth(target);
    const MinionC* m = AsMinion(target);
    const bool undead = m && m->TheCard.nationType == Nation::Undead;
    const int r = e.HitOurs(e.OurNumber, e.NowAttack, true, false);
    if (r >= health || undead) {
        for (int i : Occupied(true)) {
            FightQuery::Enemy(i)->ColdNumberReduce(2);
        }
    }
}

} // namespace

void FillEnemySkillHits(EnemySpells::Table& t) {
    t.At(12).hit = &Hit12;
    t.At(16).hit = &Hit16;
    t.At(21).hit = &HitA;
    t.At(44).hit = &Hit44;
    t.At(52).hit = &Hit52;
    t.At(55).hit = &Hit55;
    t.At(59).hit = &HitA;
    t.At(93).hit = &Hit2A;
    t.At(98).hit = &Hit98;
    t.At(155).hit = &Hit155;
    t.At(173).hit = &Hit173;
    t.At(182).hit = &Hit2A;
    t.At(188).hit = &Hit188;
    t.At(198).hit = &Hit198;
    t.At(210).hit = &Hit210;
    t.At(213).hit = &Hit2A;
    t.At(218).hit = &Hit218;
    t.At(220).hit = &Hit220;
    t.At(221).hit = &Hit221;
    t.At(227).hit = &Hit227;
    t.At(245).hit = &Hit245;
    t.At(246).hit = &Hit246;
    t.At(248).hit = &Hit248;
    t.At(251).hit = &Hit251;
    t.At(265).hit = &Hit265;
    t.At(342).hit = &Hit2A;
    t.At(348).hit = &Hit348;
}
