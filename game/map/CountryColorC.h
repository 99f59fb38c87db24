#pragma once

// On a building: the sprites that show the colour of the country owning it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace hx {
class SpriteRenderer;
}

class CountryColorC : public hx::Component {
    HX_COMPONENT(CountryColorC)

public:
    std::vector<hx::Handle<hx::SpriteRenderer>> SPRs;
    HX_FIELDS(SPRs)

    // The marker colour of a country (GaoTa, MuYuan, QiQiu, ShengJiao and LongYa have one), opaque.
    static std::optional<hx::Color> ColourOf(int country);

    // Shows every sprite in the owner's colour, or hides them all for a country without one.
    void InsDate(int country);
};
