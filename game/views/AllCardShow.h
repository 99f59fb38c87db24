#pragma once

// The collection's big card: a card face filled from the table with its info panel open beside it.
// Placing one: CardFaceTemplate::Build<AllCardShow>(root, ownCanvas) or AllCardShow::Create(parent).

#include "game/views/CardFace.h"

class AllCardShow : public CardFace {
    HX_COMPONENT(AllCardShow)

public:
    HX_FIELDS_EXTEND(CardFace)

    // Fills the face like an unlocked collection face (the collection passes IsBlock 0) and shows its
    // info panel for the card.
    void InsBlockCard(int CardNumber, int IsBlock);

    static AllCardShow* Create(hx::Entity* parent);
};
