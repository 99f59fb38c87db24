#pragma once

// The icon of a battlefield environment state, with its remaining turns.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/TextRenderer.h"

class TideIconC : public hx::Component {
    HX_COMPONENT(TideIconC)

public:
    int Type = 0; // the state type it stands for, set in the icon template
    hx::Handle<hx::TextRenderer> Text;
    HX_FIELDS(Type, Text)

    void SetText(int number);
};
