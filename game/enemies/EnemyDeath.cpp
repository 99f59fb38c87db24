// The enemy's death in its order (shatter, the stopped sequence, the death effects, the clean-up, the
// tally, the wave refill, the end of the fight), the frog's release, revival, eating and the delayed
// death blasts.

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Numeric.h"
#include "engine/platform/Random.h"
#include "game/NotBuiltYet.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemyDetail.h"
#include "game/hero/effects/FirebirdC.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/StateMarkers.h"
#include "game/minions/UnitSlotParts.h"

namespace {

using Colour = TableEnums::ChessColourType;

int RandomOf(const std::vector<int>& slots) {
    return slots[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(slots.size())))];
}

// The other occupied enemies of the field, in slot order.
std::vector<EnemyC*> Others(const EnemyC& self) {
    std::vector<EnemyC*> out;
    for (int slot = 0; slot < 4; ++slot) {
        EnemyC* e = FightQuery::Enemy(slot);
        if (e && e != &self && e->Occupied()) {
            out.push_back(e);
        }
    }
    return out;
}

} // namespace

bool EnemyC::IsAllOtherDie() const {
    return Others(*this).empty();
}

void EnemyC::EnemyDeath() {
    GameFightC* fight = FightQuery::Fight();
    GameManager* board = FightQuery::Board();
    Globle* g = FightQuery::Run();
    const int card = TheCard.Number;

    startTask(DeathBoom());
    // The latest sequence goes, and the spell under way with it (its close never hits a successor).
    nowCor.stop();
    spellCor_.stop();
    if (card == 271) {
        FrogOut();
    }
    const std::vector<int> minions = FightQuery::OccupiedMinionSlots();
    if (card == 257 && !IsAllOtherDie() && !minions.empty()) {
        const int slot = RandomOf(minions);
        if (MinionC* m = FightQuery::Minion(slot)) {
            FightQuery::CardEffect(257, m->transform().position(), 2);
        }
        startTask(WolfDead(slot, hx::truncToInt(static_cast<float>(NowAttack) * 1.5f)));
    }
    if (card == 48) {
        startTask(Skill48(NowAttack, true));
    }
    if (GetStatesNumber(21) >= 0) {
        for (int slot : minions) {
            if (MinionSkill* m = FightQuery::MinionBehaviour(slot)) {
                m->ManaAdd(TableEnums::ColourType::All, 99);
            }
        }
    }
    if (GetStatesNumber(22) >= 0) {
        for (EnemyC* e : Others(*this)) {
            e->ColdNumberReduce(99);
        }
    }
    if (g && GetStatesNumber(61) >= 0) {
        g->ChangeMoney(200, true);
    }
    if (GetStatesNumber(83) >= 0) {
        for (EnemyC* e : Others(*this)) {
            e->ColdNumberReduce(99);
        }
        // The player's turn ends at once and the enemies act.
        if (board && FightQuery::TurnState() != StateType::FightStart) {
            board->startTask(board->IsEndTurnWithChess(true));
        }
    }
    if (GetStatesNumber(84) >= 0) {
        if (const std::vector<int> now = FightQuery::OccupiedMinionSlots(); !now.empty()) {
            if (MinionC* m = FightQuery::Minion(RandomOf(now))) {
                m->RemoveMinion(false, false);
            }
        }
    }
    if (board && GetStatesNumber(85) >= 0) {
        board->ChessAdd(4, Colour::Hurt_Black);
    }
    if (FightQuery::HasPassive(39)) {
        for (EnemyC* e : Others(*this)) {
            if (e->NowHealth > 0) {
                e->AddStates(0, FightQuery::HeroLevel() + 6, true, {});
            }
        }
    }
    bool firebird = false;
    if (card == 272 && board &&
        board->GetChessNumber(GameManager::ChessType::Normal, Colour::Fire_Red) > 11) {
        firebird = StartFirebird();
    }
    if (fight) {
        fight->ClearCountDown(1, PosNumber);
    }
    MarkDates.clear();
    if (MarkGo) {
        hx::destroy(MarkGo.get());
        MarkGo.reset();
    }
    if (auto* animator = getComponent<hx::Animator>()) {
        if (GetStatesNumber(15) >= 0) {
            animator->setBool("IsLevitating", false);
        }
        animator->setBool("IsDead", true);
    }
    // An elite is tallied as such although its states go now.
    const bool elite = IsBadass();
    states.clear();
    StateMarkers::DestroyAll(statesEff);

    // The firebird finishes its own slot; every other death is tallied and refilled.
    if (!firebird && card != 0) {
        if (g && g->ActNumber == 0 && elite) {
            g->PataCountDate[1] += 1;
        }
        DeadCardNumber = card;
        if (CanRecruit && fight) {
            fight->GetTrophy(card);
        }
        Refill();
    }
    if (fight) {
        fight->JudgeFightEnd();
    }
    startTask(AfterDeath());
}

void EnemyC::Refill() {
    Globle* g = FightQuery::Run();
    // A gap in a wave (number 0) brings nobody in: it is passed over, so that a slot never stands empty
    // while enemies still wait behind the gap.
    std::vector<int>* queue = g ? &g->EnemyNumbersList : nullptr;
    while (queue && !queue->empty() && queue->front() <= 0) {
        queue->erase(queue->begin());
    }
    if (!queue || queue->empty()) {
        IntoDate(0);
        ShowWaiting();
        return;
    }
    g->OpenBigTips(15);
    // Taken off the queue first, so a refill inside the newcomer's own entry never takes it twice.
    const int next = queue->front();
    queue->erase(queue->begin());
    IntoDate(next);
    IntoBadass();
    WaveNumber += 1;
    ShowWaiting();
}

bool EnemyC::StartFirebird() {
    GameFightC* fight = FightQuery::Fight();
    if (!fight || !FirebirdC::Launch(true, PosNumber, TheCard, NowMagic * 4, CanRecruit, IsBadass(),
                                     transform().position())) {
        return false;
    }
    // The win waits until the bird has landed.
    fight->IsOnFireBired = true;
    return true;
}

hx::Task EnemyC::DeathBoom() {
    co_await UnitSlotParts::Shatter(Tu, hx::Vec3{0, -0.3f, 0});
}

hx::Task EnemyC::AfterDeath() {
    co_await hx::frames(3);
    for (int slot = 0; slot < 4; ++slot) {
        if (MinionC* m = FightQuery::Minion(slot)) {
            m->RefreshStats();
        }
    }
}

hx::Task EnemyC::WolfDead(int posnumber, int hurt) {
    co_await hx::nextFrame();
    HitOurs(posnumber, hurt, true, false);
}

hx::Task EnemyC::Skill48(int Attack, bool IsDead) {
    co_await hx::nextFrame();
    FightQuery::CardEffect(48, transform().position(), 2);
    const int hurt = IsDead ? Attack : hx::truncToInt(static_cast<float>(Attack) * 0.5f);
    for (int slot : FightQuery::OccupiedMinionSlots()) {
        HitOurs(slot, hurt, true, false);
    }
}

hx::Task EnemyC::GhostDead(int health, int chessboom) {
    // The ghost's own occupant: it may have died and been replaced while the blast waited.
    const int card = TheCard.Number;
    const int wave = WaveNumber;
    co_await hx::frames(2);
    if (TheCard.Number != card || WaveNumber != wave || card != 49) {
        co_return;
    }
    EnemyDeath();
    for (int slot : FightQuery::OccupiedMinionSlots()) {
        HitOurs(slot, health, false, true);
    }
    if (GameManager* board = FightQuery::Board()) {
        board->ChessBoom(chessboom, Colour::Dark_Purple);
    }
}

// ---- The frog, revival and eating
// ---------------------------------------------------------------------------

void EnemyC::FrogOut() {
    const int pos = GetStatesNumber(40);
    if (pos < 0) {
        return;
    }
    const std::vector<int> d = states[static_cast<std::size_t>(pos)].Date;
    const auto at = [&](std::size_t i) { return i < d.size() ? d[i] : 0; };
    const int side = at(0);
    const int slot = at(1);
    const int health = at(2);
    const int number = at(3);
    if (side == 1) {
        if (EnemyC* e = FightQuery::Enemy(slot)) {
            e->IntoDate(number);
            e->NowHealth = health;
            e->RefreshStats();
        }
    } else if (side == 0) {
        MinionC* m = FightQuery::Minion(slot);
        Globle* g = FightQuery::Run();
        if (!m || !g) {
            return;
        }
        if (m->TheCard.Number != 0) {
            m->RemoveMinion(false, false);
        }
        // The deck's own copy comes back, with its upgrades; else the table card.
        CardDateBase::Card back;
        bool found = false;
        for (const auto& c : g->AllDeck) {
            if (c.OnlyNumber == at(4)) {
                back = c;
                found = true;
                break;
            }
        }
        if (!found) {
            if (const CardDateBase::Card* row = g->CardRow(number)) {
                back = *row;
            }
        }
        m->InsMinion(back);
        m->NowHealth = health;
        m->RefreshStats();
    }
}

void EnemyC::FrogSwallow(int slot) {
    MinionC* m = FightQuery::Minion(slot);
    if (!m || m->TheCard.Number == 0) {
        return;
    }
    AddStates(40, 1, false, {0, slot, m->NowHealth, m->TheCard.Number, m->TheCard.OnlyNumber});
    // The swallowed minion leaves the field without going to a pile: what it placed and scheduled goes.
    if (GameFightC* fight = FightQuery::Fight()) {
        fight->ClearCountDown(0, slot);
    }
    if (MinionSkill* skill = FightQuery::MinionBehaviour(slot)) {
        skill->CountDownList.clear();
    }
    m->MarkDates.clear();
    if (m->MarkGo) {
        hx::destroy(m->MarkGo.get());
        m->MarkGo.reset();
    }
    m->InsMinion(CardDateBase::Card{});
}

void EnemyC::Revive(int Health) {
    if (DeadCardNumber == 0) {
        return;
    }
    if (Occupied()) {
        // The occupant steps back to the front of the queue; its states stay on the slot.
        if (Globle* g = FightQuery::Run()) {
            g->EnemyNumbersList.insert(g->EnemyNumbersList.begin(), TheCard.Number);
        }
    }
    const int back = DeadCardNumber;
    IntoDate(back);
    DeadCardNumber = 0;
    NowHealth = Health;
    RefreshStats();
}

void EnemyC::EatOne(bool IsMinion, int Pos) {
    GameFightC* fight = FightQuery::Fight();
    if (IsMinion) {
        MinionC* m = FightQuery::Minion(Pos);
        if (!m) {
            return;
        }
        if (fight && fight->EatGo) {
            hx::destroy(hx::instantiate(*fight->EatGo, m->entity()), 2);
        }
        BeHealth(m->NowHealth);
        m->RemoveMinion(true, true);
        return;
    }
    EnemyC* e = FightQuery::Enemy(Pos);
    if (!e) {
        return;
    }
    if (fight && fight->EatGo) {
        hx::destroy(hx::instantiate(*fight->EatGo, e->entity()), 2);
    }
    BeHealth(e->NowHealth);
    e->EnemyDeath();
}
