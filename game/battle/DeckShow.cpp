/*
 * Lights a pile while the pointer is over it and opens or closes its list window on a click.
 * IsOnUI links the handlers: it is set by ShowDeck, cleared by HideDeck, and lets an open pile go
 * on answering the pointer when the field is not free.
 */
#include "game/battle/DeckShow.h"

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "game/battle/FieldPointer.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"

namespace {

void SetOrder(DeckShow& pile, int order) {
    if (auto* canvas = pile.getComponent<hx::ui::Canvas>()) {
        canvas->sortingOrder = order;
    }
}

void Play(DeckShow& pile, const char* state) {
    if (auto* animator = pile.getComponent<hx::Animator>()) {
        animator->play(state);
    }
}

} // namespace

void DeckShow::onPointerEnter(const hx::PointerEvent&) {
    if (di && (FieldPointer::IsFree() || IsOnUI)) {
        di->setActive(true);
    }
}

void DeckShow::onPointerExit(const hx::PointerEvent&) {
    if (di && (FieldPointer::IsFree() || IsOnUI)) {
        di->setActive(false);
    }
}

void DeckShow::onPointerDown(const hx::PointerEvent&) {
    // A nowShowType other than 0 keeps a second list from opening: a click on a pile that is not
    // itself open then does nothing.
    const bool noList = !UIC || UIC->nowShowType == 0;
    if (noList && FieldPointer::IsFree()) {
        if (Globle* g = Globle::Ins()) {
            g->ClickAudio(3);
        }
        ShowDeck();
    } else if (IsOnUI) {
        HideDeck();
    }
}

void DeckShow::ShowDeck() {
    if (IsOnUI) {
        return;
    }
    SetOrder(*this, 31);
    IsOnUI = true;
    Play(*this, "ShowDeck");
    if (UIC) {
        UIC->ShowDeck(DeckType);
    }
}

void DeckShow::HideDeck() {
    // The order is set to a fixed 10, not to a remembered value, so a pile set up with another
    // order ends on 10 after closing.
    SetOrder(*this, 10);
    IsOnUI = false;
    Play(*this, "HideDeck");
    if (UIC) {
        UIC->HideDeck();
    }
}
