#pragma once

// The item market of a city or an event (map window 3).

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

class BMMarketItemC : public hx::Component {
    HX_COMPONENT(BMMarketItemC)

public:
    // Fills the market of a city (-1 the main city).
    void InsMarketItem(int CityNumber) {
        NotBuiltYet("BMMarketItemC::InsMarketItem(%d): the item market is not built yet", CityNumber);
    }
    // Colours the price text red when Globle.Money is below the shown price, else black.
    void IsMoneyTextRed() { NotBuiltYet("BMMarketItemC::IsMoneyTextRed: the item market is not built yet"); }
    // Rebuilds the item market of its city (or of the event that opened it).
    void RefreshMarket() { NotBuiltYet("BMMarketItemC::RefreshMarket: the item market is not built yet"); }
};
