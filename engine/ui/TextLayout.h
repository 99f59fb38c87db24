#pragma once

#include "engine/core/Math.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RichText.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hx::ui {

// One run of a laid-out line: text of one style at x (canvas units from the line's left).
struct TextRun {
    std::string text;
    int size = 14;
    TextStyle style = TextStyle::Normal;
    std::optional<Color> color;
    float x = 0, width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0, height = 0, ascent = 0;
};

// Lines of styled text broken to a width.
//
// Line breaking: a line may break after a space (Latin words stay whole), between any two CJK
// characters, never before closing punctuation ("，。！？；：）」』" and ASCII ",.!?;:)") nor after
// opening punctuation ("（「『"), and at every '\n'. A word longer than the line is cut where it
// overflows. Spaces at a soft break are dropped.
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0, height = 0;

    // wrapWidth < 0: no wrapping. Sizes and positions are canvas units, measured at the pixel size
    // the text is rasterised at (round(size x rasterScale)), so runs meet where their pictures do.
    static TextLayout build(std::span<const RichSpan> spans, int baseSize, float wrapWidth, float lineSpacing,
                            float rasterScale = 1.0f);
    // The pixel size a run of `size` canvas units is rasterised at.
    static int pixelSize(int size, float rasterScale);
    // Break opportunity between two code points (exposed for tests).
    static bool canBreakBetween(char32_t before, char32_t after);
    // Decodes UTF-8; bad bytes read as U+FFFD one byte each. Returns the byte length used.
    static int decode(std::string_view s, std::size_t at, char32_t& cp);
};

} // namespace hx::ui
