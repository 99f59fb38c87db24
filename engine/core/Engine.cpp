/*
 * Drives the game loop and owns the order of its phases. A frame goes from input and time through
 * component starts, fixed steps and updates to destruction, scene change, drawing and presenting,
 * with systems called in the order they were added. Other code reaches the running engine through
 * one global pointer. After shutdown, further frames do nothing.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace hx {

namespace {
Engine* g_current = nullptr;
} // namespace

Engine* Engine::current() { return g_current; }

Engine::Engine(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), lifecycle_(scheduler_), scenes_(lifecycle_) {
    if (g_current) {
        Log::error("a second engine was created while one is running; the newer one takes over");
    }
    g_current = this;
    Time::reset();
    Input::setCurrent(&input_);
    // Makes the first frame's delta count from here, not from the backend's start.
    lastNow_ = backend_->now();
}

Engine::~Engine() {
    shutdown();
    // A newer engine may have taken over the pointer, which must then stay.
    if (g_current == this) {
        g_current = nullptr;
    }
}

void Engine::addSystem(EngineSystem* system) {
    // Null and duplicates are ignored. Must not be called from inside a system's phase, as
    // runFrame is then iterating this vector.
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void Engine::removeSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::frame() {
    double now = backend_->now();
    double delta = now - lastNow_;
    lastNow_ = now;
    runFrame(delta);
}

void Engine::frame(double delta) {
    // The clock is still read, so a later frame() does not count this time again.
    lastNow_ = backend_->now();
    runFrame(delta);
}

void Engine::run(int maxFrames) {
    // A negative maxFrames runs until quit, 0 runs nothing.
    for (int n = 0; !quitRequested_ && (maxFrames < 0 || n < maxFrames); ++n) {
        frame();
    }
}

void Engine::runFrame(double delta) {
    if (shutDown_) {
        return;
    }
    // Input poll.
    if (!backend_->pollEvents(input_)) {
        // Only raises the flag: this frame still completes, and run() stops before the next one.
        quitRequested_ = true;
    }
    input_.beginFrame();
    Time::beginFrame(delta, backend_->now());
    Archives::poll();
    scenes_.pollAsync();
    for (auto* s : systems_) {
        s->beginFrame();
    }

    // Starts of components not yet started.
    lifecycle_.runStarts();

    // Fixed steps as time demands.
    while (Time::nextFixedStep()) {
        // The loop may run several times or not at all in one frame, depending on the time
        // accumulated.
        Time::setInFixedStep(true);
        lifecycle_.runFixedUpdates();
        for (auto* s : systems_) {
            s->fixedStep();
        }
        scheduler_.afterFixedStep();
        Time::setInFixedStep(false);
    }

    // Pointer events; anything enabled from here on waits for next frame's update.
    lifecycle_.markUpdatePhase();
    for (auto* s : systems_) {
        s->pointerPhase();
    }

    lifecycle_.runUpdates();
    scheduler_.resumeDue();
    for (auto* s : systems_) {
        s->animationPhase();
    }
    lifecycle_.runLateUpdates();

    // Deferred destruction, then the scene switch.
    lifecycle_.endOfFrame();
    // Copied, so the comparison below still has the old name after the switch.
    std::string before = scenes_.activeName();
    int beforeIndex = scenes_.activeBuildIndex();
    scenes_.endOfFrame();
    if (scenes_.activeName() != before || scenes_.activeBuildIndex() != beforeIndex) {
        for (auto* s : systems_) {
            s->afterSceneChange();
        }
    }
    if (Settings::dirty()) {
        Settings::save();
    }

    for (auto* s : systems_) {
        s->draw();
    }
    for (auto* s : systems_) {
        s->audio();
    }
    backend_->present();
}

void Engine::shutdown() {
    if (shutDown_) {
        return;
    }
    // Quit callbacks run while the scenes are still loaded. Unloading comes next, then endOfFrame
    // carries out the deferred destruction, and the systems shut down last.
    lifecycle_.applicationQuit();
    scenes_.unloadAll();
    lifecycle_.endOfFrame();
    scheduler_.clear();
    for (auto* s : systems_) {
        s->shutdown();
    }
    systems_.clear();
    shutDown_ = true;
    // Saved after the quit callbacks, so settings they change are kept.
    Settings::save();
    Files::flush();
    if (Input::current() == &input_) {
        Input::setCurrent(nullptr);
    }
}

} // namespace hx
