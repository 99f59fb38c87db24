#pragma once

// The colour of a board piece and the picture that shows it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/TableEnums.h"

#include <map>
#include <string>
#include <vector>

class ChessColour : public hx::Component {
    HX_COMPONENT(ChessColour)

public:
    using ColourType = TableEnums::ChessColourType;

    struct ColourSprite {
        ColourType colour = ColourType::Light_Yellow;
        std::string sprite; // sprite name, "AB/chess.wenjian:piece_fire.png"
        HX_FIELDS(colour, sprite)
    };

    ColourType thisColour = ColourType::Light_Yellow;
    std::vector<ColourSprite> ColourSprites;
    hx::Handle<hx::SpriteRenderer> SPR;
    HX_FIELDS(thisColour, ColourSprites, SPR)

    std::map<ColourType, std::string> ColourSpriteDic; // built at creation, first entry of a colour wins

    void awake() override;

    ColourType ThisColour() const { return thisColour; }
    void SetThisColour(ColourType c) { SetColour(c); }
    int ColourNumber() const { return static_cast<int>(ColourSprites.size()); }

    // Takes the colour; the picture changes only when there is one for it.
    void SetColour(ColourType newcolour);
    // The picture of a colour, "" when there is none.
    std::string SpriteOf(ColourType colour) const;
};
