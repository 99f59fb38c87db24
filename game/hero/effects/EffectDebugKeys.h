#pragma once

// The battle's debug keys for the effect library (only while Globle.IsTest): PageDown and PageUp choose an
// effect kind, Return makes it on the battle screen (EffectShowcase); a line at the top of the screen
// names the chosen kind.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/TextRenderer.h"

class EffectDebugKeys : public hx::Component {
    HX_COMPONENT(EffectDebugKeys)

public:
    int Chosen = 0;
    hx::Handle<hx::TextRenderer> Label;
    HX_FIELDS(Chosen, Label)

    void update() override;

    // The label's text for the chosen kind.
    std::string LabelText() const;
};
