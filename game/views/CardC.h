#pragma once

// The card face: one card copy with its picture, rarity frame, skill box, charge badge, combo icons,
// stats, skill text and origin line, and its info panel beside it. Used by the hand, the pile views,
// the result panel, the map and tower panels and the collection; a CardEvents beside it gives a click
// its meaning in the panel that shows the face.
//
// Placing one:
//     CardC* face = CardC::Create(parentOrNull);   // built with its look, its info panel and its router
//     face->InsCard(card);                         // fill it
//     face->getComponent<CardEvents>()->InsCardEvents(kind);   // what a click on it does
// Under an interface object the face is part of that canvas (256 x 360 units, pivot at its centre);
// without one it is a world canvas of its own, 2.56 x 3.6 world units, drawn in sorting layer "UI".

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/views/CardFace.h"

#include <memory>

class AllCardC;

class CardC : public CardFace {
    HX_COMPONENT(CardC)

public:
    bool IsAllCard = false; // a face of the collection
    hx::Handle<::AllCardC> AllCardC;
    HX_FIELDS_EXTEND(CardFace, IsAllCard, AllCardC)

    // Fills the face from a copy, colours the stats against the table card and records the card as seen.
    void InsCard(const ::CardDateBase::Card& ThisCard);
    // A collection face of table card CardNumber, locked (IsBlock not 0) or not; nothing is redrawn when
    // it shows that entry already.
    void InsBlockCard(int CardNumber, int IsBlock, ::AllCardC* allCardC);
    // Shows the info panel filled with TheCard.
    void ShowState();
    // Canvas sorting order = layer, z = layer / 10.
    void SetLayer(int layer);
    // 0 hides the highlight and the info panel; otherwise shows both (the panel filled with TheCard).
    void SetChoice(int Show);
    // The long press on touch devices: the touch preview of TheCard.
    void AndroidShow();

    void awake() override;
    void onPointerEnter(const hx::PointerEvent& ev) override;
    void onPointerExit(const hx::PointerEvent& ev) override;

    // A new face (see above), its info panel hidden.
    static CardC* Create(hx::Entity* parent = nullptr);
    // A template of the face as a world canvas of its own, for callers that make many.
    static std::shared_ptr<hx::Template> Template();

private:
    void HidePanel();
};
