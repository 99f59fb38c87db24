#pragma once

#include "engine/render/TextCache.h"

#include <string_view>

namespace hx::ui {

// Measures text in the interface font, which is the one TextCache draws with: the content pack's
// "AB/ui.tu" object "font/wqy-microhei.ttc", or the system copy when the pack has none. The first
// use loads it and hands the same bytes to TextCache. Widths of single characters are cached.
class FontMetrics {
public:
    // Pixel width of a UTF-8 string at `size`.
    static int width(std::string_view text, int size, TextStyle style = TextStyle::Normal);
    // Advance of one code point.
    static int advance(char32_t cp, int size, TextStyle style = TextStyle::Normal);
    // Distance between baselines, and the part of a line above the baseline.
    static int lineHeight(int size);
    static int ascent(int size);
    // Whether a font could be opened at all.
    static bool available();
};

} // namespace hx::ui
