#pragma once

// One slot of the army market. Seam: the fields the card faces read; the market comes with the city
// services.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class MarketAmyC : public hx::Component {
    HX_COMPONENT(MarketAmyC)

public:
    hx::Handle<hx::Entity> Card;    // the slot's card face (CardC with its CardEvents)
    hx::Handle<hx::ui::Text> Money; // the price under the card
    int CardNumber = 0;             // the card a city or main-market slot offers
    HX_FIELDS(Card, Money, CardNumber)
};
