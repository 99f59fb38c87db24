/*
 * Builds new images pixel by pixel from a rectangle of a source image: one path spreads a sprite's
 * alpha into an outline beneath it, the other clears alpha according to masks. Outlines are shared
 * through a cache of weak references, so the cache alone does not keep an image alive. Masked
 * images are not cached here and are built afresh on each call.
 */
#include "engine/render/SpriteCompositor.h"

#include "engine/core/StaticState.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace hx {

namespace {

using OutlineKey = std::tuple<std::uint64_t, std::uint32_t, int, int, int, int, std::uint32_t, int>;

std::map<OutlineKey, std::weak_ptr<const Image>>& outlineCache() {
    static std::map<OutlineKey, std::weak_ptr<const Image>> cache;
    static const StaticReset reset(&cache, [] { cache.clear(); });
    return cache;
}

std::uint32_t packColour(Color c) {
    // Rounds to the nearest of 256 steps, so 0.5 becomes 128; colours that round alike can share
    // one cached outline.
    auto b = [](float v) { return static_cast<std::uint32_t>(clamp01(v) * 255.0f + 0.5f); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

std::shared_ptr<Image> makeOutline(const Sprite& s, Color colour, int r) {
    const Image& src = *s.image;
    const int w = s.w + 2 * r, h = s.h + 2 * r;
    auto out = std::make_shared<Image>(w, h);
    auto& px = out->mutablePixels();
    auto srcAlpha = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= s.w || y >= s.h) {
            return 0;
        }
        return src.alpha(s.x + x, s.y + y);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x - r, sy = y - r;
            // Dilated alpha: the most opaque source pixel within the outline's radius.
            int dilated = 0;
            // The search stops after the row that reaches 255, since no alpha can exceed it.
            // Testing the squared distance makes the reach round: with r = 2, offset (1, 1) gives
            // 2 <= 4 and counts, while (2, 1) gives 5 and does not.
            for (int dy = -r; dy <= r && dilated < 255; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    if (dx * dx + dy * dy <= r * r) {
                        dilated = std::max(dilated, srcAlpha(sx + dx, sy + dy));
                    }
                }
            }
            Color under{colour.r, colour.g, colour.b, colour.a * dilated / 255.0f};
            Color over = src.pixel(s.x + sx, s.y + sy);
            if (sx < 0 || sy < 0 || sx >= s.w || sy >= s.h) {
                over = Color::clear();
            }
            // Source over outline.
            float a = over.a + under.a * (1 - over.a);
            Color result = Color::clear();
            // Colours are weighted by coverage and divided by the total alpha, so the result is
            // not premultiplied. A total of 0 would divide by zero, so such pixels stay clear.
            if (a > 0) {
                auto mix = [&](float o, float u) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
                result = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), a};
            }
            out->setPixel(x, y, result);
        }
    }
    (void)px;
    return out;
}

bool insideMask(const SpriteCompositor::MaskSample& m, Vec2 sourcePixelCentre) {
    const Sprite& s = *m.sprite;
    Vec2 p = m.toMaskPixels.apply(sourcePixelCentre);
    const int mx = static_cast<int>(std::floor(p.x)), my = static_cast<int>(std::floor(p.y));
    if (mx < s.x || my < s.y || mx >= s.x + s.w || my >= s.y + s.h) {
        return false;
    }
    // The comparison is strict: a cutoff of 0.2 gives a limit of 51, so alpha 51 is outside and 52
    // inside.
    return s.image->alpha(mx, my) > m.alphaCutoff * 255.0f;
}

} // namespace

SpriteCompositor::Affine SpriteCompositor::Affine::fromSamples(Vec2 origin, Vec2 xStep, Vec2 yStep) {
    Affine f;
    f.tx = origin.x;
    f.ty = origin.y;
    f.a = xStep.x - origin.x;
    f.c = xStep.y - origin.y;
    f.b = yStep.x - origin.x;
    f.d = yStep.y - origin.y;
    return f;
}

std::shared_ptr<const Image> SpriteCompositor::outlined(const Sprite& sprite, Color colour, int width) {
    if (!sprite.valid()) {
        return nullptr;
    }
    width = std::clamp(width, 0, 64);
    // The image's version is part of the key, so a changed version misses the cache. The width is
    // clamped beforehand, so 64 and 100 share one entry.
    OutlineKey key{sprite.image->id(), sprite.image->version(), sprite.x, sprite.y, sprite.w,
                   sprite.h,           packColour(colour),      width};
    auto& cache = outlineCache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto image = it->second.lock()) {
            return image;
        }
    }
    std::erase_if(cache, [](const auto& kv) { return kv.second.expired(); });
    std::shared_ptr<const Image> image = makeOutline(sprite, colour, width);
    cache[key] = image;
    return image;
}

std::shared_ptr<Image> SpriteCompositor::masked(const Image& source, int x, int y, int w, int h,
                                                std::span<const MaskSample> masks, bool inside) {
    auto out = std::make_shared<Image>(w, h);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            Color c = source.pixel(x + px, y + py);
            bool hit = false;
            for (const MaskSample& m : masks) {
                // The mask's map takes pixels counted from the rectangle's corner, not from the
                // corner of the source image, so x and y are left out here.
                if (m.sprite && m.sprite->valid() && insideMask(m, {px + 0.5f, py + 0.5f})) {
                    hit = true;
                    break;
                }
            }
            // Pixels to drop lose only their alpha. Without masks hit stays false, so `inside`
            // clears everything and !inside keeps everything.
            if (hit != inside) {
                c.a = 0;
            }
            out->setPixel(px, py, c);
        }
    }
    return out;
}

void SpriteCompositor::clearCache() {
    outlineCache().clear();
}

} // namespace hx
