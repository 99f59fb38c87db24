/*
 * Carries out what happens to a minion slot outside its attacks: healing, shields, mana, eating,
 * summoning, death and the return of a stored unit, along with the aura and buff parts of its
 * stats. The card, health and states live in the linked MinionC, and the methods here change them
 * there. Card-specific effects are chosen by GetPassNumber, state effects by GetStatesNumber,
 * whose result is negative when the state is absent. Other slots and enemies are reached through
 * FightQuery.
 */
#include "game/minions/MinionSkill.h"

#include "engine/core/Lifecycle.h"
#include "engine/platform/Log.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/PopupTemplates.h"
#include "game/hero/effects/FirebirdC.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionRules.h"
#include "game/minions/MinionScripts.h"

namespace {

using Chess = TableEnums::ChessColourType;
using Nation = ::CardDateBase::NationType;
using Job = TableEnums::JobType;
constexpr int kFirebird = 272;

} // namespace

void MinionSkill::awake() {
    // A link that is already set is kept.
    if (!MinionC) {
        MinionC = entity()->getComponent<::MinionC>();
    }
}

int MinionSkill::GetPassNumber() const {
    if (!MinionC) {
        return 0;
    }
    const auto& card = MinionC->TheCard;
    return card.IsPassive ? card.Number : card.Fix;
}

int MinionSkill::GetCardLevel() const {
    const Globle* g = Globle::Ins();
    if (!MinionC || !g) {
        return 0;
    }
    const auto& card = MinionC->TheCard;
    return g->GetLevel(card.Number, card.Rare, card.Fix);
}

void MinionSkill::Aura() {
    if (!MinionC) {
        return;
    }
    const MinionRules::Stats aura = MinionRules::Aura(MinionRules::AuraInputs::Gather(*MinionC));
    // The four fields are overwritten, not added to, so repeated calls do not pile the bonus up.
    // The rules have no shield part, hence the 0.
    MinionC->AuraAttack = aura.Attack;
    MinionC->AuraMagic = aura.Magic;
    MinionC->AuraShield = 0;
    MinionC->AuraHealth = aura.Health;
}

void MinionSkill::Buff() {
    if (!MinionC) {
        return;
    }
    ::MinionC& m = *MinionC;
    const MinionRules::Stats buff = MinionRules::Buff(m.states);
    // The test is on the net sum: +3 from one state and -3 from another do not list the card. The
    // search keeps it listed once, however often Buff runs.
    if (!m.states.empty() && buff.Attack > 0) {
        if (GameFightC* fight = FightQuery::Fight()) {
            auto& cards = fight->ThisTurnAttackBuffCard;
            if (std::find(cards.begin(), cards.end(), m.TheCard.OnlyNumber) == cards.end()) {
                cards.push_back(m.TheCard.OnlyNumber);
            }
        }
    }
    m.BuffAttack = buff.Attack;
    m.BuffMagic = buff.Magic;
    m.BuffHealth = buff.Health;
    m.BuffShield = 0;
}

void MinionSkill::BeHealth(int number) {
    if (!MinionC) {
        return;
    }
    ::MinionC& m = *MinionC;
    // A heal never takes health away, even when a negative stat feeds it.
    const int amount = std::max(0, std::min(number, m.MaxHealth - m.NowHealth));
    // Popup, health change and hero event share the limited amount: at 40 of 50 health, a heal of
    // 30 counts as 10.
    PopupTemplates::ShowGain(*entity(), amount, true);
    m.ChangeStats(1, amount);
    HeroEvents::AddHeroScollNumber(10, amount);
}

void MinionSkill::BeShield(int number) {
    if (!MinionC) {
        return;
    }
    ::MinionC& m = *MinionC;
    PopupTemplates::ShowGain(*entity(), number, false);
    // A negative number lowers the shield, but not below 0: 4 with -7 gives 0.
    m.NowShield = std::max(0, m.NowShield + number);
    m.RefreshStats();
    if (FightQuery::HasItem(141) && FightQuery::OnLand()) {
        if (GameManager* board = FightQuery::Board()) {
            board->ChessAdd(1, Chess::Earth_Brown);
        }
    }
}

void MinionSkill::ManaAdd(ColourType colour, int number) {
    if (!MinionC) {
        return;
    }
    ::MinionC& m = *MinionC;
    // NowPower is the charge still missing, so mana lowers it, and a minion at 0 or less takes no
    // more. The refresh below runs even when the mana is refused.
    if (MinionRules::TakesMana(m.TheCard, colour) && m.NowPower > 0 && !IsChargeBlocked()) {
        m.NowPower -= number;
    }
    m.RefreshStats();
}

// Heals this minion by the victim's current health, then removes the victim. The health is read
// and used before the removal, which ends the unit it belongs to. If no unit object is found at
// Pos, nothing happens.
void MinionSkill::EatOne(bool IsMinion, int Pos) {
    GameFightC* fight = FightQuery::Fight();
    hx::Entity* victim = nullptr;
    int health = 0;
    if (IsMinion) {
        if (::MinionC* m = FightQuery::Minion(Pos)) {
            victim = m->entity();
            health = m->NowHealth;
        }
    } else if (EnemyC* e = FightQuery::Enemy(Pos)) {
        victim = e->entity();
        health = e->NowHealth;
    }
    if (!victim) {
        return;
    }
    if (fight && fight->EatGo) {
        hx::Entity* eff = hx::instantiate(*fight->EatGo, victim);
        hx::destroy(eff, 2.0f);
    }
    BeHealth(health);
    if (IsMinion) {
        FightQuery::Minion(Pos)->RemoveMinion(true, true);
    } else {
        FightQuery::Enemy(Pos)->EnemyDeath();
    }
}

void MinionSkill::CallMinions(int CallNumber, int Pos) {
    ::MinionC* slot = FightQuery::Minion(Pos);
    const Globle* g = FightQuery::Run();
    const ::CardDateBase::Card* row = g ? g->CardRow(CallNumber) : nullptr;
    // Both lookups are settled before the slot is touched, so an unknown card number leaves the
    // present minion in place.
    if (!slot || !row) {
        return;
    }
    if (slot->TheCard.Number != 0) {
        slot->RemoveForReplacement();
    }
    slot->InsMinion(*row);
}

void MinionSkill::Death() {
    if (!MinionC) {
        return;
    }
    ::MinionC& m = *MinionC;
    GameFightC* fight = FightQuery::Fight();
    // The task is not stored in nowCor here, so the stops that follow, meant for the running
    // trigger and the skills, do not target it.
    startTask(DeathBoom());
    nowCor.stop();
    StopSkills();
    const hx::Vec3 here = entity()->transform().position();
    if (GetStatesNumber(21) >= 0) {
        for (int slot : FightQuery::OccupiedMinionSlots()) {
            // Colour All passes each card's colour test, yet a minion with a blocking state or no
            // charge missing still gains nothing.
            FightQuery::MinionBehaviour(slot)->ManaAdd(ColourType::All, 99);
        }
    }
    if (GetStatesNumber(22) >= 0) {
        for (int slot : FightQuery::OccupiedEnemySlots()) {
            FightQuery::Enemy(slot)->ColdNumberReduce(99);
        }
    }
    // The dying card is still in the slot at this point, so the pass number and NowAttack are its
    // own.
    const int pass = GetPassNumber();
    if (pass == 257 && fight) {
        const int target = FightQuery::RandomOccupiedEnemy();
        if (target >= 0) {
            FightQuery::CardEffect(257, FightQuery::Enemy(target)->entity()->transform().position(), 2.0f);
            // The cast drops the fraction: 7 attack gives 10.5 and deals 10.
            fight->DamageEffects(target, static_cast<int>(static_cast<float>(m.NowAttack) * 1.5f), true,
                                 false);
        }
    }
    if (pass == 48 && fight) {
        FightQuery::CardEffect(48, here, 2.0f);
        for (int slot : FightQuery::OccupiedEnemySlots()) {
            fight->DamageEffects(slot, m.NowAttack, true, false);
        }
    }
    // This depends on the hero and not on the card, so the death of any minion sets it off.
    if (FightQuery::HasPassive(39)) {
        for (int slot : FightQuery::OccupiedEnemySlots()) {
            FightQuery::Enemy(slot)->AddStates(0, FightQuery::HeroLevel(), true, {});
        }
    }
    // This step comes last because a successful launch puts an empty card in the slot, while the
    // steps above still read the old card's states and attack.
    if (pass == kFirebird) {
        // The firebird takes the card and later gives it back or buries it; without its effect object the
        // card stays for the removal to bury like any other.
        if (FirebirdC::Launch(false, m.PosNumber, m.TheCard, m.NowMagic * 4, true, false, here)) {
            m.InsMinion(::CardDateBase::Card{});
        }
    }
}

// Places the unit described by state 40, whose data holds side, slot, health, card number and
// OnlyNumber in that order. Side 1 is the enemy's: {1, 2, 30, 108} puts number 108 into enemy slot
// 2 with 30 health. Any other side means a minion slot.
void MinionSkill::FrogOut() {
    const int pos = GetStatesNumber(40);
    if (pos < 0) {
        return;
    }
    const std::vector<int> D = MinionC->states[static_cast<std::size_t>(pos)].Date;
    auto at = [&](std::size_t i) { return i < D.size() ? D[i] : 0; };
    // The values are taken out before anything is placed, since the target may be this very slot
    // and its states may change with the card.
    const int side = at(0), slot = at(1), health = at(2), number = at(3), only = at(4);
    if (side == 1) {
        if (EnemyC* e = FightQuery::Enemy(slot)) {
            e->IntoDate(number);
            e->NowHealth = health;
            e->RefreshStats();
        }
        return;
    }
    ::MinionC* target = FightQuery::Minion(slot);
    const Globle* g = FightQuery::Run();
    if (!target || !g) {
        return;
    }
    if (target->TheCard.Number != 0) {
        target->RemoveForReplacement();
    }
    ::CardDateBase::Card card;
    // An OnlyNumber above 0 asks for that exact card from the run's deck; if it is not found
    // there, the table row of the card number serves instead.
    const int deckPos = only > 0 ? g->GetOneCardPos(only) : -1;
    if (deckPos >= 0) {
        card = g->AllDeck[static_cast<std::size_t>(deckPos)];
    } else if (const ::CardDateBase::Card* row = g->CardRow(number)) {
        card = *row;
    }
    target->InsMinion(card);
    // Set after the placement, so that the recorded health replaces whatever the placement gave.
    target->NowHealth = health;
    target->RefreshStats();
}

void MinionSkill::AfterEnemyHurt(int hurtnumber) {
    // The shield of 328 is built in and comes on top of any script in the table: card level 3
    // gives 5. A table entry may leave this trigger empty, so the function is tested as well as
    // the entry.
    if (GetPassNumber() == 328) {
        BeShield(GetCardLevel() + 2);
    }
    if (const MinionTriggers* s = MinionScripts::Triggers(GetPassNumber()); s && s->AfterEnemyHurt) {
        s->AfterEnemyHurt(*this, hurtnumber);
    }
}

void MinionSkill::AfterEnemyDeath() {}

MinionSkill::ColourType MinionSkill::NextComboColour() const {
    return MinionC ? MinionRules::NextComboColour(MinionC->TheCard, MinionC->MaxCombo, MinionC->NowCombo)
                   : ColourType::Empty;
}

bool MinionSkill::IsChargeBlocked() const {
    // One of these states is enough to block. ManaAdd asks on each grant, and a blocked minion
    // keeps its NowPower as it was.
    for (int type : {18, 25, 27, 43}) {
        if (GetStatesNumber(type) >= 0) {
            return true;
        }
    }
    return false;
}
