// Whole frames of the front end and the campaign map as the player sees them, headless, drawn by the
// software renderer at 1280 x 720 (the budget's size): the start menu in steady play, the map of a new
// campaign with its windows put away, the map's save point (the run gathered and serialised on the
// frame, the disk write queued behind it), and the frame of a step's end, which holds the save.
// Each reports the mean and the slowest frame ("max ms").

#include "TestEngine.h"
#include "engine/platform/Files.h"
#include "game/GameScenes.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A new campaign's map: the fixed run "BigMap" opens on its own, the starting deck taken, every window put
// away.
bool OpenTheMap(hxtest::TestEngine& t) {
    hexmarch::registerGameScenes(t.scenes());
    t.openScene(SceneNames::BigMap);
    if (!t.runUntil([] { return BMapC::Ins() && BMapC::Ins()->NowGrid; })) {
        return false;
    }
    for (int page = 0; page < 3 && Globle::Ins()->IsFirstStart; ++page) {
        BMChoicDeckC* choice = nullptr;
        t.runUntil(
            [&] {
                hx::Entity* w = BMapC::Ins()->Events()->UiWindows[BMEventC::kChoiceDeck].get();
                choice =
                    w && w->activeInHierarchy() ? w->getComponentInChildren<BMChoicDeckC>(true) : nullptr;
                return choice != nullptr;
            },
            60);
        if (!choice) {
            return false;
        }
        for (std::size_t i = 0; i < choice->Cards.size() && !choice->IsFull(); ++i) {
            choice->Cards[i]->getComponent<CardEvents>()->clickevent();
        }
        choice->YesButton->click();
        t.step(2);
    }
    t.step(120);
    BMapC::Ins()->Events()->ToClose();
    t.step(10);
    return !Globle::Ins()->IsFirstStart;
}

void TimedFrames(benchmark::State& state, hxtest::TestEngine& t) {
    double worst = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        t.step();
        worst = std::max(worst, Ms(Clock::now() - begin));
    }
    state.counters["max ms"] = worst;
}

void BM_StartMenuFrame(benchmark::State& state) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    hexmarch::registerGameScenes(t.scenes());
    t.openScene(SceneNames::Start);
    t.step(120);
    TimedFrames(state, t);
}
BENCHMARK(BM_StartMenuFrame)->Unit(benchmark::kMillisecond);

void BM_MapFrame(benchmark::State& state) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    if (!OpenTheMap(t)) {
        state.SkipWithError("the map did not open");
        return;
    }
    TimedFrames(state, t);
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond);

// The map's save point alone: gathering the cells and cities, serialising, queueing the write.
void BM_MapSavePoint(benchmark::State& state) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    if (!OpenTheMap(t)) {
        state.SkipWithError("the map did not open");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        Globle::Ins()->BeSaveGame();
        worst = std::max(worst, Ms(Clock::now() - begin));
        state.PauseTiming();
        hx::Files::flush(); // the disk's time is the writer's, not the frame's
        state.ResumeTiming();
    }
    state.counters["max ms"] = worst;
}
BENCHMARK(BM_MapSavePoint)->Unit(benchmark::kMillisecond);

// The slowest frame of a step onto a neighbouring cell: the ride, the arrival's saves and the encounter
// (an empty first cell of an act is a fight: the step ends as the fight's scene starts to load). The
// arrival changes the cells' outlines and marks inside the map's kept picture: it is mended in their
// boxes, not drawn anew (that was 60-170 ms a frame on the software renderer).
void BM_MapStepWorstFrame(benchmark::State& state) {
    double worst = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
        if (!OpenTheMap(t)) {
            state.SkipWithError("the map did not open");
            return;
        }
        BMapC& map = *BMapC::Ins();
        MapGridC* target = nullptr;
        for (const auto& c : map.Grids) {
            if (c && c->IsNear) {
                target = c.get();
                break;
            }
        }
        if (!target) {
            state.SkipWithError("no neighbour");
            return;
        }
        t.backend().setDrawing(state.range(0) != 0);
        const bool plain = state.range(1) != 0;
        if (plain) {
            // A run a few steps into its act, wearing item 45 (no fight chance): the step meets no fight,
            // and its frames after the arrival (the map with its new neighbours) count too.
            Globle::Ins()->MovedGridNumber = {0, 1, map.NowGrid->Number};
            Globle::Ins()->EquipItems[0] = 45;
            t.step(30);
        }
        map.startTask(map.HeroMove(target));
        state.ResumeTiming();
        for (int i = 0; i < 600 && (map.IsOnMove || (plain && i < 200)); ++i) {
            const auto begin = Clock::now();
            t.step();
            const double ms = Ms(Clock::now() - begin);
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
        t.step();
    }
    state.counters["max ms"] = worst;
    state.counters["mean ms"] = frames > 0 ? total / frames : 0;
}
// First arg 1: drawn (the software renderer), 0: not drawn (the frame's own work: the saves, the
// encounter). Second arg 0: the act's first step, into a fight (its arrival frame starts the launch);
// 1: a plain step and the frames after it.
BENCHMARK(BM_MapStepWorstFrame)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
