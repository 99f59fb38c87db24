/*
 * Plays sounds for AudioSources on SDL_mixer channels and keeps one voice for each sound it
 * started. play() gets a chunk from the Device, starts it on a free channel and records the voice;
 * audio() then drops finished voices and refreshes the volume of the rest. Without a device, or
 * when no channel could be had, a voice has channel -1 and its end is worked out from the clock,
 * so isPlaying() and the play log work headless too. Device owns the decoded chunks and undoes the
 * SDL set-up when it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioResampler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace hx {

namespace {
// The system constructed last; sources reach it through current().
AudioSystem* g_current = nullptr;
constexpr int kChannels = 32;
// Pitches closer than this share one resampled copy.
constexpr float kPitchStep = 0.001f;
} // namespace

// The open SDL_mixer device and the clips decoded for it, one chunk per (clip, pitch step).
struct AudioSystem::Device {
    struct Decoded {
        std::weak_ptr<const AudioClip> clip; // a dead clip's address may be reused by a new one
        Mix_Chunk* chunk = nullptr;
        std::vector<std::int16_t> samples; // a resampled copy's frames (the chunk does not own them)
    };
    using Key = std::pair<const AudioClip*, long>;
    std::map<Key, Decoded> decoded;
    // Names of clips whose decoding error was already logged.
    std::set<std::string> failed;
    bool warnedFormat = false;

    ~Device() {
        // Channels are halted before the chunks they read are freed, and the chunks go before the
        // mixer closes. Sample vectors of resampled copies are members, so they outlive this body.
        Mix_HaltChannel(-1);
        for (auto& [key, d] : decoded) {
            Mix_FreeChunk(d.chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Returns the cached chunk for this clip and pitch step, or makes it. Pitches are rounded to
    // steps of 0.001: 1.2344 becomes step 1234, and 1.0004 becomes step 1000, the plain decoded
    // sound. The result is null only if the clip cannot be decoded.
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        const long step = std::lround(pitch / kPitchStep);
        const Key key{clip.get(), step};
        auto it = decoded.find(key);
        if (it != decoded.end()) {
            // An expired weak pointer locks to null and so differs from `clip`: the entry belonged
            // to a dead clip at the same address and is replaced.
            if (it->second.clip.lock() == clip) {
                return it->second.chunk;
            }
            // The chunk is freed before erase() releases the samples that a resampled chunk points
            // at.
            Mix_FreeChunk(it->second.chunk);
            decoded.erase(it);
        }
        if (step != std::lround(1.0f / kPitchStep)) {
            return resampled(clip, key, static_cast<float>(step) * kPitchStep);
        }
        const std::string& bytes = clip->wavBytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes SDL_mixer close `rw`, also when loading fails.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            // A failure leaves no entry in `decoded`, so the next play tries again; just the
            // message is held back.
            if (failed.insert(clip->name()).second) {
                Log::error("sound \"%s\" cannot be decoded: %s", clip->name().c_str(), Mix_GetError());
            }
            return nullptr;
        }
        decoded[key] = {clip, chunk, {}};
        return chunk;
    }

    // The decoded chunk is already in the device's format, so resampling its frames is all it takes.
    Mix_Chunk* resampled(const std::shared_ptr<const AudioClip>& clip, const Key& key, float pitch) {
        // Pitch 1 lands on the plain step, so chunkFor() decodes here and does not come back to
        // resampled().
        Mix_Chunk* base = chunkFor(clip, 1.0f);
        if (!base) {
            return nullptr;
        }
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // The frames are read as native 16-bit integers below, so with another format the sound
        // plays at its normal pitch instead.
        if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) {
            if (!warnedFormat) {
                warnedFormat = true;
                Log::warning("sound pitch is ignored: the device does not play 16-bit samples");
            }
            return base;
        }
        std::span<const std::int16_t> in(reinterpret_cast<const std::int16_t*>(base->abuf),
                                         base->alen / sizeof(std::int16_t));
        // The entry is made first because the chunk will point into d.samples, which must stay put
        // for as long as the chunk is used. Map entries do not move when others are added.
        Decoded& d = decoded[key];
        d.clip = clip;
        d.samples = AudioResampler::resample(in, channels, pitch);
        d.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(d.samples.data()),
                                    static_cast<Uint32>(d.samples.size() * sizeof(std::int16_t)));
        // The half-made entry has to go, or the next lookup would return its null chunk.
        if (!d.chunk) {
            decoded.erase(key);
            return base;
        }
        return d.chunk;
    }
};

AudioSystem::AudioSystem() {
    g_current = this;
}

AudioSystem::~AudioSystem() {
    close();
    // A system created later may have taken over as current, and must stay so.
    if (g_current == this) {
        g_current = nullptr;
    }
}

AudioSystem* AudioSystem::current() {
    return g_current;
}

// Returns whether a device is open afterwards. False is no obstacle to using the system: sounds
// are then tracked by time alone.
bool AudioSystem::open(bool headless) {
    close();
    if (headless) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning("no sound: cannot start SDL audio (%s)", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning("no sound: cannot open the audio device (%s)", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Made only once SDL audio and the mixer are both running, because ~Device() shuts both down.
    // The failure above therefore has to quit the subsystem itself.
    device_ = std::make_unique<Device>();
    return true;
}

// Forgets the voices without logging stops; destroying the device halts their channels.
void AudioSystem::close() {
    voices_.clear();
    device_.reset();
}

bool AudioSystem::deviceOpen() const {
    return device_ != nullptr;
}

float AudioSystem::channelVolume(const AudioSource& source, float volumeScale) const {
    // Volume 0.5, scale 1 and a group at -20 dB give 0.5 * 1 * 0.1 = 0.05. A boosted group can
    // lift a quiet source, but the product is cut at 1: 0.5 at +20 dB would be 5.
    float v = clamp01(source.volume) * std::max(0.0f, volumeScale) * mixer_.gain(source.group);
    return clamp01(v);
}

void AudioSystem::record(AudioPlayEntry::Kind kind, const AudioSource& source, const AudioClip* clip,
                         float volume, bool loop, float pitch) {
    log_.push_back({kind, Time::unscaledTimeAsDouble(),
                    source.entity() ? source.entity()->name() : std::string(),
                    clip ? clip->name() : std::string(), source.group, volume, loop, pitch});
}

// With a channel the mixer decides, which relies on no two voices holding the same channel; play()
// sees to that. Without one, a 2 second clip at pitch 2 started at 10 lasts until 11, and a loop
// lasts until it is stopped.
bool AudioSystem::voiceAlive(const Voice& voice, double now) const {
    if (voice.channel >= 0) {
        return Mix_Playing(voice.channel) != 0;
    }
    return voice.loop || now < voice.start + voice.clip->length() / voice.pitch;
}

// Silences the voice but leaves it in voices_; the callers erase it.
void AudioSystem::stopVoice(Voice& voice) {
    if (voice.channel >= 0 && device_) {
        Mix_HaltChannel(voice.channel);
    }
    voice.channel = -1;
}

void AudioSystem::play(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, bool oneShot,
                       float volumeScale) {
    if (!clip) {
        return;
    }
    if (!oneShot) {
        // play() restarts: the source's previous clip gives way, its one-shots go on.
        std::erase_if(voices_, [&](Voice& v) {
            bool mine = v.source == &source && !v.oneShot;
            if (mine) {
                stopVoice(v);
            }
            return mine;
        });
    }
    Voice voice;
    voice.handle = &source;
    voice.source = &source;
    voice.clip = clip;
    voice.oneShot = oneShot;
    // One-shots never loop, whatever the source says.
    voice.loop = !oneShot && source.loop;
    voice.volumeScale = volumeScale;
    voice.pitch = AudioResampler::effectivePitch(source.pitch);
    voice.start = Time::unscaledTimeAsDouble();
    float volume = channelVolume(source, volumeScale);
    if (device_) {
        if (Mix_Chunk* chunk = device_->chunkFor(clip, voice.pitch)) {
            // Channel -1 asks for any free one and loop count -1 repeats without end. If all 32
            // are busy the result is -1, and the voice goes on silently by the clock.
            int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
            if (channel >= 0) {
                // The channel was free, so whoever held it before has finished.
                std::erase_if(voices_, [channel](const Voice& v) { return v.channel == channel; });
                // Set on each start because a channel keeps the volume of its previous sound.
                // Adding 0.5 rounds to the nearest step: 0.5 * 128 gives 64.
                Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
                voice.channel = channel;
            }
        }
    }
    // Logged whether or not a channel was found, with the pitch after clamping.
    record(oneShot ? AudioPlayEntry::Kind::OneShot : AudioPlayEntry::Kind::Play, source, clip.get(), volume,
           voice.loop, voice.pitch);
    voices_.push_back(std::move(voice));
}

void AudioSystem::stop(AudioSource& source) {
    double now = Time::unscaledTimeAsDouble();
    bool stopped = false;
    std::erase_if(voices_, [&](Voice& v) {
        if (v.source != &source) {
            return false;
        }
        // Asked before stopVoice(), which clears the channel and would leave the clock to answer.
        stopped = stopped || voiceAlive(v, now);
        stopVoice(v);
        return true;
    });
    // Only an actual stop is logged: every source stops when its scene unloads.
    if (stopped) {
        record(AudioPlayEntry::Kind::Stop, source, nullptr, 0, false, 1);
    }
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    double now = Time::unscaledTimeAsDouble();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &source && voiceAlive(v, now); });
}

// Run once per audio phase. Volumes are worked out afresh from the source and mixer, which is how
// later changes reach a playing sound; pitch is not touched.
void AudioSystem::audio() {
    double now = Time::unscaledTimeAsDouble();
    std::erase_if(voices_, [&](Voice& v) {
        // The handle gives null once the source is gone, so the raw `source` pointer is never
        // followed here.
        AudioSource* source = v.handle.get();
        if (!source || !voiceAlive(v, now)) {
            stopVoice(v);
            return true;
        }
        if (v.channel >= 0) {
            Mix_Volume(v.channel,
                       static_cast<int>(channelVolume(*source, v.volumeScale) * MIX_MAX_VOLUME + 0.5f));
        }
        return false;
    });
}

} // namespace hx
