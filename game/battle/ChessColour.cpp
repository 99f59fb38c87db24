/*
 * Keeps a piece's colour and finds its picture in a table that awake builds from ColourSprites, so
 * before awake SetColour changes no picture.
 */
#include "game/battle/ChessColour.h"

void ChessColour::awake() {
    ColourSpriteDic.clear();
    for (const ColourSprite& cs : ColourSprites) {
        ColourSpriteDic.emplace(cs.colour, cs.sprite);
    }
}

void ChessColour::SetColour(ColourType newcolour) {
    // Stored even when no picture is found, so the colour can change under the old sprite.
    thisColour = newcolour;
    auto it = ColourSpriteDic.find(newcolour);
    if (it != ColourSpriteDic.end()) {
        if (hx::SpriteRenderer* spr = SPR.get()) {
            spr->spriteName = it->second;
        }
    }
}

std::string ChessColour::SpriteOf(ColourType colour) const {
    auto it = ColourSpriteDic.find(colour);
    return it == ColourSpriteDic.end() ? std::string() : it->second;
}
