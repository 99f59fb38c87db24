#pragma once

// The touch preview (one per scene, found by the tag "AndroidShow"): on touch devices it stands in for
// the hover tooltips. A dark backdrop and one of three panels: [0] a card with its info panel, [1] an
// item with its texts and the button that buys, sells or equips it, [2] a tower meta-shop option.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/data/CardDateBase.h"

#include <string_view>
#include <vector>

class CardC;
class CardEvents;

class AndroidShowC : public hx::Component {
    HX_COMPONENT(AndroidShowC)

public:
    static constexpr std::string_view kTag = "AndroidShow";

    std::vector<hx::Handle<hx::Entity>> ShowGo; // [0] card, [1] item, [2] tower shop option
    hx::Handle<hx::Entity> BlackDi;
    // Card part.
    hx::Handle<::CardC> CardC;
    hx::Handle<hx::ui::Text> CardButtonText;
    hx::Handle<::CardEvents> CardEvents;
    int NowCardEvent = 0;
    HX_FIELDS(ShowGo, BlackDi, CardC, CardButtonText, CardEvents, NowCardEvent)

    // Shows the card (face and info panel); the caption says "use" for a non-zero event, "close" for 0.
    void InsCardShow(const ::CardDateBase::Card& card, int EventNumber, ::CardEvents* cardEvents);
    // The card panel's button: sound 4, then Close.
    void CardButtonEvent();
    // Hides the backdrop and every panel.
    void Close();
};
