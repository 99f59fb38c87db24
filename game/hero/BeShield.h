#pragma once

// The floating number of a heal or a shield gain, at the unit that gained it, for 0.8 seconds. Its
// creator sets Number (the amount gained) right after making it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/TextRenderer.h"

class BeShield : public hx::Component {
    HX_COMPONENT(BeShield)

public:
    hx::Handle<hx::TextRenderer> Text;
    int Number = 0;
    HX_FIELDS(Text, Number)

    void start() override;
};
