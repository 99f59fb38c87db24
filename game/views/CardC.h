#pragma once

// A card face (the hand, piles, panels). Seam: the members the battle's hand calls, with the face's own
// drawing coming with the shared views.

#include "engine/core/Component.h"
#include "game/data/CardDateBase.h"

class CardC : public hx::Component {
    HX_COMPONENT(CardC)

public:
    ::CardDateBase::Card TheCard;
    HX_FIELDS(TheCard)

    // Fills the face from a copy.
    void InsCard(const ::CardDateBase::Card& ThisCard);
    // Canvas sorting order = layer and z = layer / 10.
    void SetLayer(int layer);
    // 0 hides the highlight and the info panel; otherwise shows both.
    void SetChoice(int Show);
};
