#pragma once

// A market slot: an item icon and its price after the hero's and the deck's discounts.
//
// Placing one: MarketItemC::Create(parent) (an icon with the price under it), then set `number` (the
// slot's index in its market list) and `CityNumber` (-1 the hero's main city, -2 a market of no city)
// and fill it with InsMarketItem({item, price}).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <array>

class ItemC;

class MarketItemC : public hx::Component {
    HX_COMPONENT(MarketItemC)

public:
    int number = 0;
    hx::Handle<::ItemC> ItemC;
    hx::Handle<hx::ui::Text> MoneyText;
    int Money = 0; // the price shown and charged
    int CityNumber = 0;
    HX_FIELDS(number, ItemC, MoneyText, Money, CityNumber)

    // [0] item number (0 hides the slot), [1] price.
    void InsMarketItem(const std::array<int, 2>& Itemdate);
    // The price after the discounts that apply here (each takes trunc(price x 0.2) off, in turn).
    int Discounted(int price) const;

    static MarketItemC* Create(hx::Entity& parent);
};
