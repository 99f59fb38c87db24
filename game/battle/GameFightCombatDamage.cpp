// The two routes every hit of a fight passes: DamageEffects for an enemy slot and HurtEffects for a
// minion slot or the hero (both take the shield first, show the floating number and feed the counters),
// the black and poison damage of the player's turn start, and the field lookups.

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameFightCombatRules.h"
#include "game/battle/GameManager.h"
#include "game/battle/ShakeCamera.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/PopupTemplates.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/MinionSlotView.h"
#include "game/minions/UnitStates.h"

#include <algorithm>

namespace {

using Chess = TableEnums::ChessColourType;
using Colour = TableEnums::ColourType;
using ChessType = ::GameManager::ChessType;
namespace Q = FightQuery;

// Gives null when no entity has the MainCamera tag or the camera lacks the component, so Shake
// then does nothing.
ShakeCamera* Shaker() {
    hx::Entity* cam = hx::Entity::findWithTag("MainCamera");
    return cam ? cam->getComponent<ShakeCamera>() : nullptr;
}

void Shake(bool big) {
    if (ShakeCamera* s = Shaker()) {
        s->shake(big);
    }
}

} // namespace

namespace Combat {

// The two parts add up to the damage. With a shield of 5, a hit of 3 gives {3, 0}, a hit of 5
// gives {5, 0} through the last return, and a hit of 8 gives {5, 3}. A shield of 0 or less counts
// as no shield.
ShieldSplit TakeShieldFirst(int shield, int damage) {
    if (shield <= 0) {
        return {0, damage};
    }
    if (damage < shield) {
        return {damage, 0};
    }
    return {shield, damage - shield};
}

} // namespace Combat

// Returns the health loss only: a hit the shield absorbs whole returns 0. The loss is not capped
// at the health left, so a loss of 20 on an enemy with 3 health still counts as 20 for the shake,
// the counter and the caller.
int GameFightC::DamageEffects(int EnemyNumber, int HurtNumber, bool IsAttack, bool IsMagic) {
    // Nothing at all for a hit of 0 or less (a negative attack never heals), or for an empty slot.
    EnemyC* enemy = Q::Enemy(EnemyNumber);
    if (HurtNumber <= 0 || !enemy || enemy->TheCard.Number == 0) {
        return 0;
    }
    const ::HeroC* hero = HeroC.get();
    int d = enemy->HurtNumber(HurtNumber, IsAttack, IsMagic);
    // The healths are compared as they stand before this hit, and equal health gives no bonus. The
    // cast drops the fraction, so 7 becomes 10. The factor comes before the flat bonuses: with
    // item 131 as well, a magic hit of 10 becomes 15 and then 17, not 18.
    if (Q::HasItem(37) && hero && enemy->NowHealth < hero->NowHealth) {
        d = static_cast<int>(static_cast<float>(d) * 1.5f);
    }
    if (Q::HasItem(131) && IsMagic) {
        d += 2;
    }
    // The place in the order matters: the 2 points of item 131 can lift a hit of 0 over this test,
    // while those of item 135 are added too late to count here.
    if (Q::HasItem(132) && d >= 1) {
        for (int slot = 0; slot < 4; ++slot) {
            if (MinionSkill* s = Q::MinionBehaviour(slot)) {
                s->ManaAdd(Colour::Dark, 1);
            }
        }
    }
    if (Q::HasItem(135) && IsAttack) {
        d += 2;
    }
    // Tests the final amount, with both flat bonuses in it, and ignores the shield: a hit that
    // costs no health still triggers this.
    if (Q::HasItem(181) && d >= 1) {
        if (::GameManager* board = Q::Board()) {
            board->ClearColorChess(1, Chess::Dark_Purple);
        }
    }
    // The popup shows the whole hit, including the part the shield is about to absorb.
    PopupTemplates::ShowHurt(enemy->entity()->transform().position(), -d);
    const Combat::ShieldSplit split = Combat::TakeShieldFirst(enemy->NowShield, d);
    if (split.shield > 0) {
        enemy->ChangeStats(2, -split.shield);
    }
    // Health is left alone only when the shield absorbed the whole hit. A hit reduced to 0 takes
    // nothing from the shield either, so it still reaches ChangeStats with a change of 0.
    if (split.shield == 0 || split.health > 0) {
        enemy->ChangeStats(1, -split.health);
    }
    const int loss = split.health;
    // The thresholds look at health lost, not at the size of the hit: 9 to 15 gives the small
    // shake, 16 or more the big one. Damage with neither flag gives no shake here.
    if (IsAttack || IsMagic) {
        if (loss >= 16) {
            Shake(true);
        } else if (loss >= 9) {
            Shake(false);
        }
    }
    if (UIC) {
        UIC->DamageCountEvent(loss);
    }
    return loss;
}

// Slots 0 to 3 are minions and anything above 3 is the hero. Hits that arrive after the fight is
// decided are dropped, which keeps them out of the counters too.
int GameFightC::HurtEffects(int OurNumber, int HurtNumber, bool IsAttack, bool IsMagic) {
    if (HurtNumber <= 0 || IsFightOver) {
        return 0;
    }
    if (OurNumber > 3) {
        // The hero's hit goes to ChangeStats unsplit, and this branch returns 0, so a caller that
        // adds up the returned losses does not count the hero's.
        if (::HeroC* hero = HeroC.get()) {
            PopupTemplates::ShowHurt(hero->entity()->transform().position(), -HurtNumber);
            hero->ChangeStats(1, -HurtNumber, false);
        }
        if (Globle* g = Q::Run()) {
            g->OpenBigTips(14);
        }
        return 0;
    }
    MinionC* m = Q::Minion(OurNumber);
    if (!m || !m->MinionSkill || m->TheCard.Number == 0 || OurNumber < 0) {
        return 0; // an empty slot takes no hit
    }
    // Both numbers are kept from before the damage, because the stat changes below can leave the
    // slot with another card or none. The hurt list and the choice of animation need the card that
    // was struck.
    const int occupant = m->TheCard.OnlyNumber;
    const int card = m->TheCard.Number;
    const int d = m->MinionSkill->HurtNumber(HurtNumber, IsAttack, IsMagic, true);
    // Each slot with a behaviour gets the mana, the struck one included, even when the shield then
    // absorbs the hit.
    if (Q::HasItem(144) && d >= 1) {
        for (int slot = 0; slot < 4; ++slot) {
            if (MinionSkill* s = Q::MinionBehaviour(slot)) {
                s->ManaAdd(Colour::Dark, 3);
            }
        }
    }
    PopupTemplates::ShowHurt(m->entity()->transform().position(), -d);
    const Combat::ShieldSplit split = Combat::TakeShieldFirst(m->NowShield, d);
    if (split.shield > 0) {
        m->ChangeStats(2, -split.shield);
    }
    if (split.shield == 0 || split.health > 0) {
        m->ChangeStats(1, -split.health);
    }
    const int loss = split.health;
    HeroEvents::AddHeroScollNumber(4, loss);
    // Despite its name this list holds slot numbers, while HurtedCardNumbers below holds card
    // numbers. Both take an entry once, and a hit that cost no health is recorded as well.
    if (std::find(ThisTurnHurtedCard.begin(), ThisTurnHurtedCard.end(), OurNumber) ==
        ThisTurnHurtedCard.end()) {
        ThisTurnHurtedCard.push_back(OurNumber);
    }
    if (std::find(HurtedCardNumbers.begin(), HurtedCardNumbers.end(), card) == HurtedCardNumbers.end()) {
        HurtedCardNumbers.push_back(card);
    }
    // An attack shakes from a loss of 8, magic that is not an attack from 11: a loss of 9 shakes
    // for the first and not for the second.
    if ((IsAttack && loss >= 8) || (!IsAttack && IsMagic && loss >= 11)) {
        Shake(false);
    }
    // The slot shows the blow: a flinch, or the death flash when the card did not survive it.
    if (auto* animator = m->entity()->getComponent<hx::Animator>()) {
        // OnlyNumber is compared too, so that another copy of the same card in the slot is not
        // taken for the one that was struck.
        if (m->TheCard.Number != card || m->TheCard.OnlyNumber != occupant) {
            animator->play(MinionSlotView::kDeath);
        } else if (d > 0 && !m->MinionSkill->IsAttacking()) {
            animator->play(MinionSlotView::kHurt);
        }
    }
    return loss;
}

// The count is read once before the loop, so each minion is dealt the same amount whatever the
// hits do to the board. With both flags false the hits cause no shake.
void GameFightC::BooldEffects() {
    const ::GameManager* board = Q::Board();
    const int n = board ? board->GetChessNumber(ChessType::Choose, Chess::Hurt_Black) : 0;
    if (n <= 0) {
        return;
    }
    for (int slot : Q::OccupiedMinionSlots()) {
        HurtEffects(slot, n, false, false);
    }
}

void GameFightC::PoisonEffects() {
    ::GameManager* board = Q::Board();
    const int n = board ? board->GetChessNumber(ChessType::Choose, Chess::Poison_Green) : 0;
    int total = 0;
    if (n > 0) {
        for (int slot : Q::OccupiedMinionSlots()) {
            // Only health loss is added up. If poison of 3 reaches two minions unreduced and one
            // has a shield of 2, the total is 3 + 1 = 4.
            total += HurtEffects(slot, n, false, false);
        }
        // Cleared after the loop, once the hits are dealt. A count above 0 also proves that the
        // board exists.
        board->ClearColorChess(1, Chess::Poison_Green);
    }
    // Each enemy with card number 56 is healed by the full total, not by a share of it.
    for (int slot = 0; slot < 4; ++slot) {
        if (EnemyC* e = Q::Enemy(slot); e && e->TheCard.Number == 56) {
            e->BeHealth(total);
        }
    }
}

// Gives the lowest matching slot or -1. Slot 0 is a valid answer, so test the result against 0 and
// not as a truth value.
int GameFightC::IsOnField(bool IsMinions, int CardNumber) const {
    for (int i = 0; i < 4; ++i) {
        const ::CardDateBase::Card* card = nullptr;
        if (IsMinions) {
            if (const MinionC* m = Minions[static_cast<std::size_t>(i)].get()) {
                card = &m->TheCard;
            }
        } else if (const EnemyC* e = Enemys[static_cast<std::size_t>(i)].get()) {
            card = &e->TheCard;
        }
        if (card && (card->Number == CardNumber || card->Fix == CardNumber)) {
            return i;
        }
    }
    return -1;
}

// Both sides are searched, since a mark may sit on a friend or a foe of its placer. The placer is
// given by side and slot, not by card, so nothing here tells apart two cards that held the same
// slot.
void GameFightC::ClearCountDown(int IsMinion, int PosNumber) {
    for (const auto& slot : Minions) {
        if (MinionC* m = slot.get()) {
            for (const UnitStates::Mark& mark :
                 UnitStates::MarksPlacedBy(m->MarkDates, IsMinion, PosNumber)) {
                m->CloseMark(mark[0], IsMinion, PosNumber);
            }
        }
    }
    for (const auto& slot : Enemys) {
        if (EnemyC* e = slot.get()) {
            for (const UnitStates::Mark& mark :
                 UnitStates::MarksPlacedBy(e->MarkDates, IsMinion, PosNumber)) {
                e->CloseMark(mark[0], IsMinion, PosNumber);
            }
        }
    }
}

// The first copy stored for an OnlyNumber stays; a later call with changed stats does not update
// it. IsNowTurnMinion reads this list.
void GameFightC::ThisTurnMinionAdd(const Card& card) {
    for (const Card& c : ThisTurnMinion) {
        if (c.OnlyNumber == card.OnlyNumber) {
            return;
        }
    }
    ThisTurnMinion.push_back(card);
}

// The first entry with the number wins. Without an entry the picture stays as it was, but the
// animation still plays.
void GameFightC::ShowCardShowEff(int Cardnumber) {
    if (!CardShowEff) {
        return;
    }
    if (EnvironmentStates) {
        for (const auto& entry : EnvironmentStates->CardShowEffTus) {
            if (entry.number != Cardnumber) {
                continue;
            }
            if (hx::Entity* image = CardShowEff->findChild("Image")) {
                if (auto* spr = image->getComponent<hx::SpriteRenderer>()) {
                    spr->spriteName = entry.tu.text();
                }
                image->setActive(true);
            }
            break;
        }
    }
    if (auto* animator = CardShowEff->getComponent<hx::Animator>()) {
        animator->play(CardShowAni);
    }
}
