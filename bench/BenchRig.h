#pragma once

// What the scene benchmarks share: a data folder of the process's own with the packed content of the
// build (HEXMARCH_CONTENT_DIR, else the build folder of the benchmark binary), and an engine on the
// headless backend with the game's systems, stepped a frame at a time on the headless clock.

#include "engine/backend/SystemSet.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace benchrig {

// The folder holding AB/: HEXMARCH_CONTENT_DIR when set, else the build folder above the binary's.
inline std::string ContentDir() {
    if (const char* dir = std::getenv("HEXMARCH_CONTENT_DIR"); dir && *dir) {
        return dir;
    }
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// Points the game's data folder at a fresh temporary one named after `tag` and this process, and its
// content at ContentDir().
inline void UseOwnData(const std::string& tag) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("hexmarch-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    hx::Paths::overrideForTests(data.string(), ContentDir());
}

// An engine on the headless backend (drawing at `width` x `height`) with the game's systems installed.
struct HeadlessRig {
    hx::SystemSet systems;
    hx::HeadlessBackend* backend = nullptr;
    std::unique_ptr<hx::Engine> engine;

    explicit HeadlessRig(const std::string& tag, int width = 1280, int height = 720) {
        UseOwnData(tag);
        auto b = std::make_unique<hx::HeadlessBackend>(width, height);
        backend = b.get();
        engine = std::make_unique<hx::Engine>(std::move(b));
        systems.install(*engine);
    }
    ~HeadlessRig() { engine->shutdown(); }
    HeadlessRig(const HeadlessRig&) = delete;
    HeadlessRig& operator=(const HeadlessRig&) = delete;

    // One frame of 1/60 s on the headless clock.
    void step() {
        backend->advance(1.0 / 60.0);
        engine->frame(1.0 / 60.0);
    }
};

} // namespace benchrig
