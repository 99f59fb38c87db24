#pragma once

// 16-bit PCM mono WAV, the format the game's mixer loads without conversion.

#include <string>
#include <vector>

namespace hexart {

class WavWriter {
public:
    static constexpr int kSampleRate = 44100;
    // Samples in -1..1 (clipped); returns the whole file.
    static std::string write(const std::vector<float>& samples, int sampleRate = kSampleRate);
};

} // namespace hexart
