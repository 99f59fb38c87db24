// Whole fights of the battle scene played headless by the machine player (tests/battle/FightBot.h), with
// drawing off: the scene opened, a deck against an enemy queue, to the fight's end. Besides the speed
// (fights/s) each benchmark reports how many of its fights the bot won ("won%"):
//   - the test run: SampleScene's test deck against its twelve-enemy queue;
//   - the first campaign fights of the squire and of the apprentice against act one's first groups (the
//     Iron groups of the fight table), one fight a seed, played by the sensible bot and by the random one.

#include "FightTally.h"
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

void Report(benchmark::State& state, const benchrig::FightTally& tally) {
    state.counters["fights/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    tally.Report(state);
}

void BM_WholeFightPlayedByTheBot(benchmark::State& state) {
    if (!benchrig::NeedsContent(state)) {
        return;
    }
    std::uint32_t seed = 9001;
    benchrig::FightTally tally;
    for (auto _ : state) {
        SampleScene::TestRun run;
        run.seed = static_cast<int>(seed);
        const FightBot::Result result = PlayOne(run, seed++, FightBot::Policy::Sensible);
        tally.Add(result);
        if (!result.ended) {
            state.SkipWithError("a fight did not end");
            break;
        }
    }
    Report(state, tally);
}
BENCHMARK(BM_WholeFightPlayedByTheBot)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first campaign fights of either job: act one's first enemy groups (every terrain's Iron groups of
// the fight table, each once), difficulty 0, one fight a seed.
//   Arg 0: 0 the sensible bot, 1 the random one.
//   Arg 1: the hero's job row: 1 the squire (starting deck 334, 334, 335, 335 with four cards of his
//          country's first offers, 16, 18, 280, 289), 22 the apprentice (336, 336, 335, 335: 高塔 offers no
//          card of its own, so the deck choice is skipped).
void BM_FirstCampaignFights(benchmark::State& state) {
    if (!benchrig::NeedsContent(state)) {
        return;
    }
    static const std::vector<std::vector<int>> kIron = {
        {1, 192}, {6, 1, 192}, {48, 1},   {196, 192}, {5, 192},  {199, 192}, {2, 1},    {186, 192}, {5, 1},
        {6, 192}, {3, 192},    {48, 192}, {2, 6},     {39, 192}, {23, 192},  {11, 192}, {33, 1}};
    const FightBot::Policy policy =
        state.range(0) == 0 ? FightBot::Policy::Sensible : FightBot::Policy::Random;
    const int job = static_cast<int>(state.range(1));
    std::uint32_t seed = 1;
    benchrig::FightTally tally;
    for (auto _ : state) {
        SampleScene::TestRun run;
        run.seed = static_cast<int>(seed);
        run.job = job;
        run.deck = job == 22 ? std::vector<int>{336, 336, 335, 335}
                             : std::vector<int>{334, 334, 335, 335, 16, 18, 280, 289};
        run.enemies = kIron[seed % kIron.size()];
        const FightBot::Result result = PlayOne(run, seed++, policy);
        tally.Add(result);
    }
    Report(state, tally);
}
BENCHMARK(BM_FirstCampaignFights)
    ->Args({0, 1})
    ->Args({0, 22})
    ->Args({1, 1})
    ->Args({1, 22})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(51);

} // namespace
