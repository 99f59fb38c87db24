#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hx {

enum class TextStyle { Normal, Bold, Italic };
HX_ENUM_NAMES(TextStyle, Normal, Bold, Italic)

// Text drawn into images with SDL_ttf, cached by (text, size, colour, style) so the same label drawn
// again costs a lookup, not a render. The font is the CJK font of the system until one is set from
// bytes (the content pack's). Images nobody holds any more are dropped from the cache.
class TextCache {
public:
    // The label as an image (UTF-8, '\n' starts a new line); nullptr for empty text or no font (logged once).
    static std::shared_ptr<const Image> get(std::string_view text, int pixelSize, Color colour,
                                            TextStyle style = TextStyle::Normal);

    // Replaces the font (TTF/TTC bytes); false (logged) if SDL_ttf cannot read them.
    static bool setFontBytes(std::string bytes);
    static bool setFontFile(const std::string& path);
    static const char* defaultFontPath();

    static std::uint64_t hits();
    static std::uint64_t misses();
    static std::size_t size();
    // Drops every image, the fonts and the counters.
    static void clear();
};

} // namespace hx
