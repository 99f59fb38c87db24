#pragma once

// The whole-deck button of the battle screen, beside the two info buttons above the piles: pointing at
// it lights it (its hint is the button-hint row ButtonShowC::kAllDeck); a click opens the deck view of
// the run's whole deck (GameFightC::OpenAllDeack), whose close button shuts it (GameFightC::CloseAllDeck),
// as Escape does. The button shows only once the tutorial is finished, as the view opens only then.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class AllDeckButtonC : public hx::Component {
    HX_COMPONENT(AllDeckButtonC)

public:
    hx::Handle<hx::Entity> di; // hover highlight
    HX_FIELDS(di)

    static constexpr hx::Vec3 kPlace{5.7f, -3.55f, 0};

    void start() override;
    void onPointerEnter(const hx::PointerEvent& e) override;
    void onPointerExit(const hx::PointerEvent& e) override;
    void onPointerClick(const hx::PointerEvent& e) override;

    // The button on the field and the deck view (hidden, on a screen canvas of its own); returns the
    // view's object for GameFightC::AllDeckShow.
    static hx::Entity* Place();
};
