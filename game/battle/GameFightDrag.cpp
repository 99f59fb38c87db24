// The battle controller's pointer gate and the rearrangement of minions with the drag arrow during the
// set-up phase. The outcome of a release is a rule of its own (DragOutcome), so it can be tested without a
// scene.

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "game/battle/FieldPointer.h"
#include "game/battle/GameFightC.h"
#include "game/battle/HandDeckC.h"
#include "game/battle/TestLine.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachGoC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

namespace {

// The layer of the minion slots' colliders.
constexpr int kSlotLayer = 8;

// An empty slot can be returned too, so callers must check TheCard.Number themselves.
MinionC* SlotUnderPointer() {
    hx::Entity* hit = FieldPointer::NearestHit(kSlotLayer);
    return hit ? hit->getComponent<MinionC>() : nullptr;
}

} // namespace

// A card placed this turn can still be taken back, swapped or moved; an older one can only be
// removed, by dropping it off the slots. An empty target falls to ReplaceTarget because it is not
// a new card. sameSlot matters only for a new target: a new card dropped on its own slot is
// dragged card and target at once.
GameFightC::DragOutcome GameFightC::ReleaseOutcome(bool draggedIsNew, bool overSlot, bool sameSlot,
                                                   bool targetIsNew) {
    if (!draggedIsNew) {
        return overSlot ? DragOutcome::Nothing : DragOutcome::RemoveDragged;
    }
    if (!overSlot) {
        return DragOutcome::BackToHand;
    }
    if (targetIsNew) {
        return sameSlot ? DragOutcome::Cancel : DragOutcome::Exchange;
    }
    return DragOutcome::ReplaceTarget;
}

bool GameFightC::IsCanClick() {
    const Globle* g = Globle::Ins();
    // The range test must stand before the index: 10 to 13 map to slots 0 to 3, so 12 reads
    // Minions[2].
    if (g && g->UnBlockTeach[0] == 0 && g->UnBlockTeach[1] == 1 && g->UnBlockTeach[3] == 0 &&
        g->UnBlockTeach[2] >= 10 && g->UnBlockTeach[2] <= 13) {
        const MinionC* slot = Minions[static_cast<std::size_t>(g->UnBlockTeach[2] - 10)].get();
        const TeachGoC* marker = slot ? slot->getComponent<TeachGoC>() : nullptr;
        if (marker && marker->IsOnTeach) {
            return true; // the tutorial's page stays up: its box lets the pointer through
        }
    }
    return FieldPointer::IsFree();
}

// Ends a drag without moving a card: it hides the arrow and forgets the source slot.
void GameFightC::MinionTransOver() {
    if (::HandDeckC* hand = HandDeckC.get(); hand && hand->line) {
        hand->line->entity()->setActive(false);
    }
    DragCardC.reset();
}

// Works in two stages told apart by the arrow. While it is visible, the call redraws it and waits
// for the release; otherwise the call looks for a press on a minion. The first stage returns
// early, so one call cannot both finish a drag and start the next.
void GameFightC::MinionTrans() {
    ::HandDeckC* hand = HandDeckC.get();
    TestLine* arrow = hand ? hand->line.get() : nullptr;
    MinionC* under = SlotUnderPointer();
    if (arrow && arrow->entity()->activeSelf() && IsCanClick()) {
        arrow->DrawLine(arrow->StartPoint, FieldPointer::WorldPoint());
        MinionC* dragged = DragCardC.get();
        if (!hx::Input::getMouseButtonUp(0) || !dragged || !IsCanClick()) {
            return;
        }
        // Copies, because the calls below change the cards in the slots. The exchange needs both
        // cards as they were before the first InsMinion.
        const Card draggedCard = dragged->TheCard;
        const Card targetCard = under ? under->TheCard : Card{};
        const bool targetIsNew = under && IsNowTurnMinion(targetCard);
        switch (
            ReleaseOutcome(IsNowTurnMinion(draggedCard), under != nullptr, under == dragged, targetIsNew)) {
        case DragOutcome::Cancel:
            MinionTransOver();
            break;
        case DragOutcome::Exchange:
            under->InsMinion(draggedCard);
            dragged->InsMinion(targetCard);
            break;
        case DragOutcome::ReplaceTarget:
            // An empty target has nothing to take off the field.
            if (targetCard.Number != 0) {
                // Must come before InsMinion, or the removal would hit the card just moved in.
                under->RemoveMinion(false, false);
            }
            under->InsMinion(draggedCard);
            dragged->InsMinion(EmptyCard());
            break;
        case DragOutcome::BackToHand:
            // The arrow was reached through the hand, so hand cannot be null in this stage.
            hand->AddCard(draggedCard);
            dragged->InsMinion(EmptyCard());
            break;
        case DragOutcome::RemoveDragged:
            dragged->RemoveMinion(false, false);
            break;
        case DragOutcome::Nothing:
            break;
        }
        DragCardC.reset();
        return;
    }
    if (!under || (hand && hand->IsShowCard) || !IsCanClick() || under->TheCard.Number == 0) {
        return;
    }
    const ::MinionSkill* skill = under->MinionSkill.get();
    // Only a minion placed this turn gets an arrow, and not while its skill is in SkillMode.
    if (hx::Input::getMouseButton(0) && arrow && !(skill && skill->SkillMode) &&
        IsNowTurnMinion(under->TheCard)) {
        arrow->entity()->setActive(true);
        arrow->DrawLine(under->transform().position(), FieldPointer::WorldPoint());
    }
    // The source slot is set on the press alone, so moving over other slots with the button held
    // does not change it.
    if (hx::Input::getMouseButtonDown(0)) {
        DragCardC = under;
    }
}

// The empty card is the table's first row, taken by position. Without a loaded table a default
// card stands in for it.
GameFightC::Card GameFightC::EmptyCard() {
    const Globle* g = Globle::Ins();
    return g && g->CardDateBase && !g->CardDateBase->CardDate.empty() ? g->CardDateBase->CardDate[0] : Card{};
}

// Compares OnlyNumber, so a second copy of the same card placed on an earlier turn does not count
// as new.
bool GameFightC::IsNowTurnMinion(const Card& card) const {
    for (const Card& c : ThisTurnMinion) {
        if (c.OnlyNumber == card.OnlyNumber) {
            return true;
        }
    }
    return false;
}
