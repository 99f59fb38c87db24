// The enemy's attacks (the lane target, the clips, where the damage lands), its free attacks, its
// shield and heal pick-ups, and the enemy side of damage intake: the changes to a hit and the reaction
// after it.

#include "engine/anim/Animator.h"
#include "engine/platform/Numeric.h"
#include "engine/platform/Random.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemyDetail.h"
#include "game/enemies/EnemySlotView.h"
#include "game/hero/PopupTemplates.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>

namespace {

using Colour = TableEnums::ChessColourType;
using Kind = GameManager::ChessType;
using enemy_detail::StateDate;

// A minion slot an enemy attack may take: it holds a card that is neither in state 14 nor 15.
bool Targetable(int slot) {
    if (!FightQuery::MinionOccupied(slot)) {
        return false;
    }
    const MinionSkill* m = FightQuery::MinionBehaviour(slot);
    return !m || (m->GetStatesNumber(14) < 0 && m->GetStatesNumber(15) < 0);
}

int Pieces(Colour colour) {
    const GameManager* board = FightQuery::Board();
    return board ? board->GetChessNumber(Kind::Normal, colour) : 0;
}

} // namespace

int EnemyC::HitOurs(int slot, int damage, bool IsAttack, bool IsMagic) {
    // An outgoing hit of 0 or less deals nothing: a lowered attack never heals the hero.
    GameFightC* fight = FightQuery::Fight();
    if (!fight || damage <= 0) {
        return 0;
    }
    return fight->HurtEffects(slot, damage, IsAttack, IsMagic);
}

int EnemyC::HitEnemy(int slot, int damage, bool IsAttack, bool IsMagic) {
    GameFightC* fight = FightQuery::Fight();
    if (!fight || damage <= 0) {
        return 0;
    }
    return fight->DamageEffects(slot, damage, IsAttack, IsMagic);
}

// ---- Attacks
// ------------------------------------------------------------------------------------------------

int EnemyC::ChoiceAttackTarget() const {
    const int front = PosNumber % 2; // lanes: slots 0/2 face minions 0/2, slots 1/3 minions 1/3
    if (Targetable(front)) {
        return front;
    }
    if (Targetable(front + 2)) {
        return front + 2;
    }
    return 4;
}

void EnemyC::EnemyAttack(bool IsHeavy) {
    if (Globle* g = FightQuery::Run()) {
        g->OpenBigTips(1);
    }
    if (GetStatesNumber(37) >= 0) {
        return;
    }
    OurNumber = ChoiceAttackTarget();
    freeOnHero_ = false;
    poseOnly_ = false;
    PlayState(OurNumber < 2 ? AttackFrontAn : OurNumber < 4 ? AttackBackAn : AttackHeroAn);
    if (IsHeavy) {
        ThisAu = HeavyAu;
        DamageNumber = hx::truncToInt(static_cast<float>(NowAttack) * 1.5f);
    } else {
        ThisAu = AttackAu;
        DamageNumber = NowAttack;
        if (FightQuery::HasItem(21)) {
            AddStates(1, 1, false, {});
        }
    }
    SetOrders(20, 21);
}

void EnemyC::EnemyFreeAttack(bool ToMinions, int pos, bool NoTarget) {
    if (GetStatesNumber(37) >= 0) {
        return;
    }
    poseOnly_ = false;
    if (ToMinions) {
        OurNumber = NoTarget ? ChoiceAttackTarget() : pos;
        ThisAu = AttackAu;
        // The hero-attack clip calls AttackAnimation at its hit; this attack lands as a free-attack hit.
        freeOnHero_ = OurNumber == 4;
        const auto slot = static_cast<std::size_t>(OurNumber);
        PlayState(OurNumber == 4 ? AttackHeroAn : slot < EFA.size() ? EFA[slot] : std::string());
    } else {
        EnemyNumber = pos;
        const auto slot = static_cast<std::size_t>(EnemyNumber);
        PlayState(slot < EFAE.size() ? EFAE[slot] : std::string());
    }
    EnemyDamageNumber = NowAttack;
    SetOrders(20, 21);
}

void EnemyC::AttackAnimation() {
    if (poseOnly_) {
        // The pose of an action that never resolved: no blow lands.
        poseOnly_ = false;
        SetOrders(13, 14);
        return;
    }
    if (freeOnHero_) {
        freeOnHero_ = false;
        SkillAnimation();
        return;
    }
    HitOurs(OurNumber, DamageNumber, true, false);
    PlayOnce(ThisAu);
    SetOrders(13, 14);
    AfterAttack();
}

void EnemyC::AttackEnemyAnimation() {
    HitEnemy(EnemyNumber, EnemyDamageNumber, true, false);
    PlayOnce(AttackAu);
    SetOrders(10, 11);
    AfterAttack();
}

void EnemyC::AfterAttack() {
    if (TheCard.Number != 17) {
        return;
    }
    const int amount = NowAttack / 2;
    for (int slot = 0; slot < 4; ++slot) {
        EnemyC* e = FightQuery::Enemy(slot);
        if (e && e->Occupied()) {
            e->BeShield(amount);
        }
    }
}

// ---- Pick-ups
// -----------------------------------------------------------------------------------------------

void EnemyC::BeShield(int number) {
    PopupTemplates::ShowGain(*entity(), number, false);
    NowShield = std::max(0, NowShield + number);
    RefreshStats();
}

void EnemyC::BeHealth(int number) {
    PopupTemplates::ShowGain(*entity(), number, true);
    ChangeStats(1, number);
}

// ---- Damage intake
// ------------------------------------------------------------------------------------------

int EnemyC::HurtNumber(int Number, bool IsAttack, bool IsMagic) {
    GameFightC* fight = FightQuery::Fight();
    GameManager* board = FightQuery::Board();
    const int L = TheCard.Level;
    int a = std::max(Number, 0);

    // Blocking states take a real hit whole and go.
    if (IsAttack && a >= 1 && GetStatesNumber(6) >= 0) {
        CloseStates(GetStatesNumber(6));
        return 0;
    }
    if (IsMagic && a >= 1 && GetStatesNumber(7) >= 0) {
        CloseStates(GetStatesNumber(7));
        return 0;
    }
    // Enemy 310 takes the hits meant for the others.
    if (fight) {
        const int guard = fight->IsOnField(false, 310);
        if (guard >= 0 && guard != PosNumber) {
            fight->DamageEffects(guard, Number, IsAttack, IsMagic);
            return 0;
        }
    }
    for (int slot = 0; slot < 4; ++slot) {
        const EnemyC* e = FightQuery::Enemy(slot);
        if (!e) {
            continue;
        }
        if (e->TheCard.Number == 25 && e->NowShield >= 1) {
            a -= e->TheCard.Level + 2;
        }
        if (e->GetStatesNumber(92) >= 0) {
            a -= StateDate(*e, 92);
        }
    }
    if (fight && TheCard.countryType == TableEnums::CountryType::GaoTa) {
        if (const EnemyC* tower = FightQuery::Enemy(fight->IsOnField(false, 306))) {
            const Globle* g = FightQuery::Run();
            const auto& c = tower->TheCard;
            a -= (g ? g->GetLevel(c.Number, c.Rare, c.Fix) : 0) + 3;
        }
    }
    if (GetStatesNumber(79) >= 0) {
        // Fire and wind pieces soak up the hit one point each, drawn one at a time.
        int fire = Pieces(Colour::Fire_Red);
        int wind = Pieces(Colour::Wind_Gary);
        const int n = std::max(0, std::min(a, fire + wind));
        a -= n;
        int fireTaken = 0;
        int windTaken = 0;
        for (int i = 0; i < n; ++i) {
            const bool preferFire = hx::Random::value() < 0.5f;
            const bool takeFire = preferFire ? fire > 0 : wind <= 0;
            if (takeFire) {
                --fire, ++fireTaken;
            } else {
                --wind, ++windTaken;
            }
        }
        if (board) {
            board->DeletaColorChess(fireTaken, Colour::Fire_Red);
            board->DeletaColorChess(windTaken, Colour::Wind_Gary);
        }
    }
    if (board && GetStatesNumber(10) >= 0) {
        board->ChessAdd(StateDate(*this, 10), Colour::Dark_Purple);
    }
    if (board && GetStatesNumber(11) >= 0) {
        board->DeleUnColorChess(StateDate(*this, 11), Colour::Dark_Purple);
    }
    if (IsAttack && GetStatesNumber(62) >= 0) {
        a += StateDate(*this, 62);
    }
    if (GetStatesNumber(74) >= 0) {
        a += StateDate(*this, 74);
    }

    switch (TheCard.Number) {
    case 4:
    case 10:
        if (IsAttack) {
            a -= L + 2;
        }
        break;
    case 11:
        if (board) {
            board->DeletaColorChess(L + 2, Colour::Attack_Sword);
        }
        break;
    case 39:
        if (board) {
            board->DeleUnColorChess(L + 3, Colour::Dark_Purple);
        }
        break;
    case 46:
        if (a >= 11 && NowAttack >= 2) {
            if (board) {
                board->DeleUnColorChess(L + 5, Colour::Dark_Purple);
            }
            AddStates(12, 1, false, {});
            a = 10;
        }
        break;
    case 154:
        if (IsAttack) {
            if (board) {
                board->DeleUnColorChess(L + 2, Colour::Water_Blue);
                board->DeletaColorChess(L + 2, Colour::Attack_Sword);
            }
        } else {
            AddStates(23, 1, false, {L + 1});
        }
        break;
    case 184:
        if (board && NowShield >= 1) {
            board->DeletaColorChess(L + 4, Colour::Attack_Sword);
        }
        break;
    case 255:
        if (NowShield >= 1) {
            if (board) {
                board->DeleUnColorChess(L + 4, Colour::Earth_Brown);
            }
            FightQuery::CardEffect(TheCard.Number, transform().position(), 2);
            const std::vector<int> minions = FightQuery::OccupiedMinionSlots();
            if (!minions.empty()) {
                const int pick = hx::Random::range(0, static_cast<int>(minions.size()));
                HitOurs(minions[static_cast<std::size_t>(pick)], NowAttack, true, false);
            }
        }
        break;
    case 267: {
        const int n = std::max(0, std::min(a, Pieces(Colour::Fire_Red)));
        if (board) {
            board->DeletaColorChess(n, Colour::Fire_Red);
        }
        a -= n;
        break;
    }
    case 310:
        a -= 10;
        break;
    default:
        break;
    }

    if (IsMagic && GetStatesNumber(88) >= 0 && a <= StateDate(*this, 88)) {
        return 0;
    }
    if (IsAttack && GetStatesNumber(90) >= 0 && (a < 0 || a <= StateDate(*this, 90))) {
        return 0;
    }
    if (a < 0) {
        return 0;
    }
    nowCor = startTask(HurtAfter(a, IsAttack, IsMagic));
    if (a > 0) {
        // The flinch only from rest: it would cut an attack clip before its hit.
        if (auto* animator = getComponent<hx::Animator>();
            animator && animator->currentStateName() == EnemySlotView::kIdle) {
            PlayState(EnemySlotView::kHurt);
        }
    }
    return a;
}

hx::Task EnemyC::HurtAfter(int number, bool IsAttack, bool IsMagic) {
    co_await hx::nextFrame();
    GameFightC* fight = FightQuery::Fight();
    GameManager* board = FightQuery::Board();
    const int L = TheCard.Level;
    const std::vector<int> minions = FightQuery::OccupiedMinionSlots();

    if (fight && TheCard.countryType == TableEnums::CountryType::GaoTa && fight->IsOnField(false, 306) >= 0) {
        ColdNumberReduce(1);
    }
    if (GetStatesNumber(76) >= 0) {
        const int mana = StateDate(*this, 76);
        for (int slot : minions) {
            if (MinionSkill* m = FightQuery::MinionBehaviour(slot)) {
                m->ManaAdd(TableEnums::ColourType::Light, mana);
            }
        }
    }
    if (board && GetStatesNumber(80) >= 0) {
        board->FreezeChess(2);
    }
    if (GetStatesNumber(81) >= 0) {
        const int hurt = StateDate(*this, 81);
        for (int slot : minions) {
            HitOurs(slot, hurt, true, false);
        }
    }
    if (GetStatesNumber(82) >= 0) {
        for (int slot : minions) {
            if (MinionC* m = FightQuery::Minion(slot)) {
                m->NowPower += 2;
                m->RefreshStats();
            }
        }
    }
    switch (TheCard.Number) {
    case 14:
        if (IsAttack) {
            FightQuery::CardEffect(14, transform().position(), 2);
            ChangeStats(2, L + 7);
        }
        if (IsMagic) {
            FightQuery::CardEffect(14, transform().position(), 2);
            AddStates(32, 1, false, {L + 2});
        }
        if (board) {
            board->DeletaColorChess(L + 8, Colour::Choose);
        }
        break;
    case 48:
        if (IsAttack) {
            startTask(Skill48(NowAttack, false));
        }
        break;
    case 56:
        FightQuery::CardEffect(56, transform().position(), 2);
        if (board) {
            board->ChessAdd(hx::truncToInt(static_cast<float>(NowMagic) * 0.7f), Colour::Poison_Green);
        }
        break;
    case 180:
        AddStates(32, 1, false, {L + 2});
        break;
    case 247:
        if (Pieces(Colour::Earth_Brown) >= L + 2) {
            if (board) {
                board->DeleUnColorChess(L + 3, Colour::Earth_Brown);
            }
            BeHealth(L + 2);
        }
        break;
    case 257:
        AddStates(32, 1, false, {hx::truncToInt(static_cast<float>(NowMagic) * 0.5f)});
        break;
    default:
        break;
    }
    for (int slot : FightQuery::OccupiedMinionSlots()) {
        if (MinionSkill* m = FightQuery::MinionBehaviour(slot)) {
            m->AfterEnemyHurt(number);
        }
    }
}

void EnemyC::AfterEnemyHurt(int) {
    if (TheCard.Number == 328) {
        BeShield(TheCard.Level + 5);
    }
}
