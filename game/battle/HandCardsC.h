#pragma once

// A marker on the battle's hand object; it does nothing of its own.

#include "engine/core/Component.h"

class HandCardsC : public hx::Component {
    HX_COMPONENT(HandCardsC)
};
