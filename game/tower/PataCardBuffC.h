#pragma once

// The tower's card-buff window (tower window 9). Seam: what the card faces pick into; the window comes
// with the tower.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class PataCardBuffC : public hx::Component {
    HX_COMPONENT(PataCardBuffC)

public:
    void IntoChoiceCard(int cardOnlyNumber) {
        hx::Log::warning("PataCardBuffC::IntoChoiceCard(%d): the card-buff window is not built yet",
                         cardOnlyNumber);
    }
    void OutChoiceCard(int cardOnlyNumber) {
        hx::Log::warning("PataCardBuffC::OutChoiceCard(%d): the card-buff window is not built yet",
                         cardOnlyNumber);
    }
};
