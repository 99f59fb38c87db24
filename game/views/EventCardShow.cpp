/*
 * Shows a card's small portrait and keeps its full face hidden until the pointer is over the
 * picture. Create builds both parts and wires the handles, IntoDate fills them from one table row,
 * and the pointer callbacks only switch the face on and off.
 */
#include "game/views/EventCardShow.h"

#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/views/CardC.h"
#include "game/views/ViewBuild.h"

void EventCardShow::start() {
    if (Card) {
        Card->entity()->setActive(false);
    }
}

void EventCardShow::IntoDate(int cardnumber) {
    if (cardnumber == 0) {
        ViewBuild::ShowIf(tu, false);
        return;
    }
    const Globle* g = Globle::Ins();
    const CardDateBase::Card* table = g ? g->CardRow(cardnumber) : nullptr;
    // A number without a table row leaves the previous picture and face as they were, unlike 0,
    // which hides the picture.
    if (!table) {
        return;
    }
    if (Card) {
        Card->InsCard(*table);
    }
    ViewBuild::ShowIf(tu, true);
    if (tu) {
        tu->spriteName = CardFace::SmallPortrait(*table);
    }
}

void EventCardShow::onPointerEnter(const hx::PointerEvent&) {
    if (Card) {
        Card->entity()->setActive(true);
    }
}

void EventCardShow::onPointerExit(const hx::PointerEvent&) {
    if (Card) {
        Card->entity()->setActive(false);
    }
}

EventCardShow* EventCardShow::Create(hx::Entity& parent) {
    hx::Entity* e = ViewBuild::Child(parent, "EventCardShow", 0, 0, 120, 90);
    auto* frame = e->addComponent<hx::ui::Image>();
    frame->color = {0, 0, 0, 0}; // takes the pointer over the whole picture
    auto* tu = ViewBuild::Picture(*e, "tu", "", 0, 0, 120, 90);
    tu->preserveAspect = true;
    CardC* face = CardC::Create(e);
    auto* rt = face->getComponent<hx::ui::RectTransform>();
    // Ties the face's top left corner to the picture's top right corner, 16 units further right,
    // so the two do not overlap.
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {16, 0};
    face->Rare->raycastTarget = false; // the face only shows; the picture keeps the pointer
    face->entity()->setActive(false);
    auto* show = e->addComponent<EventCardShow>();
    show->tu = tu;
    show->Card = face;
    return show;
}
