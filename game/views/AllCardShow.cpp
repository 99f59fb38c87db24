/*
 * Fills a card face and opens its state panel for the same card; Create builds such a face under a
 * parent or on its own.
 */
#include "game/views/AllCardShow.h"

#include "engine/ui/Canvas.h"
#include "game/views/CardFaceTemplate.h"
#include "game/views/StateShowC.h"

void AllCardShow::InsBlockCard(int CardNumber, int IsBlock) {
    FillCollection(CardNumber, IsBlock != 0);
    if (StateShowC) {
        StateShowC->entity()->setActive(true);
        StateShowC->ShowCardSC(TheCard);
    }
}

AllCardShow* AllCardShow::Create(hx::Entity* parent) {
    hx::Entity* e = parent ? parent->createChild("AllCardShow") : hx::Entity::create("AllCardShow");
    // Without a canvas found from the parent, the face gets its own.
    const bool inCanvas = parent && parent->getComponentInParent<hx::ui::Canvas>();
    return CardFaceTemplate::Build<AllCardShow>(*e, !inCanvas);
}
