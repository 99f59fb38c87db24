#pragma once

#include <cstdint>

namespace hx {

// Frame time, as game code reads it. Advanced by the engine at the start of each frame; scaled values
// follow the time scale, unscaled ones do not. The fixed step is 0.02 s of scaled time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::int64_t frameCount();
    static float fixedDeltaTime();
    static float fixedTime();
    // Largest frame time counted; a longer stall (loading, a debugger) counts as this much.
    static float maximumDeltaTime();
    // Time since the engine started, real and unaffected by frames (for loading screens' minimum time).
    static float realtimeSinceStartup();

    // Engine side.
    static void reset();
    static void beginFrame(double unscaledDelta, double realNow);
    static bool nextFixedStep();   // advances fixed time by one step if scaled time has reached it
    static void setInFixedStep(bool inFixed);
};

} // namespace hx
