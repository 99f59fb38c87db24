#pragma once

// The tower's card-buff window (tower window 9). Seam: what the card faces pick into; the window comes
// with the tower.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

class PataCardBuffC : public hx::Component {
    HX_COMPONENT(PataCardBuffC)

public:
    void IntoChoiceCard(int cardOnlyNumber) {
        NotBuiltYet("PataCardBuffC::IntoChoiceCard(%d): the card-buff window is not built yet",
                    cardOnlyNumber);
    }
    void OutChoiceCard(int cardOnlyNumber) {
        NotBuiltYet("PataCardBuffC::OutChoiceCard(%d): the card-buff window is not built yet",
                    cardOnlyNumber);
    }
};
