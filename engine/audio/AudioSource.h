#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace hx {

// Plays sounds from a scene object through the current AudioSystem: one clip that play() (re)starts,
// optionally looping (music, a unit's hum), and any number of one-shots over it (clicks, hits).
// Everything it plays stops when it is disabled, its object is deactivated or it is destroyed.
//
// Volume changes reach sounds that are already playing at the next audio phase. Pitch (1 normal, 2 an
// octave up and half as long; clamped to 0.05..20) is taken when a sound starts, see AudioSystem.
class AudioSource : public Component {
    HX_COMPONENT(AudioSource)

public:
    // Asset reference of the clip ("AB/sound:Music/Battle.wav"), loaded at the first play() when no
    // clip was set in code.
    std::string clipRef;
    bool loop = false;
    // 0..1 (clamped when played).
    float volume = 1;
    float pitch = 1;
    MixerGroup group = MixerGroup::Sound;
    bool playOnAwake = false;
    HX_FIELDS(clipRef, loop, volume, pitch, group, playOnAwake)

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Does not stop or restart what plays; the next play() uses it.
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    // Starts the clip from its beginning, replacing the clip this source was playing (one-shots go on).
    void play();
    // Plays `clip` once over whatever plays, at volume x volumeScale; `clip()` stays as it is.
    void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
    // Stops the clip and the one-shots.
    void stop();
    // True while the clip or a one-shot of this source sounds.
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool warnedNoClip_ = false;
    std::shared_ptr<const AudioClip> clip_;
};

} // namespace hx
