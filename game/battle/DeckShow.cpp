#include "game/battle/DeckShow.h"

#include "game/battle/NotBuiltYet.h"

void DeckShow::onPointerEnter(const hx::PointerEvent&) {}

void DeckShow::onPointerExit(const hx::PointerEvent&) {}

void DeckShow::onPointerDown(const hx::PointerEvent&) {
    NotBuiltYet("DeckShow::onPointerDown: the pile list");
}

void DeckShow::ShowDeck() {
    NotBuiltYet("DeckShow::ShowDeck: the pile list");
}

void DeckShow::HideDeck() {
    NotBuiltYet("DeckShow::HideDeck: the pile list");
}
