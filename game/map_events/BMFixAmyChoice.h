#pragma once

// The fusion choice (map window 15, tower window 6). Seam: what the card faces pick into; the panel
// comes with the city services.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"
#include "game/data/CardDateBase.h"

#include <array>

class BMFixAmyChoice : public hx::Component {
    HX_COMPONENT(BMFixAmyChoice)

public:
    std::array<int, 2> ChoiceCardNumber = {0, 0}; // OnlyNumbers of the picked cards, 0 empty
    std::array<::CardDateBase::Card, 2> ChoiceCards;
    HX_FIELDS(ChoiceCardNumber, ChoiceCards)

    // 1 empties both picks, then redraws.
    void InsFixAmyChoice(int IsFirst) {
        NotBuiltYet("BMFixAmyChoice::InsFixAmyChoice(%d): the fusion panel is not built yet", IsFirst);
    }
    void CardRefresh() { NotBuiltYet("BMFixAmyChoice::CardRefresh: the fusion panel is not built yet"); }
    void MinionsRefresh() {
        NotBuiltYet("BMFixAmyChoice::MinionsRefresh: the fusion panel is not built yet");
    }
};
