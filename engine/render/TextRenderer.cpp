/*
 * Keeps a label's image beside a copy of the fields it was made from, and makes it anew only when
 * one of them differs. Measuring and drawing both go through image(), so they agree on the same
 * picture.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCompositor.h"

namespace hx {

std::shared_ptr<const Image> TextRenderer::image() {
    if (!made_ || madeText_ != text || madeSize_ != fontSize || madeColor_ != color || madeStyle_ != style ||
        madeOutline_ != outlineWidth || madeOutlineColor_ != outlineColor) {
        made_ = true;
        madeText_ = text;
        madeSize_ = fontSize;
        madeColor_ = color;
        madeStyle_ = style;
        madeOutline_ = outlineWidth;
        madeOutlineColor_ = outlineColor;
        image_ = TextCache::get(text, fontSize, color, style);
        // The outline is made here and not in TextCache, so each renderer keeps its own outlined
        // copy.
        if (image_ && outlineWidth > 0) {
            image_ = SpriteCompositor::outlined(*Sprite::fromImage(image_), outlineColor, outlineWidth);
        }
    }
    return image_;
}

Vec2 TextRenderer::worldSize() {
    auto img = image();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return img ? Vec2{img->width() / ppu, img->height() / ppu} : Vec2{};
}

void TextRenderer::emit(DrawList& list, const RenderContext&) {
    auto img = image();
    if (!img) {
        return;
    }
    const Vec2 size = worldSize();
    // The left edge relative to the object: a label 2 units wide starts at 0, -1 or -2 for left,
    // centre or right.
    const float x0 = alignment == TextAlignment::Left    ? 0.0f
                     : alignment == TextAlignment::Right ? -size.x
                                                         : -size.x * 0.5f;
    const float y0 = -size.y * 0.5f;
    const WorldPlacement p(transform());
    const Vec3 corners[4] = {p.apply(x0, y0), p.apply(x0 + size.x, y0), p.apply(x0 + size.x, y0 + size.y),
                             p.apply(x0, y0 + size.y)};
    // The colour is baked into the image (it is part of the cache key); only alpha is left to the vertex.
    list.addQuad(img, corners, {0, 1}, {1, 0}, Color::white());
}

} // namespace hx
