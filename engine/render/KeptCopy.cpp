/*
 * Builds the ready-drawn pictures that stand in for scaled, mirrored or rotated blits, and the
 * keys that tell which of them are interchangeable. resizeToArgb works from the blit itself, while
 * turnToArgb works from the key alone, so it uses the rounded size and angle. Both check their
 * sizes first, then take the nearest source pixel through argbAt, which checks no bounds and
 * relies on its callers for that.
 */
#include "engine/render/KeptCopy.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

namespace hx {

// Position and colour are left out, so the same rectangle drawn elsewhere or in another tint gets
// an equal key. The version is in, so touch() on the image makes older keys stop matching.
KeptCopyKey KeptCopyKey::of(const Image& image, const DrawRect& r) {
    KeptCopyKey k;
    k.image = image.id();
    k.version = image.version();
    k.srcX = r.srcX;
    k.srcY = r.srcY;
    k.srcW = r.srcW;
    k.srcH = r.srcH;
    k.w = r.w;
    k.h = r.h;
    k.flipX = r.flipX;
    k.flipY = r.flipY;
    return k;
}

KeptCopyKey KeptCopyKey::of(const Image& image, const DrawTurnedRect& r) {
    KeptCopyKey k;
    k.image = image.id();
    k.version = image.version();
    k.srcX = r.srcX;
    k.srcY = r.srcY;
    k.srcW = r.srcW;
    k.srcH = r.srcH;
    // Whole pixels let 99.6 and 100.2 share one copy 100 wide; a size below half a pixel becomes
    // 0, for which turnToArgb gives an empty picture.
    k.w = static_cast<int>(std::lround(r.w));
    k.h = static_cast<int>(std::lround(r.h));
    k.turned = true;
    // A quarter of a degree moves the corner of a 200-pixel picture by less than half a pixel.
    const double a = std::remainder(r.angle, 360.0);
    // The angle is within half a turn either way by now: 370 and 10 degrees both give 40, and 350
    // gives -40.
    k.quarterDegrees = static_cast<int>(std::lround(a * 4.0));
    return k;
}

std::size_t KeptCopyKeyHash::operator()(const KeptCopyKey& k) const {
    std::uint64_t h = k.image * 0x9e3779b97f4a7c15ull ^ k.version;
    for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.w, k.h, k.quarterDegrees,
                  (k.flipX ? 1 : 0) | (k.flipY ? 2 : 0) | (k.turned ? 4 : 0)}) {
        h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ull;
    }
    // Folds the high bits into the low ones, since the multiplications carry changes upwards only.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

namespace {

std::uint32_t argbAt(const Image& image, int x, int y) {
    const std::uint8_t* p =
        &image.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) +
                         static_cast<std::size_t>(x)) *
                        4];
    // RGBA bytes 255, 128, 0, 255 become 0xffff8000.
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// Source index of each target pixel along one axis, mirrored when asked.
void sampleAxis(int from, int size, int target, bool mirrored, int limit, std::vector<int>& out) {
    out.resize(static_cast<std::size_t>(target));
    // Fixed point with 16 fraction bits: 3 source pixels onto 2 give a step of 98304, and i = 0
    // and 1 pick pixels 0 and 2. The target must be above zero, which usable() has ensured.
    const std::uint64_t step = (static_cast<std::uint64_t>(size) << 16) / static_cast<std::uint64_t>(target);
    for (int i = 0; i < target; ++i) {
        const int k = static_cast<int>((step / 2 + static_cast<std::uint64_t>(i) * step) >> 16);
        // Mirroring stores the same samples from the far end. The clamp repeats the image's edge
        // pixels where the source rectangle reaches past them.
        out[static_cast<std::size_t>(mirrored ? target - 1 - i : i)] = std::clamp(from + k, 0, limit - 1);
    }
}

bool usable(const Image& image, int srcW, int srcH, int w, int h) {
    return w > 0 && h > 0 && srcW > 0 && srcH > 0 && image.width() > 0 && image.height() > 0;
}

} // namespace

void resizeToArgb(const Image& image, const DrawRect& r, ArgbPicture& out) {
    out.width = std::max(r.w, 0);
    out.height = std::max(r.h, 0);
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    out.opaque = false;
    if (!usable(image, r.srcW, r.srcH, r.w, r.h)) {
        return;
    }
    std::vector<int> xs, ys;
    sampleAxis(r.srcX, r.srcW, r.w, r.flipX, image.width(), xs);
    sampleAxis(r.srcY, r.srcH, r.h, r.flipY, image.height(), ys);
    std::uint32_t* o = out.pixels.data();
    // One pixel below full alpha clears a bit here for good, so the mask survives only if the
    // whole picture is opaque.
    std::uint32_t alphaAnd = 0xff000000u;
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            *o = argbAt(image, xs[static_cast<std::size_t>(x)], ys[static_cast<std::size_t>(y)]);
            alphaAnd &= *o++;
        }
    }
    out.opaque = alphaAnd == 0xff000000u;
}

void turnToArgb(const Image& image, const KeptCopyKey& key, ArgbPicture& out) {
    out = {};
    if (!usable(image, key.srcW, key.srcH, key.w, key.h)) {
        return;
    }
    const double a = key.quarterDegrees * (3.14159265358979323846 / 720.0);
    const double c = std::cos(a), s = std::sin(a);
    const double w = key.w, h = key.h;
    // At 90 degrees the cosine comes out near 6e-17 instead of 0, so a 100 x 50 picture could get
    // 51 columns; the small subtraction keeps it at 50.
    out.width = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-6));
    out.height = static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-6));
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    const double cx = out.width * 0.5, cy = out.height * 0.5;
    const double sx = key.srcW / w, sy = key.srcH / h;
    std::uint32_t* o = out.pixels.data();
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x, ++o) {
            // Back from the target pixel's centre into the unturned rectangle (rows grow downwards, so
            // clockwise on the target is the usual rotation of x towards y).
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // For 100 x 50 turned by 90 degrees, target pixel (0, 0) has dx = -24.5 and dy =
            // -49.5, giving u = 0.5 and v = 49.5: the bottom left corner moves to the top left.
            const double u = dx * c + dy * s + w * 0.5, v = -dx * s + dy * c + h * 0.5;
            if (u < 0 || v < 0 || u >= w || v >= h) {
                continue;
            }
            // u is below w, but the product may still round up to srcW, hence the limit.
            const int px = key.srcX + std::min(static_cast<int>(u * sx), key.srcW - 1);
            const int py = key.srcY + std::min(static_cast<int>(v * sy), key.srcH - 1);
            // Unlike resizeToArgb, source pixels outside the image stay transparent here.
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height()) {
                *o = argbAt(image, px, py);
            }
        }
    }
}

} // namespace hx
