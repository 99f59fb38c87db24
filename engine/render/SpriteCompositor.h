#pragma once

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <span>

namespace hx {

// Pictures derived from sprites on the CPU, so outlines and masks look the same on every renderer
// (no blend-mode or stencil tricks). Each is made once and cached by the caller or here.
class SpriteCompositor {
public:
    // Maps a pixel of one image to a pixel of another: (x, y) -> (a x + b y + tx, c x + d y + ty).
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
        // The affine map through three sample points: f(0,0), f(1,0), f(0,1).
        static Affine fromSamples(Vec2 origin, Vec2 xStep, Vec2 yStep);
    };
    struct MaskSample {
        std::shared_ptr<Sprite> sprite;
        Affine toMaskPixels; // source pixel -> mask image pixel
        float alphaCutoff = 0.2f;
    };

    // The sprite's rectangle grown by `width` pixels on every side, with an outline of `colour` under
    // every pixel within `width` of an opaque one. Shared between renderers that ask for the same.
    static std::shared_ptr<const Image> outlined(const Sprite& sprite, Color colour, int width);

    // The rectangle (x, y, w, h) of `source` with its alpha kept only where the pixel centre falls
    // inside any of the masks (`inside`) or outside all of them (!inside).
    static std::shared_ptr<Image> masked(const Image& source, int x, int y, int w, int h,
                                         std::span<const MaskSample> masks, bool inside);

    static void clearCache();
};

} // namespace hx
