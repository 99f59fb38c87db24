/*
 * Turns calls on a scene component into requests to the current AudioSystem, which keeps track of
 * what sounds. The source itself holds just its settings and its clip, so without a system the
 * calls play nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"

namespace hx {

void AudioSource::play() {
    if (!clip_ && !clipRef.empty()) {
        // The loaded clip stays in clip_, so changing clipRef afterwards has no effect while a
        // clip is set.
        clip_ = AudioClip::load(clipRef);
    }
    if (!clip_) {
        // A missing clip is reported where it failed to load; a source with nothing set, once here.
        if (clipRef.empty() && !warnedNoClip_) {
            warnedNoClip_ = true;
            Log::warning("audio source on \"%s\": play() without a clip", name().c_str());
        }
        return;
    }
    // A disabled source starts nothing and logs nothing, though its clip has been loaded by now.
    if (auto* system = AudioSystem::current(); system && isActiveAndEnabled()) {
        system->play(*this, clip_, false, 1);
    }
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) {
        // The flag is shared with play(), so a source warns once in total.
        if (!warnedNoClip_) {
            warnedNoClip_ = true;
            Log::warning("audio source on \"%s\": playOneShot() without a clip", name().c_str());
        }
        return;
    }
    if (auto* system = AudioSystem::current(); system && isActiveAndEnabled()) {
        system->play(*this, clip, true, volumeScale);
    }
}

void AudioSource::stop() {
    if (auto* system = AudioSystem::current()) {
        system->stop(*this);
    }
}

bool AudioSource::isPlaying() const {
    auto* system = AudioSystem::current();
    return system && system->isPlaying(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
}

// Stopping again after onDisable() is harmless: with no voices left, the system neither halts nor
// logs anything.
void AudioSource::onDestroy() {
    stop();
}

} // namespace hx
