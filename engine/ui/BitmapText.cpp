/*
 * Lays out one line of bitmap glyphs from left to right, scaling font pixels by size over line
 * height. Measuring and painting apply the same kerning and advances, so the aligned width matches
 * what is drawn.
 */
#include "engine/ui/BitmapText.h"

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPainter.h"

namespace hx::ui {

float BitmapText::preferredSize(int axis) {
    if (!font || font->lineHeight() <= 0) {
        return 0;
    }
    // With a line height of 64 and a size of 32, k is 0.5 and a 100-pixel text prefers a width of
    // 50.
    float k = size / static_cast<float>(font->lineHeight());
    return axis == 0 ? static_cast<float>(font->measure(text)) * k : size;
}

void BitmapText::paint(UiPainter& painter, const UiRect& rect) {
    if (!font || font->lineHeight() <= 0 || text.empty()) {
        return;
    }
    const float k = size / static_cast<float>(font->lineHeight());
    const float width = static_cast<float>(font->measure(text)) * k;
    float x = rect.x + (rect.w - width) * anchorX(alignment);
    const float top = rect.yMax() - (rect.h - size) * anchorFromTop(alignment);
    const Color c = color * tint;
    char32_t prev = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp;
        at += static_cast<std::size_t>(TextLayout::decode(text, at, cp));
        const BitmapFont::Glyph* g = font->glyph(cp);
        if (!g) {
            prev = cp;
            continue;
        }
        // Kerning moves the pen before the glyph is placed, so it shifts this glyph and all after
        // it.
        x += static_cast<float>(font->kerning(prev, cp)) * k;
        prev = cp;
        auto page = static_cast<std::size_t>(g->page) < font->pages.size()
                        ? font->pages[static_cast<std::size_t>(g->page)]
                        : nullptr;
        if (page && g->width > 0 && g->height > 0) {
            float pw = static_cast<float>(page->width()), ph = static_cast<float>(page->height());
            // The canvas's y points up while yoffset counts down from the line's top, so the
            // glyph's bottom edge is top minus offset and height.
            UiRect r{x + static_cast<float>(g->xoffset) * k,
                     top - static_cast<float>(g->yoffset + g->height) * k, static_cast<float>(g->width) * k,
                     static_cast<float>(g->height) * k};
            painter.quad(page, r, {g->x / pw, (g->y + g->height) / ph}, {(g->x + g->width) / pw, g->y / ph},
                         c);
        }
        x += static_cast<float>(g->xadvance) * k;
    }
}

} // namespace hx::ui
