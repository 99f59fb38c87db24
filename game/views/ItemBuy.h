#pragma once

// Buying the item of a market slot (beside its MarketItemC).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MarketItemC;

class ItemBuy : public hx::Component {
    HX_COMPONENT(ItemBuy)

public:
    hx::Handle<::MarketItemC> MarketItemC;
    HX_FIELDS(MarketItemC)

    void awake() override;
    void onPointerClick(const hx::PointerEvent& ev) override;
    // The click: held by a guided tutorial page unless it is of type 3 or 4, then bought now or through
    // the touch preview.
    void ClickEvent();
    // The purchase: refused when money is short or the bag holds 18 items.
    void Buy();
};
