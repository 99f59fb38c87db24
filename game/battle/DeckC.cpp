#include "game/battle/DeckC.h"

#include "game/battle/NotBuiltYet.h"

void DeckC::InsDeck() {
    NotBuiltYet("DeckC::InsDeck: the fight's piles");
}

hx::Task DeckC::InsDrawCard() {
    NotBuiltYet("DeckC::InsDrawCard: the opening hand");
    co_return;
}

void DeckC::DrawACard() {
    NotBuiltYet("DeckC::DrawACard: the draw");
}

void DeckC::WashCard() {
    NotBuiltYet("DeckC::WashCard: the reshuffle");
}

void DeckC::CreatTrail(hx::Vec3, hx::Vec3) {
    NotBuiltYet("DeckC::CreatTrail: the card trails");
}

hx::Task DeckC::TextRefresh() {
    NotBuiltYet("DeckC::TextRefresh: the pile counters");
    co_return;
}

void DeckC::RaphaelBless() {
    NotBuiltYet("DeckC::RaphaelBless: the pile heal");
}

void DeckC::Virgin100Skill(int, bool) {
    NotBuiltYet("DeckC::Virgin100Skill: the return to the draw pile");
}

void DeckC::Raphael105Skill(bool) {
    NotBuiltYet("DeckC::Raphael105Skill: the revival of dead cards");
}

hx::Vec3 DeckC::DrawFrom() const {
    return Draw ? Draw->transform().position() : kDrawPoint;
}
