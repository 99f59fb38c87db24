#pragma once

// The army base of a city (map window 1) and its dismiss view. Seam: the members the card faces call;
// the panel comes with the map.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class BMAmybaseC : public hx::Component {
    HX_COMPONENT(BMAmybaseC)

public:
    int NowCityNumber = 0; // city of the open army base
    HX_FIELDS(NowCityNumber)

    // Food the army base eats: 8 per occupied place among the first three of the city's army base.
    int AmyEatFood() {
        hx::Log::warning("BMAmybaseC::AmyEatFood: the army base is not built yet");
        return 0;
    }
    void InsAmyBase(int CityNumber) {
        hx::Log::warning("BMAmybaseC::InsAmyBase(%d): the army base is not built yet", CityNumber);
    }
    // Puts the card waiting for dismissal back into the deck, then takes this deck card out to wait.
    void ChoiceDelteCard(int OnlyNumber) {
        hx::Log::warning("BMAmybaseC::ChoiceDelteCard(%d): the army base is not built yet", OnlyNumber);
    }
    void InsDeleCard() { hx::Log::warning("BMAmybaseC::InsDeleCard: the army base is not built yet"); }
};
