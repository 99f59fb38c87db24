// The campaign map's two big rule passes, on the packed content: generating a region (cells and their
// objects, buildings, owners, city records and the first refresh) and a month's end (every city
// restocked, its markets, message and message cell drawn). Each runs inside one frame (a new campaign or
// an act change, a step that turns the month), so the budget is a frame: 16.7 ms at 60 frames a second,
// of which the engine's own frame work takes about 1.
//
// Run with HEXMARCH_CONTENT_DIR pointing at a build folder holding AB/ (the build folder of this
// benchmark by default).

#include "engine/backend/SystemSet.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/map/MapPreviewScene.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

struct MapRig {
    hx::SystemSet systems;
    hx::HeadlessBackend* backend = nullptr;
    std::unique_ptr<hx::Engine> engine;
    Globle* g = nullptr;
    BMapC* map = nullptr;

    MapRig() {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("hexmarch-mapbench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        const char* content = std::getenv("HEXMARCH_CONTENT_DIR");
        hx::Paths::overrideForTests(
            data.string(),
            content ? std::string(content)
                    : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string());
        auto b = std::make_unique<hx::HeadlessBackend>();
        backend = b.get();
        engine = std::make_unique<hx::Engine>(std::move(b));
        systems.install(*engine);
        engine->scenes().registerScene({SceneNames::BigMap, 2, [](hx::Scene&) {
                                            Globle::createForScene();
                                            MapPreviewScene::PlaceMap();
                                        }});
        engine->scenes().load(SceneNames::BigMap);
        step();
        g = Globle::Ins();
        map = BMapC::Ins();
        MapPreviewScene::PreviewRun run;
        run.region = 4;
        MapPreviewScene::ApplyRun(*g, run);
    }
    ~MapRig() { engine->shutdown(); }
    void step() {
        backend->advance(1.0 / 60.0);
        engine->frame(1.0 / 60.0);
    }
    void generate() {
        map->CityDates.clear();
        map->CreatGrids();
    }
};

void BM_GenerateRegion(benchmark::State& state) {
    MapRig rig;
    int seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        hx::Random::initState(++seed);
        rig.step(); // the previous map's objects go at the end of a frame
        state.ResumeTiming();
        rig.generate();
    }
    state.counters["cities"] = static_cast<double>(rig.map->CityDates.size());
}
BENCHMARK(BM_GenerateRegion)->Unit(benchmark::kMillisecond);

// A month's end on the map through the calendar: the month's statuses and every city's refresh.
void BM_MonthEnd(benchmark::State& state) {
    MapRig rig;
    rig.generate();
    for (auto _ : state) {
        state.PauseTiming();
        rig.g->Day = 28;
        rig.g->Food = 999;
        state.ResumeTiming();
        rig.g->DayOver(3);
    }
    state.counters["cities"] = static_cast<double>(rig.map->CityDates.size());
}
BENCHMARK(BM_MonthEnd)->Unit(benchmark::kMillisecond);

// One drawn 1280 x 720 frame of the map through its tilted camera (the view MapPreview gives over the main
// city), cells, buildings and the border of sea around the region: part of the frame's budget, 16.7 ms.
void BM_MapFrameDrawn(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("hexmarch-mapframe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    const char* content = std::getenv("HEXMARCH_CONTENT_DIR");
    hx::Paths::overrideForTests(
        data.string(),
        content ? std::string(content)
                : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string());
    hx::SystemSet systems;
    auto b = std::make_unique<hx::HeadlessBackend>(1280, 720);
    hx::HeadlessBackend* backend = b.get();
    hx::Engine engine(std::move(b));
    systems.install(engine);
    engine.scenes().registerScene({SceneNames::BigMap, 2, [](hx::Scene&) {
                                       MapPreviewScene::PreviewRun run;
                                       run.overview = false;
                                       MapPreviewScene::Build(run);
                                   }});
    engine.scenes().load(SceneNames::BigMap);
    auto frame = [&] {
        backend->advance(1.0 / 60.0);
        engine.frame(1.0 / 60.0);
    };
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    engine.shutdown();
}
BENCHMARK(BM_MapFrameDrawn)->Unit(benchmark::kMillisecond);

} // namespace
