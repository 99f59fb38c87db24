// The enemy side of states, marks and count-downs, and the state effects at the enemy's turn start.

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Numeric.h"
#include "engine/platform/Random.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemyDetail.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/StateMarkers.h"
#include "game/minions/UnitStates.h"

namespace {

using Colour = TableEnums::ChessColourType;
using enemy_detail::StateDate;

// State markers in rows of four under the frame; the mark icon beside the frame's right edge.
constexpr int kMarkerRow = 4;
const hx::Vec3 kFirstMarker{-0.63f, -1.45f, 0};
const hx::Vec2 kMarkerStep{0.42f, -0.42f};
const hx::Vec3 kMarkIcon{0.98f, 0.3f, 0};

} // namespace

// ---- States
// -------------------------------------------------------------------------------------------------

int EnemyC::GetStatesNumber(int statesType) const {
    return UnitStates::Find(states, statesType);
}

void EnemyC::AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date) {
    if (!Occupied()) {
        return;
    }
    if (stateType == 2 && GetStatesNumber(2) >= 0 && FightQuery::HasPassive(40)) {
        // Stunning a stunned enemy again under the hero's passive 40 hurts it by the hero's magic.
        if (GameFightC* fight = FightQuery::Fight()) {
            const HeroC* hero = FightQuery::Hero();
            fight->DamageEffects(PosNumber, hero ? hero->NowMagic : 0, false, true);
        }
        if (!Occupied()) {
            return; // the hit killed it: the state has no one to go to
        }
    }
    const UnitStates::Added added =
        UnitStates::Add(states, UnitStates::Side::Enemy, stateType, stateRank, CanReduce, std::move(date));
    if (added.isNew) {
        if (hx::Entity* marker = StateMarkers::Make(*entity(), stateType, PosNumber, true)) {
            statesEff.emplace_back(marker);
        }
        if (stateType == 15) {
            if (auto* animator = getComponent<hx::Animator>()) {
                animator->setBool("IsLevitating", true);
            }
        }
    } else {
        StateMarkers::Rebind(statesEff, stateType, PosNumber, true);
    }
    LayoutMarkers();
    if (stateType == 0) {
        HeroEvents::AddHeroScollNumber(24, 1);
    } else if (stateType == 2) {
        HeroEvents::AddHeroScollNumber(25, 1);
    }
    RefreshStats();
}

void EnemyC::CloseStates(int statePos) {
    if (statePos < 0 || static_cast<std::size_t>(statePos) >= states.size()) {
        return;
    }
    const int type = states[static_cast<std::size_t>(statePos)].type;
    if (type == 15) {
        if (auto* animator = getComponent<hx::Animator>()) {
            animator->setBool("IsLevitating", false);
        }
    }
    if (const int m = StateMarkers::IndexOf(statesEff, type); m >= 0) {
        if (hx::Entity* marker = statesEff[static_cast<std::size_t>(m)].get()) {
            hx::destroy(marker);
        }
        statesEff.erase(statesEff.begin() + m);
    }
    states.erase(states.begin() + statePos);
    LayoutMarkers();
}

void EnemyC::StatesTurnAdd() {
    const std::vector<int> closing =
        UnitStates::Decay(states, [&](int type) { StateMarkers::Rebind(statesEff, type, PosNumber, true); });
    for (int type : closing) {
        CloseStates(GetStatesNumber(type));
    }
    if (!Occupied()) {
        states.clear();
        StateMarkers::DestroyAll(statesEff);
    }
    RefreshStats();
}

hx::Entity* EnemyC::GetStatesEff(int statesNumber) const {
    const int i = StateMarkers::IndexOf(statesEff, statesNumber);
    return i < 0 ? nullptr : statesEff[static_cast<std::size_t>(i)].get();
}

int EnemyC::GetStatesEffNumber(int statesNumber) const {
    return StateMarkers::IndexOf(statesEff, statesNumber);
}

void EnemyC::LayoutMarkers() {
    StateMarkers::Layout(statesEff, kFirstMarker, kMarkerStep, kMarkerRow);
}

// ---- Marks
// ----------------------------------------------------------------------------------------------------

void EnemyC::AddMark(int MarkType, int IsMinons, int Pos) {
    if (!UnitStates::AddMark(MarkDates, {MarkType, IsMinons, Pos})) {
        return;
    }
    if (!MarkGo) {
        MarkGo = StateMarkers::MakeMarkIcon(*entity());
        if (MarkGo) {
            MarkGo->transform().setLocalPosition(kMarkIcon);
        }
    }
}

bool EnemyC::HaveMark(int MarkType, int IsMinons, int Pos) const {
    return UnitStates::HaveMark(MarkDates, {MarkType, IsMinons, Pos});
}

void EnemyC::CloseMark(int MarkType, int IsMinons, int Pos) {
    if (UnitStates::CloseMark(MarkDates, {MarkType, IsMinons, Pos}) && MarkGo) {
        hx::destroy(MarkGo.get());
        MarkGo.reset();
    }
}

// ---- Count-down entries
// ---------------------------------------------------------------------------------------

bool EnemyC::IsTargetDead(int pos) const {
    if (pos < 0 || static_cast<std::size_t>(pos) >= CountDownList.size()) {
        return true;
    }
    const UnitStates::CountDown& e = CountDownList[static_cast<std::size_t>(pos)];
    if (e[2] == UnitStates::kTargetEnemy) {
        const EnemyC* target = FightQuery::Enemy(e[3]);
        return !target || !target->HaveMark(e[0], UnitStates::kPlacedByEnemy, PosNumber);
    }
    if (e[2] == UnitStates::kTargetMinion) {
        const MinionC* target = FightQuery::Minion(e[3]);
        return !target || !target->HaveMark(e[0], UnitStates::kPlacedByEnemy, PosNumber);
    }
    return true;
}

void EnemyC::ClearMark(int pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= CountDownList.size()) {
        return;
    }
    const UnitStates::CountDown e = CountDownList[static_cast<std::size_t>(pos)];
    if (e[2] == UnitStates::kTargetEnemy) {
        if (EnemyC* target = FightQuery::Enemy(e[3])) {
            target->CloseMark(e[0], UnitStates::kPlacedByEnemy, PosNumber);
        }
    } else if (e[2] == UnitStates::kTargetMinion) {
        if (MinionC* target = FightQuery::Minion(e[3])) {
            target->CloseMark(e[0], UnitStates::kPlacedByEnemy, PosNumber);
        }
    }
}

bool EnemyC::IsMarkHappen(int CountDownPos) const {
    if (CountDownPos < 0 || static_cast<std::size_t>(CountDownPos) >= CountDownList.size()) {
        return false;
    }
    return CountDownList[static_cast<std::size_t>(CountDownPos)][1] == TurnNumber + 1 &&
           !IsTargetDead(CountDownPos);
}

hx::Task EnemyC::CountDownSkill() {
    // By index: a hit can change the list (a refill's own spells add entries).
    for (std::size_t i = 0; i < CountDownList.size(); ++i) {
        const UnitStates::CountDown e = CountDownList[i];
        const bool fires =
            (e[0] == 1 || e[0] == 3 || e[0] == 7) && e[1] == TurnNumber && !IsTargetDead(static_cast<int>(i));
        if (!fires) {
            continue;
        }
        IsSkill = true;
        EnemyFreeAttack(true, e[3], false);
        ClearMark(static_cast<int>(i));
        co_await hx::seconds(0.6);
    }
    co_await hx::nextFrame();
}

// ---- State effects at turn start
// ------------------------------------------------------------------------------

void EnemyC::StatesLogic() {
    // Each row of the table in order, against whoever holds the slot by then: a hit that kills refills
    // the slot at once, and the newcomer carries no states.
    GameFightC* fight = FightQuery::Fight();
    GameManager* board = FightQuery::Board();
    const auto has = [&](int type) { return GetStatesNumber(type) >= 0; };
    const auto d0 = [&](int type) { return StateDate(*this, type, 0); };
    const auto rank = [&](int type) {
        const int p = GetStatesNumber(type);
        return p < 0 ? 0 : states[static_cast<std::size_t>(p)].Rank;
    };
    const auto hurt = [&](int amount, bool IsAttack, bool IsMagic) {
        return fight ? fight->DamageEffects(PosNumber, amount, IsAttack, IsMagic) : 0;
    };

    if (has(0)) {
        const int passed = hurt(rank(0), false, false);
        for (int slot = 0; slot < 4; ++slot) {
            const MinionC* m = FightQuery::Minion(slot);
            if (m && m->TheCard.Number == 56) {
                if (MinionSkill* s = FightQuery::MinionBehaviour(slot)) {
                    s->BeHealth(passed);
                }
            }
        }
    }
    if (has(1)) {
        hurt(rank(1), false, false);
    }
    if (has(4) && NowAction == TableEnums::AtionType::Attack) {
        ColdNumberReduce(1);
    }
    if (has(9)) {
        ColdNumberReduce(d0(9));
    }
    if (has(13)) {
        AddStates(0, d0(13), true, {});
    }
    if (has(16)) {
        hurt(d0(16), false, true);
    }
    if (has(17)) {
        if (board) {
            board->DeletaColorChess(
                board->GetChessNumber(GameManager::ChessType::Normal, Colour::Light_Yellow),
                Colour::Light_Yellow);
        }
        ColdNumberReduce(2);
    }
    if (has(19)) {
        if (board) {
            board->DeletaColorChess(
                board->GetChessNumber(GameManager::ChessType::Normal, Colour::Dark_Purple),
                Colour::Dark_Purple);
        }
        ColdNumberReduce(2);
    }
    if (has(24) && board) {
        board->ChessAdd(d0(24), Colour::Poison_Green);
    }
    if (has(25)) {
        ConfusedAttack();
    }
    if (has(28)) {
        const int n = d0(28);
        hurt(n, true, false);
        if (board) {
            board->ChessAdd(n, Colour::Earth_Brown);
        }
    }
    if (has(29)) {
        hurt(d0(29), false, true);
    }
    if (has(30)) {
        ColdNumberReduce(1);
    }
    if (has(31)) {
        hurt(d0(31), true, false);
    }
    if (has(35)) {
        const int heal = d0(35);
        const int pieces = StateDate(*this, 35, 1);
        BeHealth(heal);
        if (board) {
            board->DeletaColorChess(pieces, Colour::Attack_Sword);
            board->DeleUnColorChess(pieces, Colour::Earth_Brown);
        }
    }
    if (has(39) && board) {
        board->DeletaColorChess(d0(39), Colour::Choose);
    }
    if (has(42)) {
        const int n = d0(42);
        if (board) {
            board->ChessAdd(2 * n, Colour::Wind_Gary);
        }
        for (int slot = 0; slot < 4; ++slot) {
            const EnemyC* e = FightQuery::Enemy(slot);
            if (e && e != this && e->Occupied() && fight) {
                fight->DamageEffects(slot, n, false, true);
            }
        }
        hurt(hx::truncToInt(static_cast<float>(n) * 1.6f), false, true);
    }
    if (has(43)) {
        EnemyAttack(false);
    }
    if (has(54) && ColdNumber <= 0) {
        hurt(d0(54), false, true);
    }
    if (has(55)) {
        hurt(d0(55), false, true);
    }
}

void EnemyC::ConfusedAttack() {
    std::vector<int> candidates;
    for (int slot = 0; slot < 4; ++slot) {
        const MinionSkill* s = FightQuery::MinionBehaviour(slot);
        if (FightQuery::MinionOccupied(slot) &&
            (!s || (s->GetStatesNumber(14) < 0 && s->GetStatesNumber(15) < 0))) {
            candidates.push_back(slot);
        }
    }
    for (int slot = 0; slot < 4; ++slot) {
        const EnemyC* e = FightQuery::Enemy(slot);
        if (e && e != this && e->Occupied()) {
            candidates.push_back(4 + slot);
        }
    }
    if (candidates.empty()) {
        return;
    }
    const int pick =
        candidates[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(candidates.size())))];
    if (pick < 4) {
        EnemyFreeAttack(true, pick, false);
    } else {
        EnemyFreeAttack(false, pick - 4, false);
    }
}
