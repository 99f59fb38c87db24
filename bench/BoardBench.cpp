// The board's step costs on a 9 x 9 board: one ClearAll plus one Fill, and a whole settle after a swap.

#include "engine/backend/SystemSet.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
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
    template <class F> void runUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            step();
        }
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

void BM_BoardSettleAfterSwap(benchmark::State& state) {
    Rig t;
    GameManager* gm = openBoard(t);
    for (auto _ : state) {
        state.PauseTiming();
        plantRuns(*gm);
        state.ResumeTiming();
        gm->ClearAll();
        gm->startTask(gm->AllFill());
        // Frames of game time until the board has settled again (animation, drawing and all).
        t.runUntil([&] { return gm->AllfillRefreshSwich; }, 2000);
    }
}
BENCHMARK(BM_BoardSettleAfterSwap)->Unit(benchmark::kMillisecond);

} // namespace
