#include "engine/backend/SystemSet.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/GameScenes.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string scene;
    std::string screenshot;
};

void usage() {
    std::fprintf(stderr, "usage: hexmarch [--headless] [--frames N] [--scene NAME] [--screenshot PATH]\n"
                         "  --headless         run without a window or sound (tests, CI)\n"
                         "  --frames N         run N frames, then quit\n"
                         "  --scene NAME       open this scene first, with a fixed test run\n"
                         "  --screenshot PATH  write the last frame to PATH (PNG) before quitting\n");
}

bool parse(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 0 || n > 100000000) {
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (a == "--scene" && i + 1 < argc) {
            out.scene = argv[++i];
        } else if (a == "--screenshot" && i + 1 < argc) {
            out.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// A second copy on the same data folder would overwrite the first one's saves: it says so and stops
// before it has written anything (not even the log).
bool ownDataFolder(bool headless) {
    std::string owner;
    if (hx::DataLock::acquire(&owner) != hx::DataLock::Result::HeldByOther) {
        // Writes cut short by a crash of an earlier run are of no use to anyone now.
        hx::Files::removeStaleTemporaries(hx::Paths::dataDir());
        return true;
    }
    const std::string folder = hx::Paths::dataDir();
    const std::string who = owner.empty() ? "" : " (process " + owner + ")";
    std::fprintf(stderr, "Hexmarch is already running%s on the data folder %s; close it first.\n",
                 who.c_str(), folder.c_str());
    if (!headless) {
        hx::SdlBackend::showError("Hexmarch",
                                  "游戏已经在运行" + (owner.empty() ? "" : "（进程 " + owner + "）") +
                                      "。\n同一个存档文件夹只能由一个游戏使用，请先关闭它。\n\n" + folder);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    if (!ownDataFolder(opt.headless)) {
        return 3;
    }
    hx::Log::attachFile(hx::Paths::dataPath("hexmarch.log"));
    std::unique_ptr<hx::Backend> backend;
    hx::HeadlessBackend* headless = nullptr;
    hx::SdlBackend* window = nullptr;
    if (opt.headless) {
        auto h = std::make_unique<hx::HeadlessBackend>();
        headless = h.get();
        backend = std::move(h);
    } else {
        std::string why;
        auto w = hx::SdlBackend::create(hx::SdlOptions{}, &why);
        if (!w) {
            hx::Log::error("cannot open the game window: %s", why.c_str());
            return 1;
        }
        window = w.get();
        window->setKeepLastFrame(!opt.screenshot.empty());
        backend = std::move(w);
    }
    // The systems outlive the engine's shutdown, so they are made first.
    hx::SystemSet systems;
    hx::Engine engine(std::move(backend));
    systems.install(engine);
    hexmarch::registerGameScenes(engine.scenes());
    if (!opt.scene.empty()) {
        if (!engine.scenes().hasScene(opt.scene)) {
            hx::Log::error("no scene named '%s'", opt.scene.c_str());
            engine.shutdown();
            return 2;
        }
        engine.scenes().load(opt.scene);
    } else if (const hx::SceneDefinition* first = engine.scenes().definition(0)) {
        engine.scenes().load(first->name);
    }
    const double frame = 1.0 / 60.0;
    long long n = 0;
    for (; !engine.quitRequested() && (opt.frames < 0 || n < opt.frames); ++n) {
        if (headless) {
            headless->advance(frame);
            engine.frame(frame);
        } else {
            engine.frame();
        }
    }
    int rc = 0;
    if (!opt.screenshot.empty()) {
        bool ok = headless ? headless->captureFrame(opt.screenshot) : window->captureFrame(opt.screenshot);
        rc = ok ? 0 : 1;
    }
    engine.shutdown();
    hx::Log::info("quit after %lld frames", n);
    hx::Log::detachFile();
    hx::DataLock::release();
    return rc;
}
