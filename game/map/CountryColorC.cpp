/*
 * Maps a country number to its marker colour and applies the result to a building's sprites.
 * ColourOf is asked once per InsDate call, and its empty result doubles as the order to hide the
 * sprites.
 */
#include "game/map/CountryColorC.h"

#include "engine/core/Entity.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/TableEnums.h"

std::optional<hx::Color> CountryColorC::ColourOf(int country) {
    using Country = TableEnums::CountryType;
    auto rgb = [](int r, int g, int b) {
        return hx::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1};
    };
    switch (static_cast<Country>(country)) {
    case Country::GaoTa:
        return rgb(35, 85, 190);
    case Country::MuYuan:
        return rgb(50, 50, 50);
    case Country::QiQiu:
        return rgb(110, 50, 150);
    case Country::ShengJiao:
        return rgb(255, 255, 255);
    case Country::LongYa:
        return rgb(195, 135, 40);
    default:
        return std::nullopt;
    }
}

void CountryColorC::InsDate(int country) {
    const std::optional<hx::Color> colour = ColourOf(country);
    for (const hx::Handle<hx::SpriteRenderer>& spr : SPRs) {
        if (!spr) {
            continue;
        }
        // For a country without a colour the sprite keeps its last one and is only hidden; the
        // next coloured owner overwrites it before it shows again.
        if (colour) {
            spr->color = *colour;
        }
        spr->entity()->setActive(colour.has_value());
    }
}
