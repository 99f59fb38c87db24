/*
 * Stretches or shrinks interleaved samples by stepping through the input at `pitch` frames per
 * output frame and blending the two nearest frames.
 */
#include "engine/audio/AudioResampler.h"

#include <algorithm>
#include <cmath>

namespace hx {

float AudioResampler::effectivePitch(float pitch) {
    if (!std::isfinite(pitch)) {
        return 1.0f;
    }
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

std::vector<std::int16_t> AudioResampler::resample(std::span<const std::int16_t> interleaved, int channels,
                                                   float pitch) {
    std::vector<std::int16_t> out;
    if (channels <= 0) {
        return out;
    }
    const std::size_t ch = static_cast<std::size_t>(channels);
    // Whole frames only: 7 samples in 2 channels are 3 frames, and the last sample is dropped.
    const std::size_t frames = interleaved.size() / ch;
    if (frames == 0) {
        return out;
    }
    pitch = effectivePitch(pitch);
    // 5 frames at pitch 2 give lround(2.5) = 3. One frame at pitch 20 would round to 0, hence the
    // minimum.
    const auto outFrames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(static_cast<double>(frames) / pitch)));
    out.resize(outFrames * ch);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // Double keeps the read position exact over minutes of music.
        const double at = static_cast<double>(i) * pitch;
        // Positions past the last frame repeat it: 3 frames at pitch 0.5 make 6, and the last one
        // reads at 2.5, where i0 and i1 are both 2.
        const std::size_t i0 = std::min(frames - 1, static_cast<std::size_t>(at));
        const std::size_t i1 = std::min(frames - 1, i0 + 1);
        const double frac = std::clamp(at - static_cast<double>(i0), 0.0, 1.0);
        for (std::size_t c = 0; c < ch; ++c) {
            const double a = interleaved[i0 * ch + c], b = interleaved[i1 * ch + c];
            out[i * ch + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * frac));
        }
    }
    return out;
}

} // namespace hx
