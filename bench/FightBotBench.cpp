// Whole fights of the battle scene played headless by the machine player (tests/battle/FightBot.h), with
// drawing off: the scene opened, a deck against an enemy queue, to the fight's end. Besides the speed
// (fights/s) each benchmark reports how many of its fights the bot won ("won%"):
//   - the test run: SampleScene's test deck against its twelve-enemy queue;
//   - the first campaign fights: a fighter's starting deck (334, 334, 335, 335) with four cards of his
//     country's first offers (16, 18, 280, 289) against act one's first groups (the Iron groups of the
//     fight table), difficulty 0, one fight a seed, played by the sensible bot and by the random one.

#include "TestEngine.h"
#include "game/battle/SampleScene.h"
#include "tests/battle/FightBot.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using battletest::FightBot;

// Plays one fight of `run` and returns the bot's result.
FightBot::Result PlayOne(const SampleScene::TestRun& run, std::uint32_t seed, FightBot::Policy policy) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    t.backend().setDrawing(false);
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                    [run](hx::Scene&) { SampleScene::Build(run); });
    t.openScene(SampleScene::kName);
    FightBot bot(t, seed, 40000, policy);
    return bot.Play();
}

void Report(benchmark::State& state, long frames, int won) {
    const auto fights = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["fights/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/fight"] = static_cast<double>(frames) / fights;
    state.counters["won%"] = 100.0 * won / fights;
}

void BM_WholeFightPlayedByTheBot(benchmark::State& state) {
    std::uint32_t seed = 9001;
    long frames = 0;
    int won = 0;
    for (auto _ : state) {
        SampleScene::TestRun run;
        run.seed = static_cast<int>(seed);
        const FightBot::Result result = PlayOne(run, seed++, FightBot::Policy::Sensible);
        frames += result.frames;
        won += result.won ? 1 : 0;
        if (!result.ended) {
            state.SkipWithError("a fight did not end");
            break;
        }
    }
    Report(state, frames, won);
}
BENCHMARK(BM_WholeFightPlayedByTheBot)->Unit(benchmark::kMillisecond)->Iterations(10);

// Arg 0: the sensible bot; 1: the random one.
void BM_FirstCampaignFights(benchmark::State& state) {
    static const std::vector<std::vector<int>> kIron = {
        {1, 192}, {6, 1, 192}, {48, 1}, {56, 192, 196}, {5, 192}};
    const FightBot::Policy policy =
        state.range(0) == 0 ? FightBot::Policy::Sensible : FightBot::Policy::Random;
    std::uint32_t seed = 1;
    long frames = 0;
    int won = 0;
    for (auto _ : state) {
        SampleScene::TestRun run;
        run.seed = static_cast<int>(seed);
        run.deck = {334, 334, 335, 335, 16, 18, 280, 289};
        run.enemies = kIron[seed % kIron.size()];
        const FightBot::Result result = PlayOne(run, seed++, policy);
        frames += result.frames;
        won += result.won ? 1 : 0;
    }
    Report(state, frames, won);
}
BENCHMARK(BM_FirstCampaignFights)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
