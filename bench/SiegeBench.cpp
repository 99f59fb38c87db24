// Campaign fights beyond the first ones, played headless by the sensible machine player at difficulty 0
// (tests/soak/CampaignFight.h): the sieges of act one's cities and end city and of a second-act city,
// against the 高塔 rows (the enemy of a 奇丘 campaign), for the warrior's and the mage's armies, and a few
// of act one's later field groups. Each benchmark reports, besides the speed, the share of its fights
// the bot won ("won%"), the rounds a fight lasted ("rounds") and the enemies still standing or waiting
// when a fight was lost ("left/lost").

#include "tests/soak/CampaignFight.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using soaktest::Army;
using soaktest::SiegeKind;

Army ArmyOf(std::int64_t arg) {
    return arg == 0 ? soaktest::Warrior() : soaktest::Mage();
}

void Report(benchmark::State& state, int won, long rounds, int left) {
    const auto fights = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double lost = fights - won;
    state.counters["won%"] = 100.0 * won / fights;
    state.counters["rounds"] = static_cast<double>(rounds) / fights;
    state.counters["left/lost"] = lost > 0 ? left / lost : 0.0;
}

// Arg 0: the army (0 warrior, 1 mage); arg 1: the siege (SiegeKind).
void BM_Siege(benchmark::State& state) {
    const Army army = ArmyOf(state.range(0));
    const auto kind = static_cast<SiegeKind>(state.range(1));
    std::uint32_t seed = 1;
    int won = 0;
    int left = 0;
    long rounds = 0;
    for (auto _ : state) {
        const soaktest::Fight f =
            soaktest::PlayFight(army, soaktest::Siege(soaktest::Country::GaoTa, kind), seed++);
        won += f.result.won ? 1 : 0;
        left += f.result.won ? 0 : f.enemiesLeft;
        rounds += f.result.rounds;
    }
    Report(state, won, rounds, left);
}
BENCHMARK(BM_Siege)
    ->ArgsProduct({{0, 1},
                   {static_cast<int>(SiegeKind::ActOneCity), static_cast<int>(SiegeKind::ActOneEndCity),
                    static_cast<int>(SiegeKind::ActTwoCity)}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Act one's later field groups (the IronPlus list of the forest row). Arg 0: the army.
void BM_LaterFieldFights(benchmark::State& state) {
    static const std::vector<std::vector<int>> kIronPlus = {
        {10, 13, 6, 192}, {14, 1, 186}, {32, 11, 39}, {196, 46, 192, 13}, {17, 16, 2}};
    const Army army = ArmyOf(state.range(0));
    std::uint32_t seed = 1;
    int won = 0;
    int left = 0;
    long rounds = 0;
    for (auto _ : state) {
        const soaktest::Fight f =
            soaktest::PlayFight(army, soaktest::Group(kIronPlus[seed % kIronPlus.size()]), seed);
        ++seed;
        won += f.result.won ? 1 : 0;
        left += f.result.won ? 0 : f.enemiesLeft;
        rounds += f.result.rounds;
    }
    Report(state, won, rounds, left);
}
BENCHMARK(BM_LaterFieldFights)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
