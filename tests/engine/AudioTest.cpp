/*
 * Checks sound playback mostly without a sound card: the audio system is opened in a mode without
 * a device, and its play log and isPlaying() show what would be heard. Tests build silent WAV
 * files in memory, turn them into clips, give those to sources on entities and step the engine's
 * clock to see sounds end. Mixer gains and resampling are tested as plain calculations. The last
 * test takes the real device path with SDL's dummy driver and is skipped if no device opens. The
 * audio system has to outlive the engine that calls it, so it is declared first.
 */
#include "TestEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioResampler.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Kind = hx::AudioPlayEntry::Kind;

// Appends the value low byte first, as WAV headers need, whatever the machine's own byte order.
// For example 8000, which is 0x1f40, becomes 40 1f 00 00.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s += static_cast<char>((v >> (8 * i)) & 0xff);
    }
}
// The 16-bit counterpart of put32: 16 becomes 10 00.
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}

// A mono 16-bit WAV of silence, `seconds` long at 8000 Hz.
std::string wav(double seconds, int rate = 8000) {
    // The frame count is cut to a whole number before it is doubled, so the data never ends in
    // half a sample. A quarter second at 8000 Hz gives 2000 frames and 4000 bytes.
    auto dataBytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::string s = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: a 44-byte header minus 8 is 36, plus
    // the samples.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    // Size of the format chunk body: the six fields from here to the bits per sample add up to 16
    // bytes.
    put32(s, 16);
    put16(s, 1); // PCM
    put16(s, 1); // mono
    put32(s, static_cast<std::uint32_t>(rate));
    // Byte rate, the sample rate times 2 bytes per mono frame. It sits at offset 28, which the
    // test for broken files relies on when it clears it.
    put32(s, static_cast<std::uint32_t>(rate) * 2);
    // Bytes per frame, followed by bits per sample.
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    s.append(dataBytes, '\0');
    return s;
}

// A failed parse is reported with the parser's own message but does not end the test, so the
// result may be null.
std::shared_ptr<const hx::AudioClip> clip(std::string name, double seconds) {
    std::string error;
    auto c = hx::AudioClip::fromWav(std::move(name), wav(seconds), &error);
    EXPECT_TRUE(c) << error;
    return c;
}

TEST(AudioMixerTest, DecibelsMapToGain) {
    struct Case {
        float db;
        float gain;
    };
    // The gain is 10 to the power of dB / 20, so -20 gives 0.1 and 6 gives about 1.995. From -80
    // down it is zero, and above 20 dB it stays at 10. Minus infinity and NaN count as silence.
    const Case cases[] = {{0, 1},
                          {-6, 0.50119f},
                          {-20, 0.1f},
                          {-40, 0.01f},
                          {-80, 0},
                          {-100, 0},
                          {6, 1.99526f},
                          {20, 10},
                          {60, 10} /*capped*/,
                          {-std::numeric_limits<float>::infinity(), 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(hx::AudioMixer::decibelsToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
    }
}

TEST(AudioMixerTest, ExposedParametersAreClampedAndUnknownNamesRefused) {
    hxtest::TestEngine t;
    hx::AudioMixer mixer;
    // Starts at a value other than the default 0, so the check below proves that getFloat wrote to
    // it.
    float db = 1;
    ASSERT_TRUE(mixer.getFloat("MusicVolume", db));
    EXPECT_EQ(db, 0);
    EXPECT_TRUE(mixer.setFloat("MusicVolume", -20));
    // Far below the floor: the call succeeds and the stored value becomes kSilentDb, for which the
    // gain is exactly zero.
    EXPECT_TRUE(mixer.setFloat("SoundVolume", -200));
    mixer.getFloat("MusicVolume", db);
    EXPECT_EQ(db, -20);
    mixer.getFloat("SoundVolume", db);
    EXPECT_EQ(db, hx::AudioMixer::kSilentDb);
    EXPECT_NEAR(mixer.gain(hx::MixerGroup::Music), 0.1f, 1e-6f);
    EXPECT_EQ(mixer.gain(hx::MixerGroup::Sound), 0);
    // The result is still true because the name is known; it says nothing about whether the value
    // was taken.
    EXPECT_TRUE(mixer.setFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN())); // ignored
    mixer.getFloat("MusicVolume", db);
    EXPECT_EQ(db, -20);

    int before = hx::Log::count(hx::LogLevel::Warning);
    EXPECT_FALSE(mixer.setFloat("MasterVolume", 0));
    EXPECT_FALSE(mixer.setFloat("MasterVolume", 0));
    EXPECT_FALSE(mixer.getFloat("MasterVolume", db));
    // Three refused calls with the same unknown name, two sets and one get, give a single warning.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning) - before, 1);
}

TEST(AudioClipTest, LengthComesFromTheHeaderAndBrokenFilesAreRefused) {
    auto ok = clip("Click", 0.25);
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(ok->length(), 0.25f);
    EXPECT_EQ(ok->sampleRate(), 8000);

    // The cut keeps the 44 header bytes and 8000 data bytes, which is 4000 frames or 0.5 s. The
    // length must follow the data that is there and not the size the header claims.
    std::string truncatedData = wav(1.0).substr(0, 44 + 8000); // header says 1 s, half is there
    auto partial = hx::AudioClip::fromWav("Cut", truncatedData);
    ASSERT_TRUE(partial);
    EXPECT_FLOAT_EQ(partial->length(), 0.5f);

    std::string noRate = wav(0.1);
    // Offsets 28 to 31 hold the byte rate. A length computed by dividing by it would divide by
    // zero, so such a file has to be refused.
    noRate[28] = noRate[29] = noRate[30] = noRate[31] = 0; // byte rate
    struct Case {
        std::string bytes;
        const char* expected;
    };
    // The cuts follow the header layout: 30 bytes end inside the format chunk, whose body runs
    // from 20 to 36, and 36 bytes end right after it, before the data chunk. The 12-byte case
    // passes its length because the literal contains zero bytes.
    const Case cases[] = {{"", "RIFF"},
                          {std::string("RIFF\x04\0\0\0WAVE", 12), "no format chunk"},
                          {wav(0.1).substr(0, 30), "format chunk too short"},
                          {wav(0.1).substr(0, 36), "no data chunk"},
                          {noRate, "byte rate"},
                          {"OggS and something else entirely", "RIFF"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(hx::AudioClip::fromWav("Bad", c.bytes, &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

class AudioSystemTest : public ::testing::Test {
protected:
    // Passing true opens the system without a real device; the device test passes false. Adding it
    // to the engine lets t.step() move its clock on.
    void SetUp() override {
        audio.open(true);
        t.engine().addSystem(&audio);
    }

    // Makes an entity whose name later appears as the source in the play log. The fixture's engine
    // has to be running, as the entity is created in it.
    hx::AudioSource* source(const char* name, hx::MixerGroup group, float volume = 1) {
        auto* s = hx::Entity::create(name)->addComponent<hx::AudioSource>();
        s->group = group;
        s->volume = volume;
        return s;
    }

    hx::AudioSystem audio; // declared before the engine, which calls it until it shuts down
    hxtest::TestEngine t;
};

TEST_F(AudioSystemTest, PlayOneShotAndStopAreRecordedWithTheGroupGain) {
    audio.mixer().setFloat("MusicVolume", -6);
    audio.mixer().setFloat("SoundVolume", -20);
    auto* music = source("Music", hx::MixerGroup::Music, 0.5f);
    music->loop = true;
    music->setClip(clip("Battle", 2));
    auto* ui = source("Ui", hx::MixerGroup::Sound);
    auto theme = clip("Theme", 1);
    ui->setClip(theme);

    // Moves the clock on before anything plays, so that the logged time is not merely the starting
    // value.
    t.step();
    music->play();
    ui->playOneShot(clip("Click", 0.1), 0.5f);
    music->stop();

    const auto& log = audio.playLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, Kind::Play);
    EXPECT_EQ(log[0].source, "Music");
    EXPECT_EQ(log[0].clip, "Battle");
    EXPECT_EQ(log[0].group, hx::MixerGroup::Music);
    // The logged volume is the source's volume times the group's gain: 0.5 * 0.50119 is about
    // 0.2506.
    EXPECT_NEAR(log[0].volume, 0.5f * 0.50119f, 1e-4f);
    EXPECT_TRUE(log[0].loop);
    // No step lies between play() and this check, so the current unscaled time is still the time
    // of the call.
    EXPECT_NEAR(log[0].time, hx::Time::unscaledTimeAsDouble(), 1e-9);

    EXPECT_EQ(log[1].kind, Kind::OneShot);
    EXPECT_EQ(log[1].source, "Ui");
    EXPECT_EQ(log[1].clip, "Click");
    // Three factors here: source volume 1, one-shot volume 0.5 and the group gain 0.1 for -20 dB,
    // giving 0.05.
    EXPECT_NEAR(log[1].volume, 0.05f, 1e-5f);
    EXPECT_FALSE(log[1].loop);
    EXPECT_EQ(ui->clip(), theme); // a one-shot leaves the source's clip alone

    EXPECT_EQ(log[2].kind, Kind::Stop);
    EXPECT_EQ(log[2].source, "Music");
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSystemTest, SoundsPlayForTheirLengthAndLoopsUntilStopped) {
    auto* hit = source("Unit", hx::MixerGroup::Sound);
    hit->setClip(clip("Hit", 0.5));
    auto* music = source("Music", hx::MixerGroup::Music);
    music->setClip(clip("Battle", 0.5));
    music->loop = true;
    hit->play();
    music->play();
    // The clip lasts 0.5 s: at 0.25 s it still plays, and 0.3 s later, at 0.55 s, it is over. The
    // looping source with a clip of the same length carries on.
    t.stepSeconds(0.25);
    EXPECT_TRUE(hit->isPlaying());
    t.stepSeconds(0.3);
    EXPECT_FALSE(hit->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    t.stepSeconds(2);
    EXPECT_TRUE(music->isPlaying());

    // A one-shot keeps its source playing; play() again restarts the clip instead of stacking it.
    hit->playOneShot(clip("Click", 1));
    // Calling it twice starts the 0.5 s clip from the beginning, alongside the 1 s one-shot that
    // is already running.
    hit->play();
    hit->play();
    // At 0.75 s the clip itself has ended and the one-shot alone keeps the source playing. At 1.25
    // s both are over.
    t.stepSeconds(0.75);
    EXPECT_TRUE(hit->isPlaying());
    t.stepSeconds(0.5);
    EXPECT_FALSE(hit->isPlaying());
    // A sound that runs out by itself adds no Stop entry, so the last entry is still the second
    // play().
    EXPECT_EQ(audio.playLog().back().kind, Kind::Play);

    // Stopping what is not playing logs nothing.
    std::size_t before = audio.playLog().size();
    hit->stop();
    EXPECT_EQ(audio.playLog().size(), before);
}

TEST_F(AudioSystemTest, SourceStopsWhenItsObjectIsDeactivatedOrDestroyed) {
    auto* a = source("Deactivated", hx::MixerGroup::Sound);
    auto* b = source("Destroyed", hx::MixerGroup::Sound);
    a->setClip(clip("Hum", 5));
    b->setClip(clip("Hum", 5));
    a->play();
    b->play();
    // Takes effect at once, without a step in between. The destroyed object's stop is checked only
    // after the step below.
    a->entity()->setActive(false);
    EXPECT_FALSE(a->isPlaying());
    hx::destroy(b->entity());
    t.step();
    const auto& log = audio.playLog();
    // Two plays followed by two stops, in the order in which the sources went silent.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2].kind, Kind::Stop);
    EXPECT_EQ(log[2].source, "Deactivated");
    EXPECT_EQ(log[3].kind, Kind::Stop);
    // The log keeps the name itself, so it can be read after the entity is gone; `b` must not be
    // used any more here.
    EXPECT_EQ(log[3].source, "Destroyed");

    // An inactive source plays nothing.
    a->play();
    EXPECT_EQ(audio.playLog().size(), 4u);
}

TEST_F(AudioSystemTest, PlayOnAwakeStartsWhenTheSourceIsEnabled) {
    auto* s = source("Panel", hx::MixerGroup::Sound);
    // The component is already enabled when it is added, before the test can set its fields.
    // Disabling it first and enabling it later makes the start happen with playOnAwake and the
    // clip in place.
    s->setEnabled(false);
    s->playOnAwake = true;
    s->setClip(clip("Open", 1));
    s->setEnabled(true);
    // Enabling starts the sound directly; no engine step is needed.
    ASSERT_EQ(audio.playLog().size(), 1u);
    EXPECT_EQ(audio.playLog()[0].clip, "Open");
}

TEST_F(AudioSystemTest, MissingClipIsLoggedOnceAndPlaysNothing) {
    auto* s = source("Ui", hx::MixerGroup::Sound);
    // A reference has the form archive:object. This archive does not exist, so the clip is looked
    // up and fails on the first play().
    s->clipRef = "AB/nosuch.sound:Ui/Click.wav";
    int before = hx::Log::count(hx::LogLevel::Error);
    s->play();
    s->play();
    // The second play() adds no error, so a reference that failed is not reported each time.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error) - before, 1);
    EXPECT_EQ(hx::AudioClip::load("AB/nosuch.sound:Ui/Click.wav"), nullptr);
    EXPECT_EQ(hx::AudioClip::load("no reference"), nullptr);
    // A null clip is ignored: it neither crashes nor leaves an entry in the log.
    s->playOneShot(nullptr);
    EXPECT_TRUE(audio.playLog().empty());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSystemTest, PitchIsLoggedAndShortensOrLengthensTheSound) {
    struct Case {
        float pitch;
        float played;   // as logged
        double seconds; // how long a 1 s clip counts as playing
    };
    // The duration is the clip length divided by the pitch in use: at 2 the 1 s clip lasts 0.5 s.
    // A negative pitch is raised to kMinPitch, for which 20 s are expected, and NaN counts as 1.
    const Case cases[] = {{1, 1, 1},
                          {2, 2, 0.5},
                          {0.5f, 0.5f, 2},
                          {-3, hx::AudioResampler::kMinPitch, 20},
                          {std::numeric_limits<float>::quiet_NaN(), 1, 1}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        // Each case gets its own entity, so sounds from an earlier case cannot keep this source
        // playing.
        auto* s = source(("Voice" + std::to_string(n++)).c_str(), hx::MixerGroup::Sound);
        s->pitch = c.pitch;
        s->setClip(clip("Word", 1));
        // Cleared for each case, so that entry 0 belongs to the play() that follows.
        audio.clearPlayLog();
        s->play();
        ASSERT_EQ(audio.playLog().size(), 1u);
        EXPECT_FLOAT_EQ(audio.playLog()[0].pitch, c.played);
        // Changing the pitch later does not change the sound already started.
        s->pitch = 1;
        // Checks 0.05 s on either side of the expected end: for pitch 2 the sound still plays at
        // 0.45 s and is over at 0.55 s.
        t.stepSeconds(c.seconds - 0.05);
        EXPECT_TRUE(s->isPlaying());
        t.stepSeconds(0.1);
        EXPECT_FALSE(s->isPlaying());
    }
    // A one-shot plays at its source's pitch.
    auto* ui = source("Ui", hx::MixerGroup::Sound);
    ui->pitch = 4;
    audio.clearPlayLog();
    ui->playOneShot(clip("Click", 1));
    EXPECT_FLOAT_EQ(audio.playLog().at(0).pitch, 4);
    // At pitch 4 the 1 s clip lasts 0.25 s, which lies between the checks at 0.2 s and 0.3 s.
    t.stepSeconds(0.2);
    EXPECT_TRUE(ui->isPlaying());
    t.stepSeconds(0.1);
    EXPECT_FALSE(ui->isPlaying());
}

// Sign changes of one channel of interleaved frames.
int zeroCrossings(const std::vector<std::int16_t>& samples, int channels, int channel) {
    int crossings = 0;
    // Starts at the second frame and compares each sample with the one a frame earlier in the same
    // channel. Zero counts as positive, so passing through an exact zero is one crossing, not two.
    // With fewer than two frames the result is 0.
    for (std::size_t i = channels + channel; i < samples.size(); i += channels) {
        if ((samples[i - channels] < 0) != (samples[i] < 0)) {
            ++crossings;
        }
    }
    return crossings;
}

TEST(AudioResamplerTest, ASineComesOutAtPitchTimesItsFrequency) {
    // One second of input at 441 Hz, which makes exactly 100 frames per period at this rate.
    constexpr int kRate = 44100;
    constexpr double kFreq = 441;
    // Stereo: left a sine, right its negation, so mixed-up channels show.
    std::vector<std::int16_t> in;
    for (int i = 0; i < kRate; ++i) {
        // The amplitude of 20000 stays well inside the 16-bit range, so neither rounding nor
        // negation can overflow.
        auto v = static_cast<std::int16_t>(std::lround(20000 * std::sin(2 * M_PI * kFreq * i / kRate)));
        in.push_back(v);
        in.push_back(static_cast<std::int16_t>(-v));
    }
    for (float pitch : {0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f}) {
        SCOPED_TRACE(pitch);
        std::vector<std::int16_t> out = hx::AudioResampler::resample(in, 2, pitch);
        const std::size_t frames = out.size() / 2;
        ASSERT_EQ(out.size() % 2, 0u);
        // A higher pitch leaves fewer frames: 1.5 turns 44100 into 29400, give or take one for
        // rounding.
        EXPECT_NEAR(static_cast<double>(frames), kRate / pitch, 1.0);
        const double seconds = static_cast<double>(frames) / kRate;
        // A sine changes sign twice per period, so half the crossings are periods. At pitch 1.5
        // about 441 periods fit into two thirds of a second, which is 661.5 Hz.
        const double measured = zeroCrossings(out, 2, 0) / 2.0 / seconds;
        EXPECT_NEAR(measured, kFreq * pitch, kFreq * pitch * 0.01);
        // Samples the output at wide intervals. At pitch 1 the step of 997 is no multiple of the
        // 100-frame period, so the checks fall on different parts of the wave. A difference of 1
        // allows for rounding.
        for (std::size_t f = 0; f < frames; f += 997) {
            EXPECT_NEAR(out[2 * f + 1], -out[2 * f], 1);
        }
    }
    EXPECT_EQ(hx::AudioResampler::resample(in, 2, 1.0f), in);
}

TEST(AudioResamplerTest, InterpolatesBetweenFramesAndSurvivesOddInput) {
    // At pitch 0.5 the read position moves half a frame at a time, so each second output value is
    // the mean of two neighbours. Position 3.5 has no next frame, so the last value 300 is
    // repeated.
    const std::vector<std::int16_t> ramp{0, 100, 200, 300};
    EXPECT_EQ(hx::AudioResampler::resample(ramp, 1, 0.5f),
              (std::vector<std::int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
    // At pitch 2 the positions are 0 and 2, which picks 0 and 200.
    EXPECT_EQ(hx::AudioResampler::resample(ramp, 1, 2.0f), (std::vector<std::int16_t>{0, 200}));
    EXPECT_EQ(hx::AudioResampler::resample(ramp, 1, 100.0f).size(), 1u); // clamped to 20: one frame
    EXPECT_TRUE(hx::AudioResampler::resample({}, 2, 2.0f).empty());
    // A channel count of zero or less cannot be divided into frames and gives an empty result.
    EXPECT_TRUE(hx::AudioResampler::resample(ramp, 0, 2.0f).empty());
    EXPECT_TRUE(hx::AudioResampler::resample(ramp, -1, 2.0f).empty());
    // A trailing partial frame is dropped rather than read past.
    EXPECT_EQ(hx::AudioResampler::resample(std::vector<std::int16_t>{1, 2, 3}, 2, 1.0f),
              (std::vector<std::int16_t>{1, 2}));
    // Infinity is not clamped to the upper limit as 100 is; it counts as pitch 1 and the input
    // comes back unchanged.
    EXPECT_EQ(hx::AudioResampler::resample(ramp, 1, std::numeric_limits<float>::infinity()), ramp);
}

// With SDL's dummy driver the real device path runs too (headless machines have no sound card).
TEST(AudioDeviceTest, RealDeviceDecodesPlaysAndStops) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    hx::AudioSystem audio;
    hxtest::TestEngine t;
    // A machine without a usable device skips the test instead of failing it.
    if (!audio.open(false)) {
        GTEST_SKIP() << "no audio device, not even the dummy driver";
    }
    t.engine().addSystem(&audio);
    auto* s = hx::Entity::create("Music")->addComponent<hx::AudioSource>();
    // Looping keeps the music from ending by itself, so the isPlaying() checks do not depend on
    // how long a step takes.
    s->loop = true;
    s->setClip(clip("Battle", 1));
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio.playLog().size(), 1u);
    t.step();
    EXPECT_TRUE(s->isPlaying());
    // A pitched one-shot plays a resampled copy, made once and reused.
    s->pitch = 1.5f;
    s->playOneShot(clip("Click", 0.2));
    s->playOneShot(clip("Click", 0.2));
    EXPECT_FLOAT_EQ(audio.playLog().back().pitch, 1.5f);
    t.step();
    // isPlaying() counts one-shots as well, so stop() has to end them together with the looping
    // clip.
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    // The system is still registered with the engine here, so the engine's later shutdown has to
    // cope with a closed device.
    audio.close();
    EXPECT_FALSE(audio.deviceOpen());
}

} // namespace
