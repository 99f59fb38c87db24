#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hx {

// Changes a sound's pitch by reading its samples faster or slower (pitch 2 is an octave up and half
// as long), with linear interpolation between neighbouring frames. SDL_mixer has no pitch control,
// so the audio system plays a copy resampled once per distinct pitch.
class AudioResampler {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 20.0f;

    // What a source's pitch field is played at: clamped to kMinPitch..kMaxPitch, 1 when not finite.
    static float effectivePitch(float pitch);

    // Interleaved 16-bit frames of `channels` samples each, read at `pitch` speed. The result has
    // round(frames / pitch) frames (at least one when the input has any).
    static std::vector<std::int16_t> resample(std::span<const std::int16_t> interleaved, int channels,
                                              float pitch);
};

} // namespace hx
