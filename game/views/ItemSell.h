#pragma once

// Selling or giving away items in the map's selling panel (window 12), beside each bag and sell view.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ItemC;
class BMMarketSellC;

class ItemSell : public hx::Component {
    HX_COMPONENT(ItemSell)

public:
    int IndexNumber = 0; // place in its row
    hx::Handle<::ItemC> ItemC;
    hx::Handle<::BMMarketSellC> BMMarketSellC;
    bool IsOnPack = false; // the view shows a bag entry
    HX_FIELDS(IndexNumber, ItemC, BMMarketSellC, IsOnPack)

    void awake() override;
    void start() override;
    void onPointerClick(const hx::PointerEvent& ev) override;
    // The click: acts now or through the touch preview.
    void ClickEvent();
    // Selling: a bag view goes to sale, a sell view back to the bag; giving away: a bag view waits to be
    // given, a sell view goes back. An empty view does nothing.
    void Act();
};
