#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "game/battle/GameFightC.h"
#include "game/battle/HandDeckC.h"
#include "game/battle/TestLine.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachGoC.h"
#include "game/frontend/TeachRules.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSlotView.h"
#include "game/minions/UnitSlotParts.h"
#include "game/views/CardC.h"
#include "game/views/StateShowC.h"

namespace {

// The frames the pointer rests on an occupied slot before its card preview shows.
constexpr int kPreviewFrames = 80;

bool InPlay() {
    const StateType s = FightQuery::TurnState();
    return s == StateType::FightStart || s == StateType::OurTurn;
}

HandDeckC* Hand() {
    GameFightC* fight = FightQuery::Fight();
    return fight ? fight->HandDeckC.get() : nullptr;
}

bool OverlayShown() {
    GameFightC* fight = FightQuery::Fight();
    const UIC* ui = fight ? fight->UIC.get() : nullptr;
    return ui && ui->BlackDi && ui->BlackDi->activeSelf();
}

} // namespace

bool MinionC::IsCanClick() const {
    const Globle* g = FightQuery::Run();
    if (g && g->UnBlockTeach[0] == 0 && g->UnBlockTeach[1] == 1 && g->UnBlockTeach[3] == 0 &&
        g->UnBlockTeach[2] >= 10 && g->UnBlockTeach[2] <= 13) {
        if (const auto* marker = getComponent<TeachGoC>(); marker && marker->IsOnTeach) {
            return true;
        }
    }
    // The pointer (desktop) or the first touch (Android) must not be over the interface.
    return !Globle::IsPointerOverUIObject();
}

void MinionC::CloseCardShow() {
    if (CardC) {
        CardC->entity()->setActive(false);
    }
    ShowTime = 0;
    ShowSwich = false;
}

void MinionC::onPointerEnter(const hx::PointerEvent&) {
    HandDeckC* hand = Hand();
    if (InPlay() && hand) {
        if (hx::Input::getMouseButton(0) && hand->IsShowCard && hand->ShowCard && IsCanClick()) {
            DragCard = hand->ShowCard->TheCard;
        }
        if (hand->line && hand->line->entity()->activeSelf() && ChoiceThis) {
            ChoiceThis->setActive(true);
        }
    }
    if (!Globle::IsPointerOverUIObject() && TheCard.Number != 0 && StateShowC) {
        MinionSlotView::ShowPanel(*this, true);
        StateShowC->ShowMinion(PosNumber);
        MinionSlotView::PlacePanel(*this);
    }
    UnitSlotParts::RaiseForHover(*entity(), true);
}

void MinionC::onPointerOver() {
    HandDeckC* hand = Hand();
    if (InPlay() && hand && hx::Input::getMouseButtonUp(0) && hand->IsShowCard && IsCanClick()) {
        DropDragCard(*hand);
    }
    // An aim begun or a preview opened while the pointer rests here moves the panel out of their way.
    MinionSlotView::PlacePanel(*this);
    const Globle* g = FightQuery::Run();
    const bool android = g && g->IsAndroid;
    if (TheCard.Number == 0 || OverlayShown() || android || hx::Settings::getInt("MinionCard", 0) != 1) {
        return;
    }
    if (!ShowSwich && !Globle::IsPointerOverUIObject()) {
        ++ShowTime;
    }
    if (ShowTime > kPreviewFrames && !ShowSwich && CardC) {
        ShowSwich = true;
        // Over the neighbours even when the hover's lift is missing (entered over the interface).
        UnitSlotParts::RaiseForHover(*entity(), true);
        CardC->entity()->setActive(true);
        CardC->InsCard(
            UnitSlotParts::LiveCard(TheCard, {NowHealth, MaxHealth, NowAttack, NowShield, NowMagic}));
    }
}

void MinionC::DropDragCard(HandDeckC& hand) {
    // A release that carries no card (the pointer came in over the interface, so nothing was taken up)
    // leaves the slot as it is.
    if (DragCard.Number == 0) {
        return;
    }
    const ::CardDateBase::Card dropped = DragCard;
    const Globle* g = FightQuery::Run();
    const auto* marker = getComponent<TeachGoC>();
    if (g && !TeachRules::AllowsPlacing(g->UnBlockTeach, dropped.Number, marker && marker->IsOnTeach)) {
        return; // the tutorial page asks for another card or slot: the card stays in the hand
    }
    if (TheCard.OnlyNumber != 0) {
        if (IsNowTurnMinion()) {
            hand.AddCard(TheCard);
        } else {
            RemoveForReplacement();
        }
    }
    InsMinion(dropped);
    if (GameFightC* fight = FightQuery::Fight()) {
        fight->ThisTurnMinionAdd(dropped);
    }
    hand.RemoveCard(dropped);
}

void MinionC::onPointerExit(const hx::PointerEvent&) {
    if (ChoiceThis && !(FightQuery::TurnState() == StateType::FightStart && TheCard.Number != 0)) {
        ChoiceThis->setActive(false);
    }
    DragCard = ::CardDateBase::Card{};
    CloseHover();
}

void MinionC::CloseHover() {
    UnitSlotParts::RaiseForHover(*entity(), false);
    MinionSlotView::ShowPanel(*this, false);
    CloseCardShow();
}
