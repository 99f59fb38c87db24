// Arbitrary bytes as a sound of the content: the WAV header walker must refuse what it cannot use and
// describe what it takes with sane numbers.

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hxfuzz::quietLog();

    std::string error;
    auto clip =
        hx::AudioClip::fromWav("fuzz", std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!clip) {
        if (error.empty()) {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    if (clip->channels() <= 0 || clip->sampleRate() <= 0 || !std::isfinite(clip->length()) ||
        clip->length() < 0 || clip->wavBytes().size() != size) {
        std::abort();
    }
    return 0;
}
