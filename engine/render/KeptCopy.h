#pragma once

#include "engine/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hx {

class Image;

// A blit that draws an image rectangle at another size or mirrored, and a rotated copy, cost the
// software renderer a per-pixel scaling walk, a temporary picture (mirrored and rotated copies) and a
// rotation. Most of them repeat frame after frame (every sprite of a 1920 x 1080 layout shown at
// 1280 x 720; a projectile flying straight), so the render target keeps the rectangle already resized,
// mirrored or turned, and draws that 1:1.
struct KeptCopyKey {
    std::uint64_t image = 0;
    std::uint32_t version = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0, w = 0, h = 0;
    bool flipX = false, flipY = false;
    bool turned = false;
    int quarterDegrees = 0; // turned copies: the angle in quarters of a degree

    static KeptCopyKey of(const Image& image, const DrawRect& r);
    static KeptCopyKey of(const Image& image, const DrawTurnedRect& r);
    bool operator==(const KeptCopyKey&) const = default;
};

struct KeptCopyKeyHash {
    std::size_t operator()(const KeptCopyKey& k) const;
};

// A picture in ARGB8888 (rows from the top) as the renderer's textures take it.
struct ArgbPicture {
    int width = 0, height = 0;
    bool opaque = false; // every pixel at full alpha
    std::vector<std::uint32_t> pixels;
};

// The blit's source rectangle at the blit's size and orientation, sampled the way SDL's scaled blits
// sample (nearest, from pixel centres: source index (step / 2 + i * step) >> 16 with
// step = (source << 16) / target), so the 1:1 copy shows the same pixels.
void resizeToArgb(const Image& image, const DrawRect& r, ArgbPicture& out);

// The rotated copy of `key` (a turned key): the source rectangle at key.w x key.h turned clockwise by
// the key's angle about its centre, nearest-sampled, in the smallest picture that holds it
// (transparent outside). Drawn 1:1 with its centre on the turned rectangle's centre.
void turnToArgb(const Image& image, const KeptCopyKey& key, ArgbPicture& out);

} // namespace hx
