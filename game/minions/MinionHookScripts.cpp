// The attack hooks of particular cards: what they add to the damage of an attack hit, what follows a hit,
// and the skill hit of their free attacks. Keyed by the card's own number; L is the copy's Level, A and M
// the live attack and magic, the target the slot's EnemyNumber (-1 while a minion is the target). The
// rules that touch the target apply only to an enemy target.

#include "engine/platform/Random.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/GameFightC.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSkill.h"

#include <functional>

namespace {

using namespace Script;
using Nation = TableEnums::NationType;
using Job = TableEnums::JobType;

MinionC& Me(MinionSkill& s) {
    return *s.MinionC;
}
int A(MinionSkill& s) {
    return Me(s).NowAttack;
}
int M(MinionSkill& s) {
    return Me(s).NowMagic;
}
int L(MinionSkill& s) {
    return Me(s).TheCard.Level;
}
// The enemy the attack in flight aims at; no unit while a minion is the target.
Unit Foe(MinionSkill& s) {
    return s.EnemyNumber >= 0 ? EnemyAt(s.EnemyNumber) : Unit{};
}

void EachOccupiedMinion(const std::function<void(MinionSkill&)>& each) {
    for (int slot : Occupied(false)) {
        each(*FightQuery::MinionBehaviour(slot));
    }
}

// The copy's own stats are above its table row (an upgraded or trained card).
bool AboveTable(const MinionC& m) {
    const Globle* g = FightQuery::Run();
    const CardDateBase::Card* row = g ? g->CardRow(m.TheCard.Number) : nullptr;
    return row && (m.TheCard.Attack > row->Attack || m.TheCard.Magic > row->Magic ||
                   m.TheCard.Health > row->Health || m.TheCard.Shield > row->Shield);
}

// ---- Damage of an attack hit ----

int Damage9(MinionSkill& s, int number) {
    if (const Unit foe = Foe(s)) {
        AddState(foe, 1, L(s) + 1, false);
    }
    return number;
}

int Damage26(MinionSkill&, int number) {
    return Count(Chess::Attack_Sword) > 2 ? number * 2 : number;
}

// The attack goes past the shield straight into the health; the plain hit then deals nothing.
int Damage155(MinionSkill& s, int number) {
    ChessTrans(L(s) + 2, Chess::Water_Blue, Chess::Attack_Sword);
    if (const Unit foe = Foe(s)) {
        Direct(foe, A(s));
        return 0;
    }
    return number;
}

int Damage173(MinionSkill& s, int number) {
    return Me(s).NowShield >= 2 ? number + Me(s).NowShield / 2 : number;
}

int Damage201(MinionSkill&, int number) {
    const Globle* g = FightQuery::Run();
    for (int card : {198, 199, 200, 202}) {
        if (g && g->IsInDeck(card)[0] == 1) {
            return number * 2;
        }
    }
    return number;
}

int Damage210(MinionSkill& s, int number) {
    ChessTrans(L(s) + 4, Chess::Water_Blue, Chess::Earth_Brown);
    return number;
}

int Damage218(MinionSkill& s, int number) {
    if (const Unit foe = Foe(s); foe && NowMagic(foe) <= 0) {
        AddState(foe, 26, 1, false, {L(s) + 2});
    }
    return number;
}

// An enemy without magic may turn into enemy 218, keeping its health when that is below 218's own.
int Damage220(MinionSkill& s, int number) {
    const Unit foe = Foe(s);
    EnemyC* e = AsEnemy(foe);
    const Globle* g = FightQuery::Run();
    if (!e || !e->Occupied() || NowMagic(foe) > 0) {
        return number;
    }
    const int r = hx::Random::range(1, 101);
    if (r < 3 * A(s)) {
        const int before = e->NowHealth;
        const auto* table = g && g->EnemyDateBase ? &g->EnemyDateBase->EnemyDate : nullptr;
        const int rowHealth = table && table->size() > 218 ? (*table)[218].Health : 0;
        e->IntoDate(218);
        if (before < rowHealth) {
            e->NowHealth = before;
            e->RefreshStats();
        }
    }
    return number;
}

int Damage227(MinionSkill& s, int number) {
    const Unit foe = Foe(s);
    return foe && NowShield(foe) > 0 ? number + Times(A(s), 1.5f) : number;
}

int Damage245(MinionSkill& s, int number) {
    int beasts = 0;
    for (int slot = 0; slot < 4; ++slot) {
        if (const MinionC* m = FightQuery::Minion(slot); m && m->TheCard.nationType == Nation::Beast) {
            ++beasts;
        }
    }
    return number + (L(s) + 2) * beasts;
}

int Damage246(MinionSkill& s, int number) {
    ChessAdd(L(s) + 4, Chess::Earth_Brown);
    return number;
}

int Damage248(MinionSkill& s, int number) {
    if (const Unit foe = Foe(s)) {
        AddState(foe, 0, L(s) + 3, true);
    }
    return number;
}

int Damage317(MinionSkill&, int number) {
    const GameFightC* fight = FightQuery::Fight();
    const EnvironmentStates* env = fight ? fight->EnvironmentStates.get() : nullptr;
    for (int type = 1; env && type <= 6; ++type) {
        if (env->GetStateNumber(type) >= 0) {
            return number * 2;
        }
    }
    return number;
}

int Damage342(MinionSkill&, int number) {
    return number * 2;
}

// A second blow of the attack; a kill with it, or a blow on an undead, fills every minion's charge.
int Damage348(MinionSkill& s, int number) {
    const Unit foe = Foe(s);
    if (!foe) {
        return number;
    }
    const int health = NowHealth(foe);
    const EnemyC* e = AsEnemy(foe);
    const bool undead = e && e->TheCard.nationType == Nation::Undead;
    if (Hit(foe, A(s), Kind::Attack) >= health || undead) {
        const int magic = M(s);
        EachOccupiedMinion([magic](MinionSkill& m) { m.ManaAdd(Colour::All, magic); });
    }
    return 0;
}

// ---- After a hit ----

void After17(MinionSkill& s, bool) {
    const int attack = A(s);
    EachOccupiedMinion([attack](MinionSkill& m) { m.BeShield(attack); });
}

void After26(MinionSkill&, bool) {
    DeletaColorChess(3, Chess::Attack_Sword);
}

// The thrust goes on into the enemy behind the front one it hit.
void After280(MinionSkill& s, bool IsAttackMinion) {
    const Unit foe = Foe(s);
    GameFightC* fight = FightQuery::Fight();
    if (IsAttackMinion || !foe || !fight) {
        return;
    }
    Effects::Spawn(fight->Through, Point(foe), nullptr, 1.0f);
    if (foe.slot <= 1) {
        Hit(EnemyAt(foe.slot + 2), A(s), Kind::Attack);
    }
}

void After300(MinionSkill& s, bool) {
    ChessAdd(Times(M(s), 1.5f), Chess::Fire_Red);
}

void After302(MinionSkill& s, bool) {
    const int amount = 2 * M(s);
    for (int slot : Occupied(false)) {
        if (FightQuery::Minion(slot)->TheCard.JobType == Job::Wizard) {
            FightQuery::MinionBehaviour(slot)->BeShield(amount);
        }
    }
}

void After303(MinionSkill& s, bool) {
    ChessAdd(2 * M(s), Chess::Attack_Sword);
}

void After326(MinionSkill& s, bool) {
    s.BeHealth(A(s));
    ClearColorChess(L(s) + 2, Chess::Dark_Purple);
}

void After341(MinionSkill& s, bool) {
    ChessTrans(Times(A(s), 0.5f), Chess::Dark_Purple, Chess::Light_Yellow);
}

void After342(MinionSkill& s, bool) {
    Hit(Of(Me(s)), Times(A(s), 0.5f), Kind::Attack);
}

// ---- Skill hits of free attacks ----

void LaneBoth(MinionSkill& s, int amount) {
    const Lane lane = LaneOf(Me(s).PosNumber);
    Hit(EnemyAt(lane.front), amount, Kind::Attack);
    Hit(EnemyAt(lane.back), amount, Kind::Attack);
}

void Skill12(MinionSkill& s) {
    LaneBoth(s, 2 * A(s));
}

void Skill16(MinionSkill& s) {
    Hit(Foe(s), Times(A(s), 1.5f), Kind::Attack);
}

void Skill21(MinionSkill& s) {
    Hit(Foe(s), A(s), Kind::Attack);
}

void Skill52(MinionSkill& s) {
    Hit(Foe(s), Times(A(s), 2.5f), Kind::Attack);
}

void Skill55(MinionSkill& s) {
    const Lane lane = LaneOf(Me(s).PosNumber);
    Direct(EnemyAt(lane.front), 3 * A(s));
    Direct(EnemyAt(lane.back), 3 * A(s));
}

void Skill68(MinionSkill& s) {
    const int attack = s.GetStatesNumber(15) >= 0 ? 2 * A(s) : A(s);
    Hit(Foe(s), s.AttackDamage(attack), Kind::Attack);
}

void Skill93(MinionSkill& s) {
    Hit(Foe(s), 2 * A(s), Kind::Attack);
}

void Skill98(MinionSkill& s) {
    Hit(Foe(s), Times(A(s), s.GetStatesNumber(15) >= 0 ? 2.5f : 1.5f), Kind::Attack);
    Me(s).AddStates(15, 2, true, {});
}

void Skill182(MinionSkill& s) {
    Hit(Foe(s), s.AttackDamage(2 * A(s)), Kind::Attack);
}

void Skill188(MinionSkill& s) {
    LaneBoth(s, AboveTable(Me(s)) ? 2 * A(s) : A(s));
}

void Skill198(MinionSkill& s) {
    Cooldown(Foe(s), -1);
    Hit(Foe(s), s.AttackDamage(A(s)), Kind::Attack);
}

void Skill246(MinionSkill& s) {
    Hit(Foe(s), s.AttackDamage(A(s)), Kind::Attack);
}

void Skill251(MinionSkill& s) {
    Hit(Foe(s), s.AttackDamage(A(s)), Kind::Attack);
    s.BeHealth(Times(A(s), 1.5f));
    ClearColorChess(L(s) + 2, Chess::Earth_Brown);
    ClearColorChess(L(s) + 2, Chess::Water_Blue);
}

// The strike goes past the shield; then the card turns into card 266, a card of no pile.
void Skill265(MinionSkill& s) {
    if (EnemyC* e = AsEnemy(Foe(s)); e && e->Occupied()) {
        Direct(Foe(s), s.AttackDamage(A(s)));
    }
    const Globle* g = FightQuery::Run();
    const CardDateBase::Card* row = g ? g->CardRow(266) : nullptr;
    if (!row) {
        return;
    }
    CardDateBase::Card next = *row;
    next.Fix = Me(s).TheCard.Fix;
    Me(s).InsMinion(next);
    Me(s).TheCard.OnlyNumber = -1;
}

} // namespace

void FillMinionHookScripts(MinionScripts::Tables& tables) {
    auto& t = tables.Hooks;
    t.At(9).AttackDamage = &Damage9;
    t.At(41).AttackDamage = &Damage9;
    t.At(26).AttackDamage = &Damage26;
    t.At(155).AttackDamage = &Damage155;
    t.At(173).AttackDamage = &Damage173;
    t.At(201).AttackDamage = &Damage201;
    t.At(210).AttackDamage = &Damage210;
    t.At(218).AttackDamage = &Damage218;
    t.At(220).AttackDamage = &Damage220;
    t.At(227).AttackDamage = &Damage227;
    t.At(245).AttackDamage = &Damage245;
    t.At(246).AttackDamage = &Damage246;
    t.At(248).AttackDamage = &Damage248;
    t.At(317).AttackDamage = &Damage317;
    t.At(342).AttackDamage = &Damage342;
    t.At(348).AttackDamage = &Damage348;

    t.At(17).AfterAttack = &After17;
    t.At(26).AfterAttack = &After26;
    t.At(280).AfterAttack = &After280;
    t.At(300).AfterAttack = &After300;
    t.At(302).AfterAttack = &After302;
    t.At(303).AfterAttack = &After303;
    t.At(326).AfterAttack = &After326;
    t.At(341).AfterAttack = &After341;
    t.At(342).AfterAttack = &After342;

    t.At(12).SkillHit = &Skill12;
    t.At(16).SkillHit = &Skill16;
    t.At(221).SkillHit = &Skill16;
    t.At(21).SkillHit = &Skill21;
    t.At(59).SkillHit = &Skill21;
    t.At(52).SkillHit = &Skill52;
    t.At(55).SkillHit = &Skill55;
    t.At(68).SkillHit = &Skill68;
    t.At(93).SkillHit = &Skill93;
    t.At(213).SkillHit = &Skill93;
    t.At(98).SkillHit = &Skill98;
    t.At(182).SkillHit = &Skill182;
    t.At(188).SkillHit = &Skill188;
    t.At(198).SkillHit = &Skill198;
    t.At(246).SkillHit = &Skill246;
    t.At(251).SkillHit = &Skill251;
    t.At(265).SkillHit = &Skill265;
}
