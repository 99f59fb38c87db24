#pragma once

#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace hx::ui {

enum class HorizontalWrap { Wrap, Overflow };
HX_ENUM_NAMES(HorizontalWrap, Wrap, Overflow)
enum class VerticalWrap { Truncate, Overflow };
HX_ENUM_NAMES(VerticalWrap, Truncate, Overflow)

// A label in the interface font (CJK included) with optional rich-text tags (see RichText), broken
// into lines to the rectangle's width (see TextLayout), aligned by one of nine anchors.
// Truncate drops the lines that do not fit the height (the first line always shows). Best fit picks
// the largest base size between the limits at which the text fits.
//
// Runs are drawn from TextCache images rasterised at the canvas's pixel density and tinted by vertex
// colour; the layout and the images are kept until the text, its settings, its width or the density
// change, so an unchanged label costs no text work per frame.
class Text : public Graphic {
    HX_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    HX_FIELDS_EXTEND(Graphic, text, fontSize, alignment, horizontalOverflow, verticalOverflow, lineSpacing,
                     richText, bestFit, bestFitMinSize, bestFitMaxSize)

    Text() { color = {0.2f, 0.2f, 0.2f, 1}; }

    void paint(UiPainter& painter, const UiRect& rect) override;
    float preferredSize(int axis) override;

    // The layout for a width (< 0: unwrapped), cached; measured at the raster scale of the last paint.
    const TextLayout& layoutFor(float width);
    // Base size actually used (differs from fontSize under best fit).
    int shownSize(const UiRect& rect);
    // Canvas x of the caret before byte `offset` of the text, on the first line (input fields).
    float caretX(const UiRect& rect, std::size_t offset);
    // Byte offset nearest canvas x on the first line.
    std::size_t offsetAt(const UiRect& rect, float x);

private:
    struct Cached {
        std::string text;
        int size = -1;
        float width = -2;
        float spacing = 0;
        bool rich = false;
        float scale = 0;
        TextLayout layout;
        std::uint64_t generation = 0;
    };
    const TextLayout& layout(Cached& slot, int size, float width);
    float lineLeft(const UiRect& rect, float lineWidth) const;

    Cached wrapped_, unwrapped_;
    std::vector<std::shared_ptr<const hx::Image>> images_;
    std::uint64_t imagesGeneration_ = 0;
    int imagesSlot_ = 0;
    float imagesScale_ = 0;
    float rasterScale_ = 1; // target pixels per canvas unit at the last paint
    int bestFitSize_ = 0;
    UiRect bestFitRect_;
    float bestFitScale_ = 0;
    std::string bestFitText_;
};

} // namespace hx::ui
