/*
 * Holds the frame clock in one static record that the accessors read. beginFrame moves scaled and
 * unscaled time forward, then nextFixedStep lets fixed time catch up with scaled time, so it has
 * to be called after it. Between setInFixedStep(true) and (false), deltaTime and time report the
 * fixed clock, while timeAsDouble stays on the frame clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace hx {
namespace {

constexpr double kFixedStep = 0.02;
constexpr double kMaxDelta = 1.0 / 3.0;

struct TimeState {
    double delta = 0;
    double unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realNow = 0;
    float scale = 1;
    std::int64_t frame = 0;
    bool inFixed = false;
};

TimeState& st() {
    static TimeState s;
    return s;
}

} // namespace

float Time::deltaTime() { return st().inFixed ? static_cast<float>(kFixedStep) : static_cast<float>(st().delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(st().unscaledDelta); }
float Time::time() { return static_cast<float>(st().inFixed ? st().fixedTime : st().time); }
float Time::unscaledTime() { return static_cast<float>(st().unscaledTime); }
double Time::timeAsDouble() { return st().time; }
double Time::unscaledTimeAsDouble() { return st().unscaledTime; }
float Time::timeScale() { return st().scale; }
void Time::setTimeScale(float scale) { st().scale = std::max(0.0f, scale); }
std::int64_t Time::frameCount() { return st().frame; }
float Time::fixedDeltaTime() { return static_cast<float>(kFixedStep); }
float Time::fixedTime() { return static_cast<float>(st().fixedTime); }
float Time::maximumDeltaTime() { return static_cast<float>(kMaxDelta); }
float Time::realtimeSinceStartup() { return static_cast<float>(st().realNow); }

void Time::reset() { st() = TimeState{}; }

void Time::beginFrame(double unscaledDelta, double realNow) {
    TimeState& s = st();
    // A 2 s stall at scale 0.5 counts as 0.333 s unscaled and 0.167 s scaled. A negative delta
    // counts as zero, so time does not run backwards.
    double d = std::clamp(unscaledDelta, 0.0, kMaxDelta);
    s.unscaledDelta = d;
    s.unscaledTime += d;
    s.delta = d * s.scale;
    s.time += s.delta;
    s.realNow = realNow;
    s.frame++;
}

// Meant to be called until it returns false: with scaled time at 0.05, fixed time goes from 0 to
// 0.02 to 0.04, and the third call refuses.
bool Time::nextFixedStep() {
    TimeState& s = st();
    // A small tolerance keeps 50 steps in one second of 1/60 s frames despite rounding.
    if (s.fixedTime + kFixedStep <= s.time + 1e-9) {
        s.fixedTime += kFixedStep;
        return true;
    }
    return false;
}

void Time::setInFixedStep(bool inFixed) { st().inFixed = inFixed; }

} // namespace hx
