// Campaign fights beyond the first ones, played headless by the sensible machine player at difficulty 0
// (tests/soak/CampaignFight.h): the sieges of act one's cities and end city and of a second-act city,
// against the 高塔 rows (the enemy of a 奇丘 campaign), for the warrior's and the mage's armies, and a few
// of act one's later field groups. Each benchmark reports, besides the speed, the share of its fights
// the bot won ("won%"), the rounds a fight lasted ("rounds") and the enemies still standing or waiting
// when a fight was lost ("left/lost"): the counters of bench/FightTally.h.

#include "FightTally.h"
#include "tests/soak/CampaignFight.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using soaktest::Army;
using soaktest::SiegeKind;

Army ArmyOf(std::int64_t arg) {
    return arg == 0 ? soaktest::Warrior() : soaktest::Mage();
}

// Arg 0: the army (0 warrior, 1 mage); arg 1: the siege (SiegeKind).
void BM_Siege(benchmark::State& state) {
    if (!benchrig::NeedsContent(state)) {
        return;
    }
    const Army army = ArmyOf(state.range(0));
    const auto kind = static_cast<SiegeKind>(state.range(1));
    std::uint32_t seed = 1;
    benchrig::FightTally tally;
    for (auto _ : state) {
        const soaktest::Fight f =
            soaktest::PlayFight(army, soaktest::Siege(soaktest::Country::GaoTa, kind), seed++);
        tally.Add(f.result, f.enemiesLeft);
    }
    tally.Report(state);
}
BENCHMARK(BM_Siege)
    ->ArgsProduct({{0, 1},
                   {static_cast<int>(SiegeKind::ActOneCity), static_cast<int>(SiegeKind::ActOneEndCity),
                    static_cast<int>(SiegeKind::ActTwoCity)}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Act one's later field groups (the IronPlus list of the forest row). Arg 0: the army.
void BM_LaterFieldFights(benchmark::State& state) {
    if (!benchrig::NeedsContent(state)) {
        return;
    }
    static const std::vector<std::vector<int>> kIronPlus = {
        {10, 13, 6, 192}, {14, 1, 186}, {32, 11, 39}, {196, 46, 192, 13}, {17, 16, 2}};
    const Army army = ArmyOf(state.range(0));
    std::uint32_t seed = 1;
    benchrig::FightTally tally;
    for (auto _ : state) {
        const soaktest::Fight f =
            soaktest::PlayFight(army, soaktest::Group(kIronPlus[seed % kIronPlus.size()]), seed);
        ++seed;
        tally.Add(f.result, f.enemiesLeft);
    }
    tally.Report(state);
}
BENCHMARK(BM_LaterFieldFights)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

namespace {

// The campaigners of act two: each job and home country a new campaign offers, with what act one gave
// them (tests/soak/ActOneArmy.h). Arg 0 picks one.
const soaktest::Campaigner& CampaignerOf(std::int64_t arg) {
    using Job = heroDateBase::JobType;
    using C = TableEnums::CountryType;
    static const std::vector<soaktest::Campaigner> kAll = {
        {"Warrior/QiQiu", Job::fighter, C::QiQiu},   {"Mage/QiQiu", Job::Wizard, C::QiQiu},
        {"Warrior/GaoTa", Job::fighter, C::GaoTa},   {"Warrior/ShengJiao", Job::fighter, C::ShengJiao},
        {"Warrior/MuYuan", Job::fighter, C::MuYuan}, {"Mage/LongYa", Job::Wizard, C::LongYa}};
    return kAll[static_cast<std::size_t>(arg) % kAll.size()];
}

// Act two at its start: arg 0 the campaigner, arg 1 the fight (0 the siege of an enemy city, 1 the
// Silver field groups of every terrain in turn). "deck" counts the army's cards.
void BM_ActTwo(benchmark::State& state) {
    if (!benchrig::NeedsContent(state)) {
        return;
    }
    const soaktest::Campaigner& who = CampaignerOf(state.range(0));
    static constexpr TableEnums::GridType kTerrains[] = {
        TableEnums::GridType::Forest, TableEnums::GridType::Earth, TableEnums::GridType::Dust,
        TableEnums::GridType::Grass, TableEnums::GridType::Snowland};
    std::uint32_t seed = 1;
    benchrig::FightTally tally;
    std::size_t deck = 0;
    for (auto _ : state) {
        const soaktest::ActTwoQueue queue = state.range(1) == 0
                                                ? soaktest::EnemyCitySiege()
                                                : soaktest::SilverGroup(kTerrains[seed % 5], (seed / 5) % 4);
        const soaktest::ActTwoFight f = soaktest::PlayActTwo(who, queue, seed++);
        tally.Add(f.fight.result, f.fight.enemiesLeft);
        deck += 4 + f.joined.size();
    }
    tally.Report(state);
    state.counters["deck"] =
        static_cast<double>(deck) / std::max<double>(1, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ActTwo)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
