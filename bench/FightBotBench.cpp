// Whole fights of the battle scene played headless by the machine player (tests/battle/FightBot.h), with
// drawing off: the scene opened, the test deck against the test queue, to the fight's end.

#include "TestEngine.h"
#include "game/battle/SampleScene.h"
#include "tests/battle/FightBot.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WholeFightPlayedByTheBot(benchmark::State& state) {
    std::uint32_t seed = 9001;
    long frames = 0;
    for (auto _ : state) {
        hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
        t.backend().setDrawing(false);
        SampleScene::TestRun run;
        run.seed = static_cast<int>(seed);
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [run](hx::Scene&) { SampleScene::Build(run); });
        t.openScene(SampleScene::kName);
        battletest::FightBot bot(t, seed++);
        const auto result = bot.Play();
        frames += result.frames;
        if (!result.ended) {
            state.SkipWithError("a fight did not end");
            break;
        }
    }
    state.counters["fights/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/fight"] =
        static_cast<double>(frames) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_WholeFightPlayedByTheBot)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
