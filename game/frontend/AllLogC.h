#pragma once

// The run-log screen of the front end. Seam: the card face its card rows show; the screen comes with
// the front end.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CardC;

class AllLogC : public hx::Component {
    HX_COMPONENT(AllLogC)

public:
    hx::Handle<::CardC> CardShow; // the face shown beside a hovered card row
    HX_FIELDS(CardShow)
};
