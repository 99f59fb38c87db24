/*
 * Builds a headless engine around a private data folder and drives it frame by frame. The
 * constructor resets the statics and redirects the paths before it creates the engine; the
 * destructor takes down the engine, the services, the statics and the paths, in that order. All
 * stepping goes through step(), so its wait for archive loads also covers stepSeconds, runUntil,
 * openScene and drag.
 */
#include "TestEngine.h"

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace hxtest {

namespace {

// A folder of its own for every engine a test process starts, under the folder CTest gave it.
std::string freshDataDir() {
    // The process id separates test programs running side by side, the counter separates engines
    // within one process.
    static std::atomic<int> counter{0};
    const char* base = std::getenv("HEXMARCH_DATA_DIR");
    std::filesystem::path root = base && *base ? std::filesystem::path(base)
                                               : std::filesystem::temp_directory_path() / "hexmarch-tests";
    std::filesystem::path dir =
        root / ("engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    std::error_code ec;
    // Process ids are reused, so a folder of the same name may remain from an earlier run.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

std::string contentDir() {
    const char* c = std::getenv("HEXMARCH_CONTENT_DIR");
    return c && *c ? std::string(c) : std::filesystem::current_path().string();
}

} // namespace

void TestEngine::resetStatics() {
    // Queued writes are finished first, before the state around them is reset.
    hx::Files::flush();
    hx::Archives::closeAll();
    hx::Settings::reset();
    hx::Random::reset();
    hx::Time::reset();
    hx::Log::resetCounts();
    hx::StaticState::resetAll();
}

TestEngine::TestEngine(Options options) : dataDir_(freshDataDir()) {
    resetStatics();
    hx::Paths::overrideForTests(dataDir_, contentDir());
    auto backend = std::make_unique<hx::HeadlessBackend>(options.width, options.height);
    // The engine takes ownership of the backend below; this plain pointer stays valid until
    // engine_ is reset.
    backend_ = backend.get();
    if (options.systems) {
        systems_ = std::make_unique<hx::SystemSet>();
    }
    engine_ = std::make_unique<hx::Engine>(std::move(backend));
    if (systems_) {
        systems_->install(*engine_);
    }
}

TestEngine::~TestEngine() {
    engine_.reset();
    systems_.reset();
    resetStatics();
    hx::Paths::reset();
}

void TestEngine::step(int frames, double delta) {
    for (int i = 0; i < frames; ++i) {
        // Background work a frame would pick up is finished first: how many frames a load spans is
        // then the same on any machine under any load.
        hx::Archives::waitForLoads();
        backend_->advance(delta);
        engine_->frame(delta);
    }
}

void TestEngine::stepSeconds(double seconds, double delta) {
    // The small tolerance absorbs rounding: 0.5 s at 1/60 s is 30 frames, and a sum a hair short
    // must not cost a 31st.
    double target = hx::Time::unscaledTimeAsDouble() + seconds - 1e-9;
    while (hx::Time::unscaledTimeAsDouble() < target) {
        step(1, delta);
    }
}

bool TestEngine::runUntil(const std::function<bool()>& condition, int maxFrames, double delta) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        step(1, delta);
    }
    // The last frame may have met the condition, so it is checked once more.
    return condition();
}

void TestEngine::registerScene(std::string name, int buildIndex, hx::SceneBuilder builder) {
    engine_->scenes().registerScene({std::move(name), buildIndex, std::move(builder), {}});
}

void TestEngine::openScene(std::string_view name) {
    engine_->scenes().load(name);
    step();
}

// Injects the input without stepping; the caller steps frames for it to take effect.
void TestEngine::click(float x, float y, hx::MouseButton button) {
    input().moveMouseTo(x, y);
    input().clickMouse(button);
}

void TestEngine::drag(float fromX, float fromY, float toX, float toY) {
    moveMouse(fromX, fromY);
    step(2);
    input().pressMouse(hx::MouseButton::Left);
    step();
    for (int k = 1; k <= 4; ++k) {
        // f runs 0.25, 0.5, 0.75, 1, so the last move lands exactly on the target.
        const float f = static_cast<float>(k) / 4;
        moveMouse(fromX + (toX - fromX) * f, fromY + (toY - fromY) * f);
        step();
    }
    input().releaseMouse(hx::MouseButton::Left);
    step();
    moveMouse(4, 4);
    step();
}

} // namespace hxtest
