#include "game/battle/HandDeckC.h"

#include "game/battle/NotBuiltYet.h"

void HandDeckC::update() {}

void HandDeckC::Refresh() {
    NotBuiltYet("HandDeckC::Refresh: the hand view");
}

void HandDeckC::handrefresh() {
    NotBuiltYet("HandDeckC::handrefresh: the hand view");
}

void HandDeckC::IsShowHand() {
    NotBuiltYet("HandDeckC::IsShowHand: the hand view");
}

void HandDeckC::ShowHand() {
    NotBuiltYet("HandDeckC::ShowHand: the hand view");
}

void HandDeckC::ShowCardNow() {
    NotBuiltYet("HandDeckC::ShowCardNow: the hand view");
}

bool HandDeckC::IsCanClick() {
    NotBuiltYet("HandDeckC::IsCanClick: the hand view");
    return false;
}

void HandDeckC::AddCard(const Card&) {
    NotBuiltYet("HandDeckC::AddCard: the hand");
}

void HandDeckC::RemoveCard(const Card&) {
    NotBuiltYet("HandDeckC::RemoveCard: the hand");
}

float HandDeckC::FanX(int i, int n) {
    const float fn = static_cast<float>(n);
    return (static_cast<float>(i) - 0.5f * fn) * (2.3f - fn / 10.0f) + 0.5f;
}
