/*
 * Turns a sprite component into textured geometry in a DrawList. Simple sprites first pass through
 * source(), which picks the plain or outlined image and then applies masks; its result keeps
 * image, pixel rectangle and local rectangle in step, and a quad or a radial fan is built from it.
 * Sliced sprites skip that path and use the sprite's own image. The resolved sprite and the last
 * masked image are kept between calls, so emit() can change the component's state.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Entity.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCompositor.h"
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

namespace hx {

namespace {

// Local point of a source pixel centre (pixels from the source rectangle's top left).
Vec2 localOfPixel(const SpriteRenderer::Source& src, Vec2 px, bool flipX, bool flipY) {
    // Pixel rows run down while local y runs up, hence localMax.y minus the row. Flipping comes
    // last, as in the drawn geometry, so masks line up with a mirrored picture.
    Vec2 l{src.localMin.x + px.x / src.pixelsPerUnit, src.localMax.y - px.y / src.pixelsPerUnit};
    return {flipX ? -l.x : l.x, flipY ? -l.y : l.y};
}

// World xy -> pixel of the mask sprite's image.
Vec2 maskPixelOfWorld(const WorldPlacement& m, const Sprite& s, Vec3 world) {
    Vec2 d{world.x - m.origin.x, world.y - m.origin.y};
    // Solves d = u * axisX + v * axisY for u and v. A determinant near zero means the mask is
    // flattened to a line or point; the far-off result then puts every source pixel outside it.
    float det = m.axisX.x * m.axisY.y - m.axisY.x * m.axisX.y;
    if (std::fabs(det) < 1e-12f) {
        return {-1e9f, -1e9f};
    }
    float u = (d.x * m.axisY.y - m.axisY.x * d.y) / det;
    float v = (m.axisX.x * d.y - m.axisX.y * d.x) / det;
    // Adds the pivot and turns y over, since image rows count from the top: for a 10 by 10 sprite
    // at pixel (0, 0) with a centred pivot, u = v = 0 gives pixel (5, 5).
    return {s.x + u * s.pixelsPerUnit + s.pivot.x * s.w, s.y + s.h - (v * s.pixelsPerUnit + s.pivot.y * s.h)};
}

} // namespace

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Marks the current name as loaded, so that sprite() keeps this sprite until spriteName
    // changes.
    loadedName_ = spriteName;
}

std::shared_ptr<Sprite> SpriteRenderer::sprite() const {
    // The name is marked before the lookup, so a failed one yields null without another lookup
    // until the name changes.
    if (spriteName != loadedName_) {
        loadedName_ = spriteName;
        sprite_ = Sprites::get(spriteName);
    }
    return sprite_;
}

SpriteRenderer::Source SpriteRenderer::baseSource(const Sprite& s) {
    Source src;
    src.pixelsPerUnit = s.pixelsPerUnit;
    src.localMin = {-s.pivot.x * s.w / s.pixelsPerUnit, -s.pivot.y * s.h / s.pixelsPerUnit};
    src.localMax = {src.localMin.x + s.w / s.pixelsPerUnit, src.localMin.y + s.h / s.pixelsPerUnit};
    if (material == SpriteMaterial::Outline && outlineWidth > 0) {
        src.image = SpriteCompositor::outlined(s, outlineColor, outlineWidth);
        if (src.image) {
            // outlined() clamps its width to 64, so the local rectangle must grow by the same
            // limit or the picture would be stretched.
            const float grow = std::min(outlineWidth, 64) / s.pixelsPerUnit;
            src.w = src.image->width();
            src.h = src.image->height();
            src.localMin -= {grow, grow};
            src.localMax += {grow, grow};
            return src;
        }
    }
    src.image = s.image;
    src.x = s.x;
    src.y = s.y;
    src.w = s.w;
    src.h = s.h;
    return src;
}

bool SpriteRenderer::applyMasks(Source& src, const RenderContext& context) {
    const WorldPlacement p(transform());
    std::vector<SpriteCompositor::MaskSample> samples;
    std::vector<float> key{static_cast<float>(src.image->id()),
                           static_cast<float>(src.image->version()),
                           static_cast<float>(src.x),
                           static_cast<float>(src.y),
                           static_cast<float>(src.w),
                           static_cast<float>(src.h),
                           flipX ? 1.0f : 0.0f,
                           flipY ? 1.0f : 0.0f,
                           static_cast<float>(maskInteraction)};
    for (SpriteMask* mask : context.masks) {
        auto ms = mask->sprite();
        if (!ms || !ms->valid() || !mask->affects(sortingLayerId(), sortingOrder)) {
            continue;
        }
        const WorldPlacement mp(mask->transform());
        auto toMask = [&](Vec2 px) {
            Vec2 l = localOfPixel(src, px, flipX, flipY);
            return maskPixelOfWorld(mp, *ms, p.apply(l.x, l.y));
        };
        // Flip, placement and pixel scale are all affine, so three samples fix the whole mapping
        // and the compositor needs no transforms.
        auto f = SpriteCompositor::Affine::fromSamples(toMask({0, 0}), toMask({1, 0}), toMask({0, 1}));
        samples.push_back({ms, f, mask->alphaCutoff});
        key.insert(key.end(), {static_cast<float>(ms->image->id()), static_cast<float>(ms->x),
                               static_cast<float>(ms->y), f.a, f.b, f.c, f.d, f.tx, f.ty, mask->alphaCutoff});
    }
    const bool inside = maskInteraction == MaskInteraction::VisibleInsideMask;
    // With no mask in effect nothing counts as inside: an inside-only sprite is not drawn, and an
    // outside-only one is drawn whole from its unmasked source.
    if (samples.empty()) {
        return !inside;
    }
    if (key != maskKey_ || !masked_) {
        maskKey_ = std::move(key);
        masked_ = SpriteCompositor::masked(*src.image, src.x, src.y, src.w, src.h, samples, inside);
    }
    // The composite holds just the source rectangle, so its offset becomes 0, 0 while w, h and the
    // local corners stay valid.
    src.image = masked_;
    src.x = src.y = 0;
    return true;
}

SpriteRenderer::Source SpriteRenderer::source(const RenderContext& context) {
    auto s = sprite();
    if (!s || !s->valid()) {
        return {};
    }
    Source src = baseSource(*s);
    if (maskInteraction != MaskInteraction::None && !applyMasks(src, context)) {
        return {};
    }
    return src;
}

void SpriteRenderer::emit(DrawList& list, const RenderContext& context) {
    if (color.a <= 0) {
        return;
    }
    if (drawMode == SpriteDrawMode::Sliced) {
        if (auto s = sprite(); s && s->valid()) {
            emitSliced(list, WorldPlacement(transform()), *s);
        }
        return;
    }
    Source src = source(context);
    if (!src.image) {
        return;
    }
    const WorldPlacement p(transform());
    if (fill == SpriteFill::Radial) {
        emitRadial(list, p, src);
    } else {
        emitQuad(list, p, src);
    }
}

void SpriteRenderer::emitQuad(DrawList& list, const WorldPlacement& p, const Source& src) const {
    const float iw = static_cast<float>(src.image->width()), ih = static_cast<float>(src.image->height());
    float x0 = src.localMin.x, x1 = src.localMax.x, y0 = src.localMin.y, y1 = src.localMax.y;
    float u0 = src.x / iw, u1 = (src.x + src.w) / iw;
    float vBottom = (src.y + src.h) / ih, vTop = src.y / ih;
    // Negating both ends reverses their order, so they are swapped too: -0.2..0.8 becomes
    // -0.8..0.2. The corners keep their order and the swapped u values do the mirroring.
    if (flipX) {
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
        std::swap(vBottom, vTop);
    }
    const Vec3 corners[4] = {p.apply(x0, y0), p.apply(x1, y0), p.apply(x1, y1), p.apply(x0, y1)};
    list.addQuad(src.image, corners, {u0, vBottom}, {u1, vTop}, color);
}

void SpriteRenderer::emitRadial(DrawList& list, const WorldPlacement& p, const Source& src) const {
    const float amount = clamp01(fillAmount);
    if (amount <= 0) {
        return;
    }
    const float iw = static_cast<float>(src.image->width()), ih = static_cast<float>(src.image->height());
    const Vec2 lo = src.localMin, hi = src.localMax;
    const Vec2 c = (lo + hi) * 0.5f;
    const float hw = (hi.x - lo.x) * 0.5f, hh = (hi.y - lo.y) * 0.5f;
    auto boundary = [&](float theta) {
        float s = std::sin(theta), co = std::cos(theta);
        // Takes the nearer of the side edge and the top or bottom edge along theta. A direction
        // that never meets one of them gets 1e30 instead of a division by zero, so the other limit
        // wins.
        float t = std::min(std::fabs(s) > 1e-6f ? hw / std::fabs(s) : 1e30f,
                           std::fabs(co) > 1e-6f ? hh / std::fabs(co) : 1e30f);
        return Vec2{c.x + s * t, c.y + co * t};
    };
    // Angles clockwise from the top; the corners in that order, then the cut.
    const float corner = std::atan2(hw, hh);
    const float end = amount * 2 * kPi;
    std::vector<Vec2> rim{boundary(0)};
    // Corners the cut has passed must be on the rim, or the fan would slice them off. For a square
    // at 0.25, end is pi/2 and only the corner at pi/4 is passed: the rim is top, top right,
    // right, which gives two triangles.
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner}) {
        if (a < end) {
            rim.push_back(boundary(a));
        }
    }
    rim.push_back(boundary(end));
    std::vector<Vec3> points{};
    std::vector<Vec2> uvs{};
    std::vector<int> indices{};
    auto addPoint = [&](Vec2 l) {
        float fx = (l.x - lo.x) / (hi.x - lo.x), fy = (hi.y - l.y) / (hi.y - lo.y);
        uvs.push_back({(src.x + fx * src.w) / iw, (src.y + fy * src.h) / ih});
        points.push_back(p.apply(flipX ? -l.x : l.x, flipY ? -l.y : l.y));
    };
    addPoint(c);
    for (Vec2 r : rim) {
        addPoint(r);
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    list.addTriangles(src.image, points, uvs, std::span<const Color>(&color, 1), indices);
}

void SpriteRenderer::emitSliced(DrawList& list, const WorldPlacement& p, const Sprite& s) const {
    const float iw = static_cast<float>(s.image->width()), ih = static_cast<float>(s.image->height());
    const float ppu = s.pixelsPerUnit;
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    // Borders keep their size unless the sprite is drawn smaller than they are.
    float bl = s.borderLeft / ppu, br = s.borderRight / ppu, bb = s.borderBottom / ppu,
          bt = s.borderTop / ppu;
    // Borders that do not fit shrink in proportion: 0.3 + 0.3 in a width of 0.3 gives a factor of
    // 0.5, so both become 0.15 and the middle column has no width.
    const float kx = bl + br > w && bl + br > 0 ? w / (bl + br) : 1.0f;
    const float ky = bb + bt > h && bb + bt > 0 ? h / (bb + bt) : 1.0f;
    bl *= kx, br *= kx, bb *= ky, bt *= ky;
    const float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
    const float xs[4] = {x0, x0 + bl, x0 + w - br, x0 + w};
    const float ys[4] = {y0, y0 + bb, y0 + h - bt, y0 + h};
    // Uses the authored borders, not the shrunk ones, so a squeezed border still shows all its
    // pixels.
    const float us[4] = {s.x / iw, (s.x + s.borderLeft) / iw, (s.x + s.w - s.borderRight) / iw,
                         (s.x + s.w) / iw};
    const float vs[4] = {(s.y + s.h) / ih, (s.y + s.h - s.borderBottom) / ih, (s.y + s.borderTop) / ih,
                         s.y / ih};
    Vec3 points[16];
    Vec2 uvs[16];
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const float lx = flipX ? -xs[i] : xs[i], ly = flipY ? -ys[j] : ys[j];
            points[j * 4 + i] = p.apply(lx, ly);
            uvs[j * 4 + i] = {us[i], vs[j]};
        }
    }
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Points lie in rows of four, so a + 4 is the point above a and a + 5 the cell's
            // opposite corner. Nine cells of six indices fill the 54.
            const int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
            for (int k : {a, b, c, a, c, d}) {
                indices[n++] = k;
            }
        }
    }
    list.addTriangles(s.image, points, uvs, std::span<const Color>(&color, 1), indices);
}

} // namespace hx
