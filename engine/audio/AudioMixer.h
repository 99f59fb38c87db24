#pragma once

#include "engine/core/Fields.h"

#include <set>
#include <string>
#include <string_view>

namespace hx {

enum class MixerGroup { Music, Sound };
HX_ENUM_NAMES(MixerGroup, Music, Sound)

// The two groups every source plays through. The settings screen sets their volumes by the exposed
// names "MusicVolume" and "SoundVolume", in decibels: 0 dB is full volume, -80 dB and below silence.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    // Boosting past this only clips.
    static constexpr float kMaxDb = 20.0f;

    // 10^(dB/20); 0 at kSilentDb and below, capped at kMaxDb, 0 for NaN.
    static float decibelsToGain(float db);

    // False (logged once per name) for a name that is not exposed. The value is clamped to
    // [kSilentDb, kMaxDb]; NaN is ignored.
    bool setFloat(std::string_view name, float db);
    bool getFloat(std::string_view name, float& db) const;

    float volumeDb(MixerGroup group) const { return group == MixerGroup::Music ? musicDb_ : soundDb_; }
    float gain(MixerGroup group) const { return decibelsToGain(volumeDb(group)); }

private:
    float* slot(std::string_view name);

    float musicDb_ = 0;
    float soundDb_ = 0;
    std::set<std::string, std::less<>> warned_;
};

} // namespace hx
