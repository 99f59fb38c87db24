#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"

namespace hx {

// The engine: owns the scenes, the lifecycle, the tasks, the input state and the backend, and runs
// the frame. One at a time (Engine::current()).
//
// Frame order: input poll; starts of components not yet started; fixed steps as time demands (each:
// fixed updates, systems' fixed step, tasks waiting for a fixed step); pointer events; updates; task
// resumption; animation; late updates; deferred destruction and scene switch; drawing; sound.
class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    Backend& backend() { return *backend_; }
    SceneManager& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    InputState& input() { return input_; }

    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);

    // One frame; the delta comes from the backend's clock.
    void frame();
    // One frame of exactly `delta` seconds (headless runs and tests).
    void frame(double delta);
    // Runs frames until quit() or the window closes, or for `maxFrames` frames when >= 0.
    void run(int maxFrames = -1);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Quit callbacks, destruction of every object, tasks stopped, files flushed. Idempotent.
    void shutdown();

private:
    void runFrame(double delta);

    std::unique_ptr<Backend> backend_;
    Scheduler scheduler_;
    Lifecycle lifecycle_;
    SceneManager scenes_;
    InputState input_;
    std::vector<EngineSystem*> systems_;
    double lastNow_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

} // namespace hx
