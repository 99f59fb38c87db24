/*
 * Turns a JSON audio recipe into one buffer of float samples. Each voice is first read and
 * checked, its note string becoming timed notes in beats. The voices are then synthesised one
 * after another into a shared mix buffer that is long enough for the releases and the echo. Echo,
 * loop folding or tail trimming, and level scaling follow in that order, each working on the
 * result of the step before. Bad fields raise RecipeError with a path such as voices[0].notes.
 */
#include "tools/art/Synth.h"

#include "tools/art/RecipeError.h"
#include "tools/art/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace hexart {

namespace {

using Json = nlohmann::json;
constexpr double kRate = WavWriter::kSampleRate;

// One sounding event. Several frequencies, in Hz, make a chord; a rest produces no Note and only
// moves the start of what follows.
struct Note {
    double start = 0; // beats
    double length = 0;
    std::vector<double> freqs;
};

// A missing key yields the fallback, but a key that is present with another type, null included,
// is an error. An empty path means the top level, so the error names "tempo" rather than ".tempo".
double num(const Json& node, const char* key, const std::string& path, double fallback) {
    if (!node.contains(key)) {
        return fallback;
    }
    if (!node.at(key).is_number()) {
        throw RecipeError(path.empty() ? key : path + "." + key, "must be a number");
    }
    return node.at(key).get<double>();
}

// Returns a frequency in Hz. A token starting with a digit is taken as the frequency itself,
// anything else as a letter, an optional accidental and an octave.
double pitch(const std::string& token, const std::string& field) {
    if (token.empty()) {
        throw RecipeError(field, "empty pitch");
    }
    if (std::isdigit(static_cast<unsigned char>(token[0]))) {
        try {
            return std::stod(token);
        } catch (const std::exception&) {
            throw RecipeError(field, "bad frequency \"" + token + "\"");
        }
    }
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    if (letter < 'A' || letter > 'G') {
        throw RecipeError(field, "bad note \"" + token + "\" (want e.g. C4, F#3, Bb5, 440 or r)");
    }
    int semi = semis[letter - 'A'];
    size_t i = 1;
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
        semi += token[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(token.substr(i), &used);
        // Rejects trailing characters, as in "C4x". The throw lands in the handler below, so a
        // missing octave and a bad one give the same message.
        if (used != token.size() - i) {
            throw std::invalid_argument("tail");
        }
    } catch (const std::exception&) {
        throw RecipeError(field, "bad note \"" + token + "\" (want e.g. C4, F#3, Bb5, 440 or r)");
    }
    // Semitone number with A4 = 69, tuned to 440 Hz. F#3 gives (3 + 1) * 12 + 6 = 54, about 185
    // Hz. The octave belongs to the written letter, so Cb4 is 59, the same pitch as B3.
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<Note> parseNotes(const std::string& text, const std::string& field) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    double at = 0;
    while (in >> token) {
        if (token == "|") {
            continue;
        }
        auto slash = token.find('/');
        if (slash == std::string::npos) {
            throw RecipeError(field, "note \"" + token + "\" needs a length: pitch/beats");
        }
        double length = 0;
        try {
            length = std::stod(token.substr(slash + 1));
        } catch (const std::exception&) {
            throw RecipeError(field, "bad length in \"" + token + "\"");
        }
        if (length <= 0) {
            throw RecipeError(field, "length must be positive in \"" + token + "\"");
        }
        std::string pitches = token.substr(0, slash);
        if (pitches != "r") {
            Note note{at, length, {}};
            std::istringstream chord(pitches);
            std::string p;
            while (std::getline(chord, p, '+')) {
                note.freqs.push_back(pitch(p, field));
            }
            notes.push_back(note);
        }
        at += length;
    }
    return notes;
}

// A linear congruential generator with a fixed seed, so a recipe renders to the same samples each
// time. The top 24 bits of the state are scaled to the range -1 up to, but not including, 1.
class Noise {
public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    uint32_t state_ = 0x1234567u;
};

// Phase counts cycles, and only its fraction selects the point in the waveform. Noise ignores the
// phase and is the fall-through case, which relies on readVoice having checked the wave name.
double oscillator(const std::string& wave, double phase, Noise& noise) {
    double p = phase - std::floor(phase);
    if (wave == "sine") {
        return std::sin(2 * M_PI * p);
    }
    if (wave == "square") {
        return p < 0.5 ? 0.8 : -0.8;
    }
    if (wave == "saw") {
        return 2 * p - 1;
    }
    if (wave == "triangle") {
        return 1 - 4 * std::abs(p - 0.5);
    }
    return noise.next();
}

// Attack, decay and release are in seconds, while sustain is a level relative to the attack peak.
// Sweep is in semitones, detune in cents and lowpass in Hz, with 0 turning each of them off.
struct Voice {
    std::string wave = "sine";
    double volume = 0.5;
    double a = 0.005, d = 0.05, s = 0.7, r = 0.05;
    double sweep = 0;
    double lowpass = 0;
    double detune = 0;
    std::vector<Note> notes;
};

// Also raises endBeats to the end of this voice if that is later, so after all voices it holds the
// longest one.
Voice readVoice(const Json& node, const std::string& path, double& endBeats) {
    if (!node.is_object()) {
        throw RecipeError(path, "a voice must be an object");
    }
    Voice v;
    if (node.contains("wave")) {
        v.wave = node.at("wave").is_string() ? node.at("wave").get<std::string>() : "";
        if (v.wave != "sine" && v.wave != "square" && v.wave != "saw" && v.wave != "triangle" &&
            v.wave != "noise") {
            throw RecipeError(path + ".wave", "must be sine, square, saw, triangle or noise");
        }
    }
    v.volume = num(node, "volume", path, v.volume);
    if (node.contains("adsr")) {
        const Json& e = node.at("adsr");
        if (!e.is_array() || e.size() != 4 || !std::all_of(e.begin(), e.end(), [](const Json& x) {
                return x.is_number() && x.get<double>() >= 0;
            })) {
            throw RecipeError(path + ".adsr", "must be [attack s, decay s, sustain 0..1, release s]");
        }
        v.a = e[0].get<double>();
        v.d = e[1].get<double>();
        v.s = e[2].get<double>();
        v.r = e[3].get<double>();
    }
    v.sweep = num(node, "sweep", path, 0);
    v.lowpass = num(node, "lowpass", path, 0);
    v.detune = num(node, "detune", path, 0);
    double octave = num(node, "octave", path, 0);
    int repeat = static_cast<int>(num(node, "repeat", path, 1));
    if (!node.contains("notes") || !node.at("notes").is_string()) {
        throw RecipeError(path + ".notes", "missing (a string such as \"C4/1 E4/1\")");
    }
    std::vector<Note> once = parseNotes(node.at("notes").get<std::string>(), path + ".notes");
    double span = 0;
    {
        // The span of one pass includes trailing rests, so repeats stay on the beat.
        std::istringstream in(node.at("notes").get<std::string>());
        std::string token;
        while (in >> token) {
            if (auto slash = token.find('/'); slash != std::string::npos) {
                // No handler is needed here, because parseNotes has already accepted the same text
                // and its lengths.
                span += std::stod(token.substr(slash + 1));
            }
        }
    }
    // A repeat below 1 still plays once. With "C4/1 r/1" the span is 2, so the second pass starts
    // at beat 2. Each pass transposes a fresh copy, so the octave shift does not build up.
    for (int k = 0; k < std::max(1, repeat); ++k) {
        for (Note n : once) {
            n.start += k * span;
            for (double& f : n.freqs) {
                f *= std::pow(2.0, octave);
            }
            v.notes.push_back(n);
        }
    }
    endBeats = std::max(endBeats, span * std::max(1, repeat));
    return v;
}

// Adds one voice to out. The voice is built in its own track first, so its low-pass filter does
// not touch the voices already mixed.
void renderVoice(const Voice& v, double secondsPerBeat, std::vector<float>& out) {
    Noise noise;
    std::vector<double> detunes = {1.0};
    if (v.detune != 0) {
        // Two copies, one above and one below the pitch: 10 cents gives ratios of about 1.0058 and
        // 0.9942.
        detunes = {std::pow(2.0, v.detune / 1200.0), std::pow(2.0, -v.detune / 1200.0)};
    }
    // Coefficient of a one-pole filter. With no lowpass it is 1, and the filter loop then passes
    // the track through unchanged.
    double alpha = v.lowpass > 0 ? 1.0 - std::exp(-2 * M_PI * v.lowpass / kRate) : 1.0;
    std::vector<float> track(out.size(), 0.0f);
    for (const Note& n : v.notes) {
        double held = n.length * secondsPerBeat;
        size_t first = static_cast<size_t>(n.start * secondsPerBeat * kRate);
        size_t count = static_cast<size_t>((held + v.r) * kRate);
        // Dividing by the square root of the oscillator count keeps chords from growing much
        // louder than single notes. A detuned triad has 6 oscillators, so volume 0.5 becomes about
        // 0.2 each.
        double gain = v.volume / std::sqrt(static_cast<double>(n.freqs.size() * detunes.size()));
        for (double f0 : n.freqs) {
            for (double dt : detunes) {
                double phase = 0;
                // The bound on the track size matters when the recipe's length is shorter than its
                // notes: whatever lies past the buffer is dropped.
                for (size_t i = 0; i < count && first + i < track.size(); ++i) {
                    double t = i / kRate;
                    double env;
                    if (t < v.a) {
                        env = t / std::max(v.a, 1e-6);
                    } else if (t < v.a + v.d) {
                        env = 1 - (1 - v.s) * (t - v.a) / std::max(v.d, 1e-6);
                    } else {
                        env = v.s;
                    }
                    if (t >= held) {
                        // The release falls from the level reached when the note ends, which
                        // avoids a jump in short notes. With a 0.1 s attack and a note held 0.05
                        // s, it starts at 0.5. The division by the decay is reached only when the
                        // decay is above zero.
                        double level = held < v.a
                                           ? held / std::max(v.a, 1e-6)
                                           : (held < v.a + v.d ? 1 - (1 - v.s) * (held - v.a) / v.d : v.s);
                        env = level * std::max(0.0, 1 - (t - held) / std::max(v.r, 1e-6));
                    }
                    // The sweep covers the held time and then stays at its end pitch through the
                    // release; 12 ends one octave up. Adding up the phase step by step keeps the
                    // wave continuous while the frequency moves.
                    double f = f0 * dt * std::pow(2.0, v.sweep / 12.0 * std::min(1.0, t / held));
                    phase += f / kRate;
                    track[first + i] += static_cast<float>(gain * env * oscillator(v.wave, phase, noise));
                }
            }
        }
    }
    double state = 0;
    for (size_t i = 0; i < track.size(); ++i) {
        state += alpha * (track[i] - state);
        out[i] += static_cast<float>(state);
    }
}

} // namespace

std::vector<float> Synth::render(const nlohmann::json& recipe) {
    if (!recipe.is_object()) {
        throw RecipeError("", "an audio recipe must be a JSON object");
    }
    double tempo = num(recipe, "tempo", "", 60);
    if (tempo <= 0) {
        throw RecipeError("tempo", "must be positive");
    }
    double secondsPerBeat = 60.0 / tempo;
    bool loop = recipe.value("loop", false);
    if (!recipe.contains("voices") || !recipe.at("voices").is_array() || recipe.at("voices").empty()) {
        throw RecipeError("voices", "missing (an array of voices)");
    }
    double endBeats = 0;
    double maxRelease = 0;
    std::vector<Voice> voices;
    const Json& list = recipe.at("voices");
    for (size_t i = 0; i < list.size(); ++i) {
        voices.push_back(readVoice(list[i], "voices[" + std::to_string(i) + "]", endBeats));
        maxRelease = std::max(maxRelease, voices.back().r);
    }
    // An explicit length replaces the one taken from the voices, and may be shorter or longer.
    endBeats = num(recipe, "length", "", endBeats);
    if (endBeats <= 0) {
        throw RecipeError("length", "the sound has no length");
    }
    double delay = 0, feedback = 0, mix = 0;
    if (recipe.contains("echo")) {
        const Json& e = recipe.at("echo");
        delay = num(e, "delay", "echo", 0.25);
        feedback = std::clamp(num(e, "feedback", "echo", 0.3), 0.0, 0.9);
        mix = num(e, "mix", "echo", 0.3);
        if (delay <= 0) {
            throw RecipeError("echo.delay", "must be positive");
        }
    }
    // Time for the repeats to fade to about 1%. Feedback 0.3 needs 4 repeats, so a 0.25 s delay
    // adds 1 s. The lower bound avoids the logarithm of zero, and the 0.9 cap above keeps the
    // divisor away from zero.
    double echoTail = mix > 0 ? delay * std::ceil(std::log(0.01) / std::log(std::max(feedback, 0.01))) : 0;
    size_t body = static_cast<size_t>(std::lround(endBeats * secondsPerBeat * kRate));
    size_t total = body + static_cast<size_t>((maxRelease + echoTail) * kRate) + 1;
    std::vector<float> mixed(total, 0.0f);
    for (const Voice& v : voices) {
        renderVoice(v, secondsPerBeat, mixed);
    }
    if (mix > 0) {
        size_t d = static_cast<size_t>(delay * kRate);
        std::vector<float> wet(total, 0.0f);
        // The first echo is at full level and each later one is scaled by feedback. The wet signal
        // is finished before it is added to the mix; doing both in one pass would feed echoes back
        // in a second time.
        for (size_t i = d; i < total; ++i) {
            wet[i] = static_cast<float>(mixed[i - d] + feedback * wet[i - d]);
        }
        for (size_t i = 0; i < total; ++i) {
            mixed[i] += static_cast<float>(mix * wet[i]);
        }
    }
    if (loop) {
        // Whatever rings past the loop point is heard again at the start of the next pass.
        for (size_t i = body; i < total; ++i) {
            // The modulo handles a tail longer than the loop: with a body of 1000 samples, sample
            // 2500 lands on 500. This has to follow the echo so that its tail is folded in too.
            mixed[(i - body) % body] += mixed[i];
        }
        mixed.resize(body);
    } else {
        // Drop the silent end of the tail.
        while (mixed.size() > body && std::abs(mixed.back()) < 1e-4f) {
            mixed.pop_back();
        }
    }
    // Sets the final peak, so voice volumes only decide the balance between voices. A peak of 1.6
    // with volume 0.8 scales by 0.5, and pure silence stays silent without a division by zero.
    double volume = num(recipe, "volume", "", 0.8);
    float peak = 0;
    for (float s : mixed) {
        peak = std::max(peak, std::abs(s));
    }
    // Normalise to the requested level so recipes need no hand-tuned gains against clipping.
    float scale = peak > 0 ? static_cast<float>(volume / peak) : 0.0f;
    for (float& s : mixed) {
        s *= scale;
    }
    return mixed;
}

} // namespace hexart
