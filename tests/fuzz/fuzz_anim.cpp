// Arbitrary bytes as an animation clip and as an animator controller (both authored as JSON). Whatever
// is accepted must be valid by its own check and safe to sample and look up.

#include "FuzzSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/platform/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void sampleAll(const hx::AnimationClip& clip) {
    const float times[] = {-1.0f, 0.0f, clip.length * 0.5f, clip.length, clip.length + 1.0f};
    for (const hx::AnimationTrack& track : clip.tracks) {
        for (float t : times) {
            (void)track.sample(t);
            (void)track.sampleSprite(t);
        }
    }
    for (std::size_t i = 1; i < clip.events.size(); ++i) {
        if (clip.events[i].time < clip.events[i - 1].time) {
            std::abort(); // events are handed out sorted
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hxfuzz::quietLog();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<hx::AnimationClip> clip = hx::AnimationClip::fromJson(text)) {
        if (!clip->validate().empty()) {
            std::abort();
        }
        sampleAll(*clip);
    }
    if (std::optional<hx::AnimatorController> controller = hx::AnimatorController::fromJson(text)) {
        if (!controller->validate().empty()) {
            std::abort();
        }
        const int start = controller->defaultStateIndex();
        if (start >= static_cast<int>(controller->states.size()) ||
            (start < 0 && !controller->states.empty())) {
            std::abort();
        }
        for (const hx::AnimatorState& state : controller->states) {
            if (controller->stateIndex(state.name) < 0) {
                std::abort();
            }
        }
        for (const hx::AnimationClip& clip : controller->clips) {
            sampleAll(clip);
        }
    }
    return 0;
}
