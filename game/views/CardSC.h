#pragma once

// A small card row of the run log: the card's small picture and name on its rarity's background;
// pointing at it shows the run log's card face filled with the full card at the row's height.
// Placing one: CardSC::Create(parent) (a 240 x 56 row), then InsCard(savedCard).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Globle.h"

class AllLogC;

class CardSC : public hx::Component {
    HX_COMPONENT(CardSC)

public:
    hx::Handle<hx::ui::Image> Tu;
    hx::Handle<hx::ui::Text> Name;
    hx::Handle<hx::ui::Image> Di;
    hx::Handle<::AllLogC> AllLogC;
    Globle::CardForSaveNew TheCard;
    HX_FIELDS(Tu, Name, Di, AllLogC, TheCard)

    void InsCard(const Globle::CardForSaveNew& CardDate);

    void onPointerEnter(const hx::PointerEvent& ev) override;
    void onPointerExit(const hx::PointerEvent& ev) override;

    static CardSC* Create(hx::Entity& parent);
};
