#pragma once

// The deck view (map window 11; also the tower's and the battle's): every card of the run's deck, in
// deck order, read only, a page of them at a time. On a small screen the faces are drawn larger and a
// page holds fewer of them, so that a face's smallest text stays readable.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

class CardPager;

class BMDeckShowC : public hx::Component {
    HX_COMPONENT(BMDeckShowC)

public:
    hx::Handle<hx::Entity> List;    // parent of the card faces
    hx::Handle<hx::ui::Text> Title; // the view's title with the deck size
    hx::Handle<::CardPager> Pager;
    HX_FIELDS(List, Title, Pager)

    // The smallest text a face's best fit takes (canvas units of the face) and the pixels it must keep.
    static constexpr float kFaceSmallestText = 10;
    static constexpr float kReadablePixels = 10;

    struct PageLayout {
        float faceScale = 1;
        int columns = 1;
        int rows = 1;
    };
    // How large the faces are drawn and how many a page holds in a list of `area` canvas units drawn at
    // `pixelsPerUnit`.
    static PageLayout LayoutFor(float pixelsPerUnit, hx::Vec2 area);

    // One face per deck card, in deck order, taking no click; back to the first page.
    void CardRefresh();
    // Hides the view.
    void ColseDeckShow();

    // The view, hidden, as a window under `parent` (an interface object).
    static BMDeckShowC* Create(hx::Entity& parent);

private:
    // Lays the list's grid and page size out for the screen it is drawn on; returns the face scale.
    float LayOut();
};
