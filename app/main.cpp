#include "engine/backend/SystemSet.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessMemory.h"
#include "game/GameScenes.h"
#include "game/SceneNames.h"
#include "game/frontend/FrameRate.h"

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
    std::string afterStart;
    std::string screenshot;
};

void usage() {
    std::fprintf(
        stderr,
        "usage: hexmarch [--headless] [--frames N] [--scene NAME | --after-start NAME] [--screenshot PATH]\n"
        "  --headless          run without a window or sound (tests, CI)\n"
        "  --frames N          run N frames, then quit\n"
        "  --scene NAME        open this scene first, with a fixed test run\n"
        "  --after-start NAME  start normally (loading, start menu), then open this scene;\n"
        "                      --frames then counts from its opening\n"
        "  --screenshot PATH   write the last frame to PATH (PNG) before quitting\n");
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
        } else if (a == "--after-start" && i + 1 < argc) {
            out.afterStart = argv[++i];
        } else if (a == "--screenshot" && i + 1 < argc) {
            out.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return out.scene.empty() || out.afterStart.empty();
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
    // Every way out of main lets the folder go (and removes the lock file), the early errors too.
    struct LockRelease {
        ~LockRelease() { hx::DataLock::release(); }
    } lockRelease;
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
        hx::SdlOptions options;
        options.vsync = FrameRate::Stored(0).vsync;
        auto w = hx::SdlBackend::create(options, &why);
        if (!w) {
            hx::Log::error("cannot open the game window: %s", why.c_str());
            return 1;
        }
        window = w.get();
        // Paced from the first frame: without a GPU vertical sync does nothing and the start screen
        // would otherwise run at hundreds of frames a second.
        window->setFrameRateCap(FrameRate::Stored(window->displayRefreshRate()).cap);
        window->setKeepLastFrame(!opt.screenshot.empty());
        backend = std::move(w);
    }
    // The systems outlive the engine's shutdown, so they are made first.
    hx::SystemSet systems;
    hx::Engine engine(std::move(backend));
    systems.install(engine);
    hexmarch::registerGameScenes(engine.scenes());
    for (const std::string* name : {&opt.scene, &opt.afterStart}) {
        if (!name->empty() && !engine.scenes().hasScene(*name)) {
            hx::Log::error("no scene named '%s'", name->c_str());
            engine.shutdown();
            return 2;
        }
    }
    if (!opt.scene.empty()) {
        engine.scenes().load(opt.scene);
    } else if (const hx::SceneDefinition* first = engine.scenes().definition(0)) {
        engine.scenes().load(first->name);
    }
    const double frame = 1.0 / 60.0;
    long long n = 0;
    bool afterStartOpened = opt.afterStart.empty();
    for (; !engine.quitRequested() && (opt.frames < 0 || n < opt.frames); ++n) {
        if (!afterStartOpened) {
            n = -1; // the frames are counted from the scene's opening, however long the start takes
            if (engine.scenes().activeName() == SceneNames::Start) {
                // As the start menu's button would, once the menu is up.
                afterStartOpened = true;
                engine.scenes().load(opt.afterStart);
            }
        }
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
    const std::string last = engine.scenes().activeName();
    engine.shutdown();
    hx::Log::info("quit after %lld frames in %s; peak resident memory %zu MB", n, last.c_str(),
                  hx::ProcessMemory::peakResidentBytes() >> 20);
    hx::Log::detachFile();
    return rc;
}
