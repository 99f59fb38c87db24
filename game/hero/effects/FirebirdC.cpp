/*
 * Plays out a firebird's death as a timed sequence on its own effect object. Launch copies the
 * dead unit's data onto the component, and start then picks the enemy or the minion sequence. Both
 * strike the other side first and only then count the normal fire pieces: above the limit they
 * burn them and put the saved card back, otherwise they carry out the death. The enemy sequence
 * clears the fight's IsOnFireBired flag on both paths.
 */
#include "game/hero/effects/FirebirdC.h"

#include "engine/core/Lifecycle.h"
#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/effects/EffectParts.h"
#include "game/hero/effects/EffectRules.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"

namespace {

using Colour = TableEnums::ChessColourType;
using ChessType = GameManager::ChessType;

int NormalFire() {
    const GameManager* board = FightQuery::Board();
    return board ? board->GetChessNumber(ChessType::Normal, Colour::Fire_Red) : 0;
}

// The dead pile's counter on the screen, else the pile's usual place.
hx::Vec3 DeadPile(const DeckC* deck) {
    if (deck && deck->Death) {
        return deck->Death->entity()->transform().position();
    }
    return DeckC::kDeathPoint;
}

} // namespace

FirebirdC* FirebirdC::Launch(bool isEnemy, int slot, const CardDateBase::Card& card, int hurt,
                             bool canRecruit, bool elite, hx::Vec3 at) {
    hx::Entity* e = Effects::CardEffect(kCard, at);
    FirebirdC* bird = e ? e->getComponent<FirebirdC>() : nullptr;
    if (!bird) {
        if (e) {
            // An effect object without the component could not run the sequence or remove itself,
            // so it goes at once and the caller gets null.
            hx::destroyImmediate(e);
        }
        return nullptr;
    }
    // start reads IsEnemys to choose its sequence, so these fields must be filled before it runs.
    bird->hurtnumber = hurt;
    bird->IsEnemys = isEnemy;
    bird->pos = slot;
    bird->TheCard = card;
    bird->CanRecruit = canRecruit;
    bird->elite_ = elite;
    return bird;
}

void FirebirdC::start() {
    startTask(IsEnemys ? EnemySequence() : MinionSequence());
}

bool FirebirdC::CanBeReborn() {
    // Strictly more than the limit: with a limit of 11, 11 pieces mean death and 12 mean rebirth.
    // Without a board the count is 0.
    return NormalFire() > EffectRules::kFirebirdFire;
}

void FirebirdC::BurnFire() {
    EffectParts::Show(RGos, true);
    if (GameManager* board = FightQuery::Board()) {
        // The count is taken again here, so pieces that came or went during the half second since
        // the check are included.
        board->DeletaColorChess(NormalFire(), Colour::Fire_Red);
    }
}

hx::Task FirebirdC::EnemySequence() {
    // The one-frame wait puts the strike after the frame in which the bird was made.
    co_await hx::nextFrame();
    GameFightC* fight = FightQuery::Fight();
    for (int slot = 0; slot < 4; ++slot) {
        if (fight && FightQuery::MinionOccupied(slot)) {
            fight->HurtEffects(slot, hurtnumber, false, true);
        }
    }
    EnemyC* self = FightQuery::Enemy(pos);
    // Checked after the strike, so the decision rests on the board as it is once the hits have
    // been dealt.
    if (CanBeReborn()) {
        co_await hx::seconds(0.5f);
        BurnFire();
        co_await hx::seconds(0.2f);
        if (fight) {
            // The flag drops before the card goes back into the slot.
            fight->IsOnFireBired = false;
        }
        if (self) {
            self->IntoDate(TheCard.Number);
        }
    } else {
        Globle* g = FightQuery::Run();
        // Only an elite's final death is tallied, and only while ActNumber is 0; a rebirth never
        // gets here.
        if (g && g->ActNumber == 0 && elite_) {
            g->PataCountDate[1] += 1;
        }
        if (self) {
            // Stored before Refill, which brings the next unit into the slot.
            self->DeadCardNumber = TheCard.Number;
        }
        if (CanRecruit && fight) {
            fight->GetTrophy(TheCard.Number);
        }
        if (self) {
            self->Refill();
        }
        if (fight) {
            fight->IsOnFireBired = false;
            // Comes last, when the trophy is given, the slot refilled and the flag cleared, so the
            // end of the fight is judged on the finished state.
            fight->JudgeFightEnd();
        }
    }
    hx::destroy(entity(), 1.0f);
}

hx::Task FirebirdC::MinionSequence() {
    co_await hx::nextFrame();
    GameFightC* fight = FightQuery::Fight();
    for (int slot = 0; slot < 4; ++slot) {
        if (fight && FightQuery::EnemyOccupied(slot)) {
            fight->DamageEffects(slot, hurtnumber, false, true);
        }
    }
    if (CanBeReborn()) {
        co_await hx::seconds(0.5f);
        BurnFire();
        co_await hx::seconds(0.2f);
        if (MinionC* slot = FightQuery::Minion(pos)) {
            // A card put into the slot meanwhile goes back to the discard pile rather than being lost.
            if (slot->TheCard.Number != 0) {
                slot->RemoveForReplacement();
            }
            slot->InsMinion(TheCard);
        }
    } else {
        DeckC* deck = fight ? fight->DeckC.get() : nullptr;
        if (deck) {
            deck->CreatTrail(transform().position(), DeadPile(deck));
        }
        co_await hx::seconds(0.4f);
        // The saved card joins the dead pile with 0 health, whatever it held when the bird was
        // launched.
        TheCard.NowHealth = 0;
        if (deck) {
            deck->DeathDeck.push_back(TheCard);
        }
        // The slot was emptied when the bird took off; a card placed there since stays.
        MinionC* slot = FightQuery::Minion(pos);
        if (slot && slot->TheCard.Number == 0) {
            // A blank card, number 0, is put in to settle the slot as empty.
            slot->InsMinion(CardDateBase::Card{});
        }
    }
    hx::destroy(entity(), 1.0f);
}
