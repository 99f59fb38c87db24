#pragma once

// Hero training (map window 10). Seam: what the window switcher calls; the panel comes with the city
// services.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class BMTrainHeroC : public hx::Component {
    HX_COMPONENT(BMTrainHeroC)

public:
    void InsTrainHero(int CityNumber) {
        hx::Log::warning("BMTrainHeroC::InsTrainHero(%d): hero training is not built yet", CityNumber);
    }
};
