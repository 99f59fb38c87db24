#pragma once

// The floating number of a hit: shown at the unit, fading out over its second of life. Its creator sets
// Number (minus the damage dealt) right after making it.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

class HurtC : public hx::Component {
    HX_COMPONENT(HurtC)

public:
    hx::Handle<hx::TextRenderer> Text;
    int Number = 0;
    hx::Handle<hx::SpriteRenderer> di; // the backdrop
    bool IsHurt = true;                // show the backdrop
    HX_FIELDS(Text, Number, di, IsHurt)

    void start() override;
    void fixedUpdate() override;

    // "+" before a number of 0 or more, the number with its sign otherwise.
    static std::string Label(int number);
};
