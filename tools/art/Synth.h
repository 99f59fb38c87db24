#pragma once

// A small synthesiser for the game's interface sounds and music loops, driven by audio recipes
// (content/audio/**.json):
//   { "tempo": 96, "length": 32, "loop": true, "volume": 0.8,
//     "echo": {"delay": 0.3, "feedback": 0.35, "mix": 0.25},
//     "voices": [ {"wave": "triangle", "volume": 0.3, "adsr": [a, d, s, r], "sweep": -12,
//                  "lowpass": 2500, "detune": 6, "octave": 0, "repeat": 2,
//                  "notes": "C4/1 E4+G4/1 r/2 | 440/0.5"} ] }
// Note lengths are in beats (tempo defaults to 60, so a beat is a second for sound effects). A note is a
// name (C4, F#3, Bb5), a frequency in Hz, or "r" for a rest; "+" stacks a chord; "|" is ignored.
// Waves: sine, square, saw, triangle, noise. "sweep" slides the pitch by that many semitones over the
// note; "lowpass" is a one-pole filter (Hz); "detune" doubles the voice a few cents apart.
// With "loop", the file is exactly "length" beats and the release and echo tails wrap to the start, so
// the music loops without a click.

#include <nlohmann/json.hpp>
#include <vector>

namespace hexart {

class Synth {
public:
    // Mono samples at WavWriter::kSampleRate. Throws RecipeError naming the field.
    static std::vector<float> render(const nlohmann::json& recipe);
};

} // namespace hexart
