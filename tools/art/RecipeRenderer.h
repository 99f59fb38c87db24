#pragma once

// Draws an art recipe (content/art/**.json, already expanded by RecipeExpander) with cairo into PNG
// bytes. A recipe is data:
//   { "size": [w, h], "background": fill, "slice": [l, t, r, b], "hotspot": [x, y],
//     "layers": [ layer, ... ] }
// Layer types: rect (with "radius" for rounded corners), circle, ellipse, polygon (regular, "sides",
// "rotation", "innerRadius" makes a star), path ("points", "closed"), fill (the whole canvas or a
// "rect"), icon (an SVG from content/art/icons fitted into "rect"), text (the CJK font) and group
// ("layers", optional "clip" shape). Every layer takes "fill" (a colour or {"linear"|"radial", "stops"}),
// "stroke" {"color", "width"}, "opacity", "blend" (add, multiply, screen, overlay), "shadow"
// {"offset", "blur", "color"} and "outline" {"color", "width"}.
// A glyph sheet ("glyphs" instead of "size"/"layers") draws one template per character into a grid of
// cells and measures what it drew, so its BMFont table (Picture::glyphTable) always matches the picture.
// docs/content.md is the full reference.

#include "tools/art/IconLibrary.h"
#include "tools/art/Palette.h"

#include <nlohmann/json.hpp>
#include <string>

namespace hexart {

struct Picture {
    std::string png;
    int width = 0;
    int height = 0;
    // JSON text for the "<name>.meta" sidecar (nine-slice borders, cursor hotspot), empty if none.
    std::string meta;
    // BMFont XML character table of a glyph sheet, empty for any other recipe.
    std::string glyphTable;
};

class RecipeRenderer {
public:
    RecipeRenderer(const Palette& palette, const IconLibrary& icons, std::string fontFamily)
        : palette_(palette), icons_(icons), fontFamily_(std::move(fontFamily)) {}

    // Throws RecipeError naming the offending field. `objectName` is the picture's name in its archive; a
    // glyph sheet's table names its page by that file name.
    Picture render(const nlohmann::json& recipe, const std::string& objectName = {}) const;

private:
    const Palette& palette_;
    const IconLibrary& icons_;
    std::string fontFamily_;
};

} // namespace hexart
