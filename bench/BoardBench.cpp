// The board's step costs on a 9 x 9 board: one ClearAll plus one Fill, and a whole settle after a swap.

#include "engine/backend/SystemSet.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/GameManager.h"
#include "game/battle/SampleScene.h"

#include <benchmark/benchmark.h>

namespace {

// A headless engine with the game's services, stepped 1/60 s a frame.
struct Rig {
    hx::SystemSet systems;
    hx::HeadlessBackend* backend = nullptr;
    std::unique_ptr<hx::Engine> engine;
    Rig() {
        auto b = std::make_unique<hx::HeadlessBackend>();
        backend = b.get();
        engine = std::make_unique<hx::Engine>(std::move(b));
        systems.install(*engine);
    }
    ~Rig() { engine->shutdown(); }
    void step() {
        backend->advance(1.0 / 60.0);
        engine->frame(1.0 / 60.0);
    }
    // Returns the frames stepped.
    template <class F> int runUntil(F done, int maxFrames = 600) {
        int i = 0;
        for (; i < maxFrames && !done(); ++i) {
            step();
        }
        return i;
    }
};

GameManager* openBoard(Rig& t) {
    SampleScene::Register(t.engine->scenes());
    t.engine->scenes().load(SampleScene::kName);
    t.step();
    GameManager* gm = GameManager::Instance();
    t.runUntil([&] { return gm->started() && gm->AllfillRefreshSwich; });
    return gm;
}

// Every third piece of a column recoloured so a vertical run waits in each column.
void plantRuns(GameManager& gm) {
    for (int x = 0; x < gm.xCol; ++x) {
        for (int y = 3; y < 6; ++y) {
            gm.At(x, y)->colourC->SetColour(static_cast<TableEnums::ChessColourType>(x % 6));
        }
    }
}

void BM_BoardClearAllAndFill(benchmark::State& state) {
    Rig t;
    GameManager* gm = openBoard(t);
    for (auto _ : state) {
        state.PauseTiming();
        plantRuns(*gm);
        state.ResumeTiming();
        benchmark::DoNotOptimize(gm->ClearAll());
        benchmark::DoNotOptimize(gm->Fill());
        state.PauseTiming();
        t.runUntil([&] { return gm->AllfillRefreshSwich; });
        gm->ChessReset();
        t.step(); // the destroyed pieces go at the end of a frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardClearAllAndFill)->Unit(benchmark::kMicrosecond);

// A whole settle: the planted runs clear and the board refills until it is still again. With `draw`
// false the camera is switched off, so the frame still collects its renderers but projects, masks and
// rasterises nothing: what is left is the board's own work (tasks, moves, matches, animation).
void settleAfterSwap(benchmark::State& state, bool draw) {
    Rig t;
    GameManager* gm = openBoard(t);
    if (!draw) {
        if (hx::Camera* camera = hx::Camera::main()) {
            camera->setEnabled(false);
        }
    }
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plantRuns(*gm);
        state.ResumeTiming();
        gm->ClearAll();
        gm->startTask(gm->AllFill());
        frames += t.runUntil([&] { return gm->AllfillRefreshSwich; }, 2000);
    }
    // Frames of 1/60 s per settle, so a settle's cost reads as a cost per frame too.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_BoardSettleAfterSwap(benchmark::State& state) {
    settleAfterSwap(state, true);
}
BENCHMARK(BM_BoardSettleAfterSwap)->Unit(benchmark::kMillisecond);

void BM_BoardSettleAfterSwapNoDraw(benchmark::State& state) {
    settleAfterSwap(state, false);
}
BENCHMARK(BM_BoardSettleAfterSwapNoDraw)->Unit(benchmark::kMillisecond);

} // namespace
