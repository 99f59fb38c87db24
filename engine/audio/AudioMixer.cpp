/*
 * Stores one decibel value per mixer group and turns it into a linear gain when asked; slot() maps
 * the exposed names for both setter and getter.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hx {

// -20 dB gives 10^-1 = 0.1. NaN needs its own test because it compares false with kSilentDb.
float AudioMixer::decibelsToGain(float db) {
    if (std::isnan(db) || db <= kSilentDb) {
        return 0.0f;
    }
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float* AudioMixer::slot(std::string_view name) {
    if (name == "MusicVolume") {
        return &musicDb_;
    }
    if (name == "SoundVolume") {
        return &soundDb_;
    }
    return nullptr;
}

bool AudioMixer::setFloat(std::string_view name, float db) {
    float* value = slot(name);
    if (!value) {
        if (warned_.insert(std::string(name)).second) {
            Log::warning("audio mixer: no exposed parameter \"%s\"", std::string(name).c_str());
        }
        return false;
    }
    // NaN keeps the old value, yet the call still returns true because the name is known.
    if (!std::isnan(db)) {
        *value = std::clamp(db, kSilentDb, kMaxDb);
    }
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float& db) const {
    // The cast lets getFloat() share slot(); the value is only read.
    const float* value = const_cast<AudioMixer*>(this)->slot(name);
    if (!value) {
        return false;
    }
    db = *value;
    return true;
}

} // namespace hx
