#pragma once

// Hero training (map window 10). Seam: what the window switcher calls; the panel comes with the city
// services.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

class BMTrainHeroC : public hx::Component {
    HX_COMPONENT(BMTrainHeroC)

public:
    void InsTrainHero(int CityNumber) {
        NotBuiltYet("BMTrainHeroC::InsTrainHero(%d): hero training is not built yet", CityNumber);
    }
};
