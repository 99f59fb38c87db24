#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/GameScenes.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string scene;
};

void usage() {
    std::fprintf(stderr,
                 "usage: hexmarch [--headless] [--frames N] [--scene NAME]\n"
                 "  --headless    run without a window or sound (tests, CI)\n"
                 "  --frames N    run N frames, then quit\n"
                 "  --scene NAME  open this scene first, with a fixed test run\n");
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
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    hx::Log::attachFile(hx::Paths::dataPath("hexmarch.log"));
    if (!opt.headless) {
        // The windowed backend lands with the presentation layer; until then only headless runs exist.
        hx::Log::error("this build has no window backend yet; run with --headless");
        return 2;
    }
    auto backend = std::make_unique<hx::HeadlessBackend>();
    hx::HeadlessBackend* clock = backend.get();
    hx::Engine engine(std::move(backend));
    hexmarch::registerGameScenes(engine.scenes());
    if (!opt.scene.empty()) {
        if (!engine.scenes().hasScene(opt.scene)) {
            hx::Log::error("no scene named '%s'", opt.scene.c_str());
            return 2;
        }
        engine.scenes().load(opt.scene);
    } else if (const hx::SceneDefinition* first = engine.scenes().definition(0)) {
        engine.scenes().load(first->name);
    }
    const double frame = 1.0 / 60.0;
    long long n = 0;
    for (; !engine.quitRequested() && (opt.frames < 0 || n < opt.frames); ++n) {
        clock->advance(frame);
        engine.frame(frame);
    }
    engine.shutdown();
    hx::Log::info("quit after %lld frames", n);
    hx::Log::detachFile();
    return 0;
}
