#pragma once

// A card picture inside an event window; pointing at it shows the full face of that card.
// Placing one: EventCardShow::Create(parent) (a 120 x 90 picture with its hidden face beside it), then
// IntoDate(cardNumber).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

class CardC;

class EventCardShow : public hx::Component {
    HX_COMPONENT(EventCardShow)

public:
    hx::Handle<hx::ui::Image> tu;
    hx::Handle<::CardC> Card;
    HX_FIELDS(tu, Card)

    void start() override;
    // 0 hides the picture; otherwise fills the face with table card `cardnumber` and shows its picture.
    void IntoDate(int cardnumber);

    void onPointerEnter(const hx::PointerEvent& ev) override;
    void onPointerExit(const hx::PointerEvent& ev) override;

    static EventCardShow* Create(hx::Entity& parent);
};
