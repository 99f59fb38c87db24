// The campaign map's two big rule passes, on the packed content: generating a region (cells and their
// objects, buildings, owners, city records and the first refresh) and a month's end (every city
// restocked, its markets, message and message cell drawn). Each runs inside one frame (a new campaign or
// an act change, a step that turns the month), so the budget is a frame: 16.7 ms at 60 frames a second,
// of which the engine's own frame work takes about 1.
//
// Run with HEXMARCH_CONTENT_DIR pointing at a build folder holding AB/ (the build folder of this
// benchmark by default).

#include "BenchRig.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Random.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/map/MapPreviewScene.h"

#include <benchmark/benchmark.h>

namespace {

struct MapRig {
    benchrig::HeadlessRig rig{"mapbench"};
    Globle* g = nullptr;
    BMapC* map = nullptr;

    MapRig() {
        rig.engine->scenes().registerScene({SceneNames::BigMap, 2, [](hx::Scene&) {
                                                Globle::createForScene();
                                                MapPreviewScene::PlaceMap();
                                            }});
        rig.engine->scenes().load(SceneNames::BigMap);
        step();
        g = Globle::Ins();
        map = BMapC::Ins();
        MapPreviewScene::PreviewRun run;
        run.region = 4;
        MapPreviewScene::ApplyRun(*g, run);
    }
    void step() { rig.step(); }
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
    benchrig::HeadlessRig rig("mapframe", 1280, 720);
    rig.engine->scenes().registerScene({SceneNames::BigMap, 2, [](hx::Scene&) {
                                            MapPreviewScene::PreviewRun run;
                                            run.overview = false;
                                            MapPreviewScene::Build(run);
                                        }});
    rig.engine->scenes().load(SceneNames::BigMap);
    for (int i = 0; i < 5; ++i) {
        rig.step();
    }
    for (auto _ : state) {
        rig.step();
    }
}
BENCHMARK(BM_MapFrameDrawn)->Unit(benchmark::kMillisecond);

} // namespace
