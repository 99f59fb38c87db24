#pragma once

// The starting-deck choice (map window 14) and the tower's deck choice (tower window 1). Seam: the
// members the card faces call; the panel comes with the map.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "game/data/CardDateBase.h"

class BMChoicDeckC : public hx::Component {
    HX_COMPONENT(BMChoicDeckC)

public:
    // Builds the campaign's starting-deck offer and shows it (window 14 is already up).
    void InsChoiceDeck() { hx::Log::warning("BMChoicDeckC::InsChoiceDeck: the deck choice is not built yet"); }
    // True when the chosen list holds MaxNumber cards or more.
    bool IsFull() {
        hx::Log::warning("BMChoicDeckC::IsFull: the deck choice is not built yet");
        return true;
    }
    void ChoiceCardEvent(int CardNumber) {
        hx::Log::warning("BMChoicDeckC::ChoiceCardEvent(%d): the deck choice is not built yet", CardNumber);
    }
    void UnChoiceCardEvent(int CardNumber) {
        hx::Log::warning("BMChoicDeckC::UnChoiceCardEvent(%d): the deck choice is not built yet", CardNumber);
    }
    void ChoicePataCard(const ::CardDateBase::Card& card) {
        hx::Log::warning("BMChoicDeckC::ChoicePataCard(%d): the deck choice is not built yet", card.Number);
    }
    void UnChoicePataCard(const ::CardDateBase::Card& card) {
        hx::Log::warning("BMChoicDeckC::UnChoicePataCard(%d): the deck choice is not built yet", card.Number);
    }
};
