/*
 * Breaks styled spans into lines and measures them. build decodes the spans into one flat glyph
 * list, scans it greedily while remembering the last permitted break, and hands each finished
 * range to makeLine, which cuts it back into runs by span. Widths and heights pass through
 * Measure, so they are those of the rasterised pixel sizes converted back to canvas units. Nothing
 * is kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/FontMetrics.h"

#include <algorithm>
#include <cmath>

namespace hx::ui {

namespace {

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Hangul syllables count too, so Korean text may break inside a word.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool isClosing(char32_t c) {
    static constexpr char32_t kClosing[] = U"，。！？；：）」』、》〉】〕”’…·%,.!?;:)]}";
    // The last array element is the literal's terminating zero and is left out of the search.
    return std::find(std::begin(kClosing), std::end(kClosing) - 1, c) != std::end(kClosing) - 1;
}

bool isOpening(char32_t c) {
    static constexpr char32_t kOpening[] = U"（「『《〈【〔“‘([{";
    return std::find(std::begin(kOpening), std::end(kOpening) - 1, c) != std::end(kOpening) - 1;
}

// One decoded character; byte and len address the text of its own span, not the joined text.
struct Glyph {
    char32_t cp;
    int span;
    std::uint32_t byte, len;
    float advance;
};

TextStyle styleOf(const RichSpan& s) {
    // Bold wins when a span is both bold and italic.
    return s.bold ? TextStyle::Bold : s.italic ? TextStyle::Italic : TextStyle::Normal;
}

int sizeOf(const RichSpan& s, int base) {
    return s.size > 0 ? s.size : base;
}

// Measures in canvas units at the pixel size the text is drawn at: a run is rasterised at
// round(size x scale) pixels, whose advances are not size x scale (a 16-unit CJK glyph at 0.74 is a
// 12-pixel glyph, 16.2 units), so measuring at the canvas size lets a long run's picture reach over
// the next run.
struct Measure {
    float scale = 1;
    int px(int size) const { return TextLayout::pixelSize(size, scale); }
    float advance(char32_t cp, int size, TextStyle style) const {
        return static_cast<float>(FontMetrics::advance(cp, px(size), style)) / scale;
    }
    float width(std::string_view text, int size, TextStyle style) const {
        return static_cast<float>(FontMetrics::width(text, px(size), style)) / scale;
    }
    float lineHeight(int size) const { return static_cast<float>(FontMetrics::lineHeight(px(size))) / scale; }
    float ascent(int size) const { return static_cast<float>(FontMetrics::ascent(px(size))) / scale; }
};

// Every character of the line counts for its height, the spaces dropped at its end too: a line of
// "<size=2> </size>" alone is a thin blank line, not one of the text's own size.
void fitHeight(const Measure& m, TextLine& line, int size, float lineSpacing) {
    // Spacing stretches the height but not the ascent, so the extra room falls below the baseline.
    line.height = std::max(line.height, m.lineHeight(size) * lineSpacing);
    line.ascent = std::max(line.ascent, m.ascent(size));
}

TextLine makeLine(const Measure& m, std::span<const RichSpan> spans, const std::vector<Glyph>& g,
                  std::size_t a, std::size_t b, int baseSize, float lineSpacing) {
    TextLine line;
    // Trailing spaces must add their height before the next loop trims them.
    for (std::size_t k = b; k > a && isSpace(g[k - 1].cp); --k) {
        fitHeight(m, line, sizeOf(spans[static_cast<std::size_t>(g[k - 1].span)], baseSize), lineSpacing);
    }
    while (b > a && isSpace(g[b - 1].cp)) {
        --b;
    }
    float x = 0;
    std::size_t i = a;
    while (i < b) {
        std::size_t j = i;
        while (j < b && g[j].span == g[i].span) {
            ++j;
        }
        const RichSpan& s = spans[static_cast<std::size_t>(g[i].span)];
        TextRun run;
        run.size = sizeOf(s, baseSize);
        run.style = styleOf(s);
        run.color = s.color;
        // Glyphs of one span are contiguous, so one slice covers the run: first glyph at byte 3,
        // last at byte 6 with length 3, gives 6 bytes.
        run.text = s.text.substr(g[i].byte, g[j - 1].byte + g[j - 1].len - g[i].byte);
        run.x = x;
        run.width = m.width(run.text, run.size, run.style);
        x += run.width;
        fitHeight(m, line, run.size, lineSpacing);
        line.runs.push_back(std::move(run));
        i = j;
    }
    // An empty range, as between two newlines, takes the height of the base size.
    if (line.height == 0) {
        line.height = m.lineHeight(baseSize) * lineSpacing;
        line.ascent = m.ascent(baseSize);
    }
    // Wrapping adds up single advances, which can exceed the kerned runs; report the larger so a box
    // sized to this width never wraps the line it was sized for.
    float advances = 0;
    for (std::size_t k = a; k < b; ++k) {
        advances += g[k].advance;
    }
    line.width = std::max(x, advances);
    return line;
}

} // namespace

int TextLayout::pixelSize(int size, float rasterScale) {
    // Halves round up: 14 at scale 1.25 is 17.5 and becomes 18. The floor of 1 keeps tiny text
    // from asking for a zero-pixel font.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * rasterScale)));
}

int TextLayout::decode(std::string_view s, std::size_t at, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(at);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || at + static_cast<std::size_t>(len) > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    // The mask keeps the lead byte's payload bits, and each following byte adds six: E4 B8 AD
    // becomes 0x4E2D.
    cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = byte(at + static_cast<std::size_t>(k));
        // Only one byte is consumed, so a valid character after a broken sequence is still read.
        if ((cc & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        cp = cp << 6 | (cc & 0x3F);
    }
    return len;
}

bool TextLayout::canBreakBetween(char32_t before, char32_t after) {
    // The prohibitions come first because full-width punctuation also lies in the CJK range and
    // would otherwise allow a break. Refusing a break before a space keeps spaces on the line they
    // end.
    if (isClosing(after) || isOpening(before) || isSpace(after)) {
        return false;
    }
    return isSpace(before) || isCjk(before) || isCjk(after);
}

TextLayout TextLayout::build(std::span<const RichSpan> spans, int baseSize, float wrapWidth,
                             float lineSpacing, float rasterScale) {
    const Measure m{rasterScale > 0 ? rasterScale : 1.0f};
    std::vector<Glyph> g;
    for (std::size_t si = 0; si < spans.size(); ++si) {
        const std::string& t = spans[si].text;
        int size = sizeOf(spans[si], baseSize);
        TextStyle style = styleOf(spans[si]);
        for (std::size_t at = 0; at < t.size();) {
            char32_t cp;
            int len = decode(t, at, cp);
            float adv = cp == '\n' ? 0.0f : m.advance(cp, size, style);
            g.push_back({cp, static_cast<int>(si), static_cast<std::uint32_t>(at),
                         static_cast<std::uint32_t>(len), adv});
            at += static_cast<std::size_t>(len);
        }
    }
    TextLayout out;
    if (g.empty()) {
        return out;
    }
    std::size_t start = 0, lastBreak = 0;
    float x = 0;
    auto emit = [&](std::size_t end) {
        out.lines.push_back(makeLine(m, spans, g, start, end, baseSize, lineSpacing));
    };
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i].cp == '\n') {
            emit(i);
            start = i + 1;
            lastBreak = start;
            x = 0;
            continue;
        }
        if (i > start && canBreakBetween(g[i - 1].cp, g[i].cp)) {
            lastBreak = i;
        }
        // Spaces do not trigger a wrap and hang past the edge instead. Requiring i > start puts at
        // least one character on a line, so even a zero width makes progress.
        if (wrapWidth >= 0 && i > start && !isSpace(g[i].cp) && x + g[i].advance > wrapWidth + 0.01f) {
            // At 10 units per character and width 40, "ab cd" overflows at d; the cut goes before
            // c, leaving "ab" after trimming.
            std::size_t cut = lastBreak > start ? lastBreak : i;
            emit(cut);
            start = cut;
            lastBreak = start;
            x = 0;
            // Characters between the cut and i move to the new line, so their advances are counted
            // again.
            for (std::size_t k = start; k < i; ++k) {
                x += g[k].advance;
            }
        }
        x += g[i].advance;
    }
    // After a final newline this range is empty, which gives the text a blank last line.
    emit(g.size());
    for (const TextLine& l : out.lines) {
        out.width = std::max(out.width, l.width);
        out.height += l.height;
    }
    return out;
}

} // namespace hx::ui
