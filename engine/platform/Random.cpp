#include "engine/platform/Random.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace hx {
namespace {

struct RandomState {
    uint32_t s[4] = {};
    std::deque<double> script;
};

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void seedState(RandomState& st, int seed) {
    uint64_t x = static_cast<uint32_t>(seed);
    uint64_t a = splitmix64(x);
    uint64_t b = splitmix64(x);
    st.s[0] = static_cast<uint32_t>(a);
    st.s[1] = static_cast<uint32_t>(a >> 32);
    st.s[2] = static_cast<uint32_t>(b);
    st.s[3] = static_cast<uint32_t>(b >> 32);
    // xoshiro must never sit in the all-zero state; splitmix practically never gives it, but be sure.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) {
        st.s[0] = 1;
    }
}

RandomState& state() {
    static RandomState st = [] {
        RandomState fresh;
        seedState(fresh, 0);
        return fresh;
    }();
    return st;
}

uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t xoshiroNext(RandomState& st) {
    uint32_t* s = st.s;
    const uint32_t result = rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

// Uniform in [0, span) for span >= 1 (Lemire: one multiply, rejection only in the biased sliver).
uint32_t below(RandomState& st, uint32_t span) {
    uint64_t m = static_cast<uint64_t>(xoshiroNext(st)) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(xoshiroNext(st)) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

float unitFloat(RandomState& st) {
    // 24 bits fit a float mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(xoshiroNext(st) >> 8) / 16777215.0f;
}

bool takeScripted(RandomState& st, double& out) {
    if (st.script.empty()) {
        return false;
    }
    out = st.script.front();
    st.script.pop_front();
    return true;
}

} // namespace

void Random::initState(int seed) {
    seedState(state(), seed);
}

uint32_t Random::nextRaw() {
    return xoshiroNext(state());
}

int Random::range(int a, int b) {
    RandomState& st = state();
    // 64-bit bounds: b - a overflows int for extreme arguments.
    const int64_t lo = a <= b ? int64_t{a} : int64_t{b} + 1;
    const int64_t hi = a <= b ? int64_t{b} - 1 : int64_t{a}; // inclusive; hi < lo when a == b
    double scripted = 0;
    if (takeScripted(st, scripted)) {
        // Taken as an int the way a cast would (toward zero), then checked against the range.
        const double whole = std::trunc(scripted);
        if (whole >= -2147483648.0 && whole <= 2147483647.0) {
            const int v = static_cast<int>(whole);
            if (a == b ? v == a : v >= lo && v <= hi) {
                return v;
            }
        }
        Log::error("Random: scripted value %g is outside range(%d, %d); drawing instead", scripted, a, b);
    }
    if (a == b) {
        xoshiroNext(st); // still one draw, so the sequence does not depend on the bounds
        return a;
    }
    const uint64_t span = static_cast<uint64_t>(hi - lo + 1); // 1 .. 2^32 - 1
    if (a < b) {
        return static_cast<int>(lo + below(st, static_cast<uint32_t>(span)));
    }
    return static_cast<int>(hi - below(st, static_cast<uint32_t>(span)));
}

float Random::range(float a, float b) {
    RandomState& st = state();
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    double scripted = 0;
    if (takeScripted(st, scripted)) {
        const float v = static_cast<float>(scripted);
        if (v >= lo && v <= hi) {
            return v;
        }
        Log::error("Random: scripted value %g is outside range(%g, %g); drawing instead", scripted,
                   static_cast<double>(a), static_cast<double>(b));
    }
    const double u = unitFloat(st);
    // In double so that a + (b - a) lands on b; the clamp catches the last rounding step.
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * u;
    return static_cast<float>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

float Random::value() {
    RandomState& st = state();
    double scripted = 0;
    if (takeScripted(st, scripted)) {
        if (scripted >= 0.0 && scripted <= 1.0) {
            return static_cast<float>(scripted);
        }
        Log::error("Random: scripted value %g is outside value() [0, 1]; drawing instead", scripted);
    }
    return unitFloat(st);
}

void Random::script(std::vector<double> values) {
    RandomState& st = state();
    st.script.assign(values.begin(), values.end());
}

void Random::clearScript() {
    state().script.clear();
}

size_t Random::scriptedLeft() {
    return state().script.size();
}

void Random::reset() {
    RandomState& st = state();
    st.script.clear();
    seedState(st, 0);
}

} // namespace hx
