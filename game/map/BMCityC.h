#pragma once

// The city panel (map window 0). Seam: what the window switcher calls; the panel comes with the map's
// panels.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class BMCityC : public hx::Component {
    HX_COMPONENT(BMCityC)

public:
    int CityNumber = 0; // the city the panel shows
    HX_FIELDS(CityNumber)

    // Fills the panel for a city (-1 the main city).
    void InsCity(int number) {
        hx::Log::warning("BMCityC::InsCity(%d): the city panel is not built yet", number);
    }
};
