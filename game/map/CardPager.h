#pragma once

// Shows the children of a list object one page at a time, with the previous and next buttons and the
// page number under it: the deck view and the army base list every deck card (one face each), and a
// page holds what the window has room for. Children waiting to be destroyed are not counted.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class CardPager : public hx::Component {
    HX_COMPONENT(CardPager)

public:
    hx::Handle<hx::Entity> List;
    int PerPage = 10;
    int Page = 0;
    hx::Handle<hx::ui::Button> Prev;
    hx::Handle<hx::ui::Button> Next;
    hx::Handle<hx::ui::Text> PageText;
    HX_FIELDS(List, PerPage, Page, Prev, Next, PageText)

    // Number of pages for the list as it is now (at least 1).
    int Pages() const;
    // Shows page Page (kept within the pages) and nothing else.
    void Refresh();
    // Back to the first page.
    void First();
    void Turn(int by);

    // Builds the buttons and the page number in a strip of w x 64 at (x, y) of `parent`.
    static CardPager* Create(hx::Entity& parent, hx::Entity& list, int perPage, float x, float y, float w);
};
