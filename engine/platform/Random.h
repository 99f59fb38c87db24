#pragma once

// The game's one seeded random generator. Every draw in the game goes through these static functions so
// that a seed replays the same run on every machine.
//
// Algorithm: xoshiro128** (Blackman and Vigna) over four 32-bit words. initState(seed) fills the words
// from splitmix64 started at the seed (as an unsigned 32-bit value), two 64-bit outputs split into halves.
// Integer ranges use Lemire's multiply-and-reject on one 32-bit draw (no modulo bias); decimals take the
// top 24 bits of a draw divided by 2^24 - 1, so both 0 and 1 come out. No standard library distribution
// is involved: those differ between library versions.
//
// Tests replace the generator with a script of values (script()); each call of range()/value() is one
// draw, also when the bounds are equal, so a script lines up with the calls one to one.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hx {

class Random {
public:
    static void initState(int seed);

    // a <= v < b. Equal bounds give a; reversed bounds (a > b) give b < v <= a.
    static int range(int a, int b);
    // Between a and b, both included, in either order.
    static float range(float a, float b);
    // [0, 1], both included.
    static float value();
    // The next raw 32-bit output (never scripted).
    static uint32_t nextRaw();

    // The next draws return these values in order (as an int for range(int, int)). A value outside the
    // asked range is reported as an error and that draw comes from the generator instead.
    static void script(std::vector<double> values);
    static void clearScript();
    static size_t scriptedLeft();

    // Seed 0 and no script: the state of a fresh process.
    static void reset();
};

} // namespace hx
