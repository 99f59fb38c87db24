#pragma once

// The deck view (map window 11; also the tower's): every card of the run's deck, in deck order, read
// only, a page of them at a time.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class CardPager;

class BMDeckShowC : public hx::Component {
    HX_COMPONENT(BMDeckShowC)

public:
    hx::Handle<hx::Entity> List;    // parent of the card faces
    hx::Handle<hx::ui::Text> Title; // the view's title with the deck size
    hx::Handle<::CardPager> Pager;
    HX_FIELDS(List, Title, Pager)

    static constexpr int kPerPage = 10;

    // One face per deck card, in deck order, taking no click; back to the first page.
    void CardRefresh();
    // Hides the view.
    void ColseDeckShow();

    // The view, hidden, as a window under `parent` (an interface object).
    static BMDeckShowC* Create(hx::Entity& parent);
};
