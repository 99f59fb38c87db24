#pragma once

// The training and upgrade choice (map window 4). Seam: what the card faces pick into; the panel comes
// with the city services.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

#include <array>

class BMTrainChoice : public hx::Component {
    HX_COMPONENT(BMTrainChoice)

public:
    std::array<int, 2> ChoiceCardNumber = {0, 0}; // OnlyNumbers of the picked cards, 0 empty
    HX_FIELDS(ChoiceCardNumber)

    // Fills the choice for army training, or for an upgrade, in a city.
    void InsTrainChoice(int CityNumber) {
        NotBuiltYet("BMTrainChoice::InsTrainChoice(%d): the training panel is not built yet", CityNumber);
    }
    void InsUpdateAmy(int CityNumber) {
        NotBuiltYet("BMTrainChoice::InsUpdateAmy(%d): the training panel is not built yet", CityNumber);
    }
    // Redraws the candidate cards.
    void CardRefresh() { NotBuiltYet("BMTrainChoice::CardRefresh: the training panel is not built yet"); }
    // Shows the picked cards in their slots and enables the confirm button.
    void MinionsRefresh() {
        NotBuiltYet("BMTrainChoice::MinionsRefresh: the training panel is not built yet");
    }
};
