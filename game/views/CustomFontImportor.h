#pragma once

// Builds a picture font's character table from its BMFont XML description when the component is made
// with both `font` and `textAsset` set: one entry per <char> in order, with its texture rectangle in
// 0..1 of the page (y up), corners, glyph box and advance. A description the engine's font reader
// rejects (bad numbers, glyphs outside their page) is logged and changes nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CustomFontImportor : public hx::Component {
    HX_COMPONENT(CustomFontImportor)

public:
    struct CharacterInfo {
        int index = 0;
        float uvX = 0, uvY = 0, uvW = 0, uvH = 0;
        // Bottom left, bottom right, top left, top right.
        std::array<hx::Vec2, 4> uv{};
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        int advance = 0;
        int glyphWidth = 0, glyphHeight = 0;
    };
    struct Font {
        std::vector<CharacterInfo> characterInfo;
    };

    std::shared_ptr<Font> font;
    std::string textAsset; // the XML text
    HX_FIELDS(textAsset)

    void awake() override;

    // The table for an XML text; false (and `error`) when the text is not a valid font description.
    static bool Build(const std::string& xml, std::vector<CharacterInfo>& out, std::string& error);
};
