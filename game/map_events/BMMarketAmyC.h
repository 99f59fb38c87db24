#pragma once

// The army market (map window 2, tower window 4). Seam: the fields the card faces read; the market
// comes with the city services.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/NotBuiltYet.h"
#include "game/map_events/MarketAmyC.h"

#include <array>

class BMMarketAmyC : public hx::Component {
    HX_COMPONENT(BMMarketAmyC)

public:
    std::array<hx::Handle<::MarketAmyC>, 8> MarketAmyCs; // slots 0..7
    std::array<int, 8> AmysCost = {};                    // price of each slot
    int CityNumber = 0;                                  // -1 the main market
    HX_FIELDS(MarketAmyCs, AmysCost, CityNumber)

    // Fills the market of a city (-1 the main city).
    void InsMarketAmy(int citynumber) {
        NotBuiltYet("BMMarketAmyC::InsMarketAmy(%d): the army market is not built yet", citynumber);
    }
    // Rebuilds the market of its city.
    void RefreshMarket() { NotBuiltYet("BMMarketAmyC::RefreshMarket: the army market is not built yet"); }
};
