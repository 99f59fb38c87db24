#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace hx {

class AudioSource;

// One line of what was played, kept in every mode so that tests (and a debug overlay) can see it.
struct AudioPlayEntry {
    enum class Kind { Play, OneShot, Stop };
    Kind kind = Kind::Play;
    double time = 0;    // unscaled seconds
    std::string source; // name of the source's object
    std::string clip;   // "" for Stop
    MixerGroup group = MixerGroup::Sound;
    // What the channel gets: source volume x scale x group gain, clamped to 0..1 (0 for Stop).
    float volume = 0;
    bool loop = false;
    float pitch = 1; // as played (AudioResampler::effectivePitch of the source's; 1 for Stop)
};

// The sound device and the voices playing on it. The backend creates one, calls open(), and adds it
// to the engine; sources reach it through current(). Sounds play on unscaled time (a paused game keeps
// its music).
//
// open(false) opens the real device; if that fails it logs one line and stays silent. open(true)
// never touches SDL audio. Either way every play, one-shot and stop is logged in playLog(), and
// without a device a sound counts as playing until its length / pitch has passed (loops until
// stopped). Pitch is taken when a sound starts: on the device it plays a copy of the clip resampled
// for that pitch (made at the first use, then cached), so changing a source's pitch reaches its next
// play, not the one sounding.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The most recently created system (nullptr once that one is destroyed).
    static AudioSystem* current();

    // True when a real device is open.
    bool open(bool headless);
    void close();
    bool deviceOpen() const;

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    const std::vector<AudioPlayEntry>& playLog() const { return log_; }
    void clearPlayLog() { log_.clear(); }

    // Called by AudioSource.
    void play(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, bool oneShot,
              float volumeScale);
    void stop(AudioSource& source);
    bool isPlaying(const AudioSource& source) const;

    // Retires finished voices and brings channel volumes in line with sources and mixer.
    void audio() override;
    void shutdown() override { close(); }

private:
    struct Voice {
        Handle<AudioSource> handle;
        const AudioSource* source = nullptr; // identity only, may be gone
        std::shared_ptr<const AudioClip> clip;
        bool oneShot = false;
        bool loop = false;
        float volumeScale = 1;
        float pitch = 1;
        double start = 0;
        int channel = -1;
    };
    struct Device;

    bool voiceAlive(const Voice& voice, double now) const;
    float channelVolume(const AudioSource& source, float volumeScale) const;
    void record(AudioPlayEntry::Kind kind, const AudioSource& source, const AudioClip* clip, float volume,
                bool loop, float pitch);
    void stopVoice(Voice& voice);

    AudioMixer mixer_;
    std::vector<Voice> voices_;
    std::vector<AudioPlayEntry> log_;
    std::unique_ptr<Device> device_;
};

} // namespace hx
