#pragma once

// Gives the button on its object a click sound: interface sound Type (Globle.ClickAudio).

#include "engine/core/Component.h"

class ButtonSound : public hx::Component {
    HX_COMPONENT(ButtonSound)

public:
    int Type = 0;
    HX_FIELDS(Type)

    void awake() override;
};
