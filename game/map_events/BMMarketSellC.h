#pragma once

// The selling panel (map window 12): selling bag items, or choosing one to give away. Seam: what the
// item views call; the panel comes with the city services.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

class BMMarketSellC : public hx::Component {
    HX_COMPONENT(BMMarketSellC)

public:
    bool NowIsMarket = true; // true: selling; false: giving an item away
    HX_FIELDS(NowIsMarket)

    // Fills the panel for a city's market, or for the event that asks for an item.
    void InsMarketSell(int Citynumber, int Eventnumber) {
        NotBuiltYet("BMMarketSellC::InsMarketSell(%d, %d): the selling panel is not built yet", Citynumber,
                    Eventnumber);
    }
    void GotoSell(int itemposnumber) {
        NotBuiltYet("BMMarketSellC::GotoSell(%d): the selling panel is not built yet", itemposnumber);
    }
    void BackPack(int itemposnumber) {
        NotBuiltYet("BMMarketSellC::BackPack(%d): the selling panel is not built yet", itemposnumber);
    }
    void GotoDelete(int itemposnumber) {
        NotBuiltYet("BMMarketSellC::GotoDelete(%d): the selling panel is not built yet", itemposnumber);
    }
};
