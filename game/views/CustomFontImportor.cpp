/*
 * Converts a bitmap font description in XML into the character table of a font when the component
 * wakes. Build does the conversion into a separate table, and awake hands it to the font only on
 * success, so a rejected text leaves the font as it was.
 */
#include "game/views/CustomFontImportor.h"

#include "engine/platform/Log.h"
#include "engine/ui/BitmapFont.h"

#include <pugixml.hpp>

bool CustomFontImportor::Build(const std::string& xml, std::vector<CharacterInfo>& out, std::string& error) {
    // The engine's reader checks every number and glyph first; only a font it accepts is converted.
    const auto checked = hx::ui::BitmapFont::parse(xml, error);
    if (!checked) {
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        error = "not XML";
        return false;
    }
    const pugi::xml_node root = doc.child("font");
    const float scaleW = static_cast<float>(checked->scaleW());
    const float scaleH = static_cast<float>(checked->scaleH());
    // Cleared only after both parsers accept the text, so a failed call leaves the caller's table
    // alone.
    out.clear();
    for (const pugi::xml_node c : root.child("chars").children()) {
        // Passes over nodes without attributes, which describe no glyph.
        if (!c.first_attribute()) {
            continue;
        }
        const int x = c.attribute("x").as_int();
        const int y = c.attribute("y").as_int();
        const int w = c.attribute("width").as_int();
        const int h = c.attribute("height").as_int();
        const int xoffset = c.attribute("xoffset").as_int();
        const int yoffset = c.attribute("yoffset").as_int();
        CharacterInfo info;
        info.index = c.attribute("id").as_int();
        info.uvX = static_cast<float>(x) / scaleW;
        // The file counts y down from the top, the texture coordinates up from the bottom. With
        // scaleH 256, y 10 and h 20, the lower edge is (256 - 10 - 20) / 256, about 0.883.
        info.uvY = static_cast<float>(checked->scaleH() - y - h) / scaleH;
        info.uvW = static_cast<float>(w) / scaleW;
        info.uvH = static_cast<float>(h) / scaleH;
        const float xMax = info.uvX + info.uvW;
        const float yMax = info.uvY + info.uvH;
        info.uv = {hx::Vec2{info.uvX, info.uvY}, hx::Vec2{xMax, info.uvY}, hx::Vec2{info.uvX, yMax},
                   hx::Vec2{xMax, yMax}};
        info.minX = xoffset;
        info.maxX = xoffset + w;
        // Offsets flip sign for the same reason: yoffset 4 and h 20 give minY -24 and maxY -4.
        info.minY = -yoffset - h;
        info.maxY = -yoffset;
        info.advance = c.attribute("xadvance").as_int();
        info.glyphWidth = w;
        info.glyphHeight = h;
        out.push_back(info);
    }
    return true;
}

void CustomFontImportor::awake() {
    if (!font || textAsset.empty()) {
        return;
    }
    std::vector<CharacterInfo> table;
    std::string error;
    if (!Build(textAsset, table, error)) {
        hx::Log::error("CustomFontImportor: %s", error.c_str());
        return;
    }
    font->characterInfo = std::move(table);
    hx::Log::info("生成成功.");
}
