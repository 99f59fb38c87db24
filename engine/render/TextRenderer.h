#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"

#include <memory>
#include <string>

namespace hx {

enum class TextAlignment { Left, Center, Right };
HX_ENUM_NAMES(TextAlignment, Left, Center, Right)

// A text label in the world, in the object's xy plane: drawn at fontSize pixels and shown at
// pixelsPerUnit (100: a 32-pixel font is 0.32 units high). Aligned horizontally about the object's
// position and centred vertically. The image comes from TextCache and is kept while the label's text,
// size, colour and style stay as they are, so an unchanged label does no text work per frame. With an
// outlineWidth the label is drawn over an outline of outlineColor that many pixels wide (a number that
// must read on a picture of its own colour).
class TextRenderer : public Renderer {
    HX_COMPONENT(TextRenderer)
public:
    std::string text;
    int fontSize = 32;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;
    TextStyle style = TextStyle::Normal;
    float pixelsPerUnit = 100.0f;
    int outlineWidth = 0;
    Color outlineColor = Color::black();
    HX_FIELDS_EXTEND(Renderer, text, fontSize, color, alignment, style, pixelsPerUnit, outlineWidth,
                     outlineColor)

    // The current label image (made now if the label changed); nullptr for empty text.
    std::shared_ptr<const Image> image();
    // Size of the label in world units (zero for empty text).
    Vec2 worldSize();

    void emit(DrawList& list, const RenderContext& context) override;

private:
    std::shared_ptr<const Image> image_;
    std::string madeText_;
    int madeSize_ = 0;
    Color madeColor_ = Color::clear();
    TextStyle madeStyle_ = TextStyle::Normal;
    int madeOutline_ = 0;
    Color madeOutlineColor_ = Color::clear();
    bool made_ = false;
};

} // namespace hx
