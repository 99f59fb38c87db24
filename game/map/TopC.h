#pragma once

// The top bar of the map, battle and tower scenes (tag "Top"). The game-state object writes the rolling
// money and food numbers into `Money` and `Food` and asks for a full redraw through TopRefresh.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class BigTipsC;

class TopC : public hx::Component {
    HX_COMPONENT(TopC)

public:
    hx::Handle<hx::ui::Text> Money;
    hx::Handle<hx::ui::Text> Food;
    // The one-time tips panel.
    hx::Handle<::BigTipsC> BigTipsC;
    HX_FIELDS(Money, Food, BigTipsC)

    // Redraws the bar from Globle (job, money, food, date or tower step, deck size, difficulty).
    void TopRefresh();
};
