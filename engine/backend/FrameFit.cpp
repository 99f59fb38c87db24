#include "engine/backend/FrameFit.h"

#include <cmath>
#include <cstdlib>

namespace hx {

namespace {
// How far from 16:9 a window may be and still be drawn whole: 1366x768 is 16:9 to one pixel.
constexpr double kTolerance = 0.01;
} // namespace

FrameRect FrameFit::fit(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {0, 0, width, height};
    }
    const double aspect = static_cast<double>(width) / height;
    const double want = 16.0 / 9.0;
    if (std::abs(aspect - want) / want <= kTolerance) {
        return {0, 0, width, height};
    }
    int w = width;
    int h = height;
    if (aspect > want) {
        w = static_cast<int>(std::lround(height * want)); // wider: bars left and right
    } else {
        h = static_cast<int>(std::lround(width / want)); // taller: bars above and below
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

bool FrameFit::letterboxed(int width, int height) {
    const FrameRect f = fit(width, height);
    return f.width != width || f.height != height;
}

} // namespace hx
