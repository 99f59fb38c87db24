/*
 * Lays out a label, chooses its size and draws one tinted image per text run. paint stores the
 * painter's raster scale first, because size, layout and images all depend on it; measuring calls
 * between paints reuse that scale. Layouts are cached in slots whose generation rises on each
 * rebuild, and paint compares it to know when its images are stale. The caret methods measure the
 * raw string as one line instead.
 */
#include "engine/ui/Text.h"

#include "engine/core/Entity.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace hx::ui {

// The returned reference points into the slot: a later call on the same slot with other arguments
// overwrites the layout behind it.
const TextLayout& Text::layout(Cached& slot, int size, float width) {
    if (slot.size != size || slot.width != width || slot.spacing != lineSpacing || slot.rich != richText ||
        slot.scale != rasterScale_ || slot.text != text) {
        slot.text = text;
        slot.scale = rasterScale_;
        slot.size = size;
        slot.width = width;
        slot.spacing = lineSpacing;
        slot.rich = richText;
        std::vector<RichSpan> spans;
        if (richText) {
            spans = RichText::parse(text);
        } else if (!text.empty()) {
            spans.push_back({text});
        }
        slot.layout = TextLayout::build(spans, std::max(size, 1), width, lineSpacing, rasterScale_);
        ++slot.generation;
    }
    return slot.layout;
}

const TextLayout& Text::layoutFor(float width) {
    return width < 0 ? layout(unwrapped_, fontSize, -1) : layout(wrapped_, fontSize, width);
}

int Text::shownSize(const UiRect& rect) {
    if (!bestFit) {
        return fontSize;
    }
    if (bestFitSize_ > 0 && bestFitRect_ == rect && bestFitScale_ == rasterScale_ && bestFitText_ == text) {
        return bestFitSize_;
    }
    const float width = horizontalOverflow == HorizontalWrap::Wrap ? rect.w : -1;
    int lo = std::max(1, bestFitMinSize), hi = std::max(lo, bestFitMaxSize);
    int chosen = lo;
    // Trial sizes go into a scratch slot so that they do not evict the layouts kept for drawing.
    Cached scratch;
    while (lo <= hi) { // the largest size that fits: heights grow with the size
        // With limits 10 and 40 the first try is 25; if it fits the next is 33, otherwise 17.
        int mid = (lo + hi) / 2;
        const TextLayout& l = layout(scratch, mid, width);
        if (l.height <= rect.h + 0.5f && (width >= 0 || l.width <= rect.w + 0.5f)) {
            chosen = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    bestFitSize_ = chosen;
    bestFitRect_ = rect;
    bestFitScale_ = rasterScale_;
    bestFitText_ = text;
    return chosen;
}

float Text::preferredSize(int axis) {
    if (axis == 0) {
        return layoutFor(-1).width;
    }
    if (horizontalOverflow == HorizontalWrap::Overflow) {
        return layoutFor(-1).height;
    }
    // Wrapped height depends on the width the rectangle has now, so that width must be settled
    // before the height is asked for.
    auto* rt = getComponent<RectTransform>();
    return layoutFor(rt ? rt->rect().w : -1).height;
}

float Text::lineLeft(const UiRect& rect, float lineWidth) const {
    // A 40-unit line centred in a rectangle 100 wide at x 10 starts at 10 + 60 x 0.5 = 40.
    return rect.x + (rect.w - lineWidth) * anchorX(alignment);
}

void Text::paint(UiPainter& painter, const UiRect& rect) {
    if (text.empty()) {
        return;
    }
    rasterScale_ = painter.rasterScale > 0 ? painter.rasterScale : 1.0f;
    const int size = shownSize(rect);
    const bool wrap = horizontalOverflow == HorizontalWrap::Wrap;
    Cached& slot = wrap ? wrapped_ : unwrapped_;
    const TextLayout& l = layout(slot, size, wrap ? rect.w : -1);
    std::size_t shown = l.lines.size();
    float blockHeight = l.height;
    if (verticalOverflow == VerticalWrap::Truncate) {
        float h = 0;
        shown = 0;
        for (const TextLine& line : l.lines) {
            // For a height of 40 and 16-unit lines, two are kept (32) and the third would reach
            // 48; only those 32 units are then aligned vertically.
            if (shown > 0 && h + line.height > rect.h + 0.5f) {
                break;
            }
            h += line.height;
            ++shown;
        }
        blockHeight = h;
    }
    const float scale = rasterScale_;
    const int slotId = wrap ? 1 : 2;
    // The two slots count generations separately and can reach the same number, so the slot id is
    // part of the key.
    if (imagesGeneration_ != slot.generation || imagesSlot_ != slotId || imagesScale_ != scale) {
        images_.clear();
        // Images cover hidden lines as well, in run order, and are white so that a new label
        // colour needs no rasterising.
        for (const TextLine& line : l.lines) {
            for (const TextRun& run : line.runs) {
                const int px = TextLayout::pixelSize(run.size, scale);
                images_.push_back(TextCache::get(run.text, px, Color::white(), run.style));
            }
        }
        imagesGeneration_ = slot.generation;
        imagesSlot_ = slotId;
        imagesScale_ = scale;
    }
    float top = rect.yMax() - (rect.h - blockHeight) * anchorFromTop(alignment);
    std::size_t imageIndex = 0;
    for (std::size_t li = 0; li < l.lines.size(); ++li) {
        const TextLine& line = l.lines[li];
        if (li >= shown) {
            break;
        }
        const float baseline = top - line.ascent;
        const float left = lineLeft(rect, line.width);
        for (const TextRun& run : line.runs) {
            // The index advances even for a run without an image, or later runs would draw their
            // neighbour's picture.
            const auto& img = images_[imageIndex++];
            if (!img) {
                continue;
            }
            float w = static_cast<float>(img->width()) / scale;
            float h = static_cast<float>(img->height()) / scale;
            // Placing each image by its own ascent puts runs of different sizes on one baseline.
            float imgTop =
                baseline +
                static_cast<float>(FontMetrics::ascent(TextLayout::pixelSize(run.size, scale))) / scale;
            Color c = (run.color ? *run.color : color) * tint;
            if (run.color) {
                c.a *= color.a; // fading a label fades its coloured words too
            }
            painter.quad(img, {left + run.x, imgTop - h, w, h}, {0, 1}, {1, 0}, c);
        }
        top -= line.height;
    }
}

float Text::caretX(const UiRect& rect, std::size_t offset) {
    offset = std::min(offset, text.size());
    // Measured as the drawn line is: at the pixel size of the last paint.
    const int px = TextLayout::pixelSize(fontSize, rasterScale_);
    const float lineWidth = static_cast<float>(FontMetrics::width(text, px)) / rasterScale_;
    return lineLeft(rect, lineWidth) +
           static_cast<float>(FontMetrics::width(std::string_view(text).substr(0, offset), px)) /
               rasterScale_;
}

std::size_t Text::offsetAt(const UiRect& rect, float x) {
    std::size_t best = 0;
    float bestDist = std::fabs(caretX(rect, 0) - x);
    // Steps by decoded character, so the result does not fall inside a multi-byte sequence; a tie
    // keeps the earlier offset. With carets at 0, 8 and 16, x = 5 picks the second.
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp;
        at += static_cast<std::size_t>(TextLayout::decode(text, at, cp));
        float d = std::fabs(caretX(rect, at) - x);
        if (d < bestDist) {
            bestDist = d;
            best = at;
        }
    }
    return best;
}

} // namespace hx::ui
