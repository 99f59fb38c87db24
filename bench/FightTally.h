#pragma once

// The tally the fight benchmarks keep of the fights they played, and the counters they report from it:
// the share won ("won%"), the rounds and frames a fight lasted ("rounds", "frames/fight") and, where the
// benchmark counts them, the enemies still standing or waiting when a fight was lost ("left/lost").

#include "tests/battle/FightBot.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>

namespace benchrig {

struct FightTally {
    int won = 0;
    long rounds = 0;
    long frames = 0;
    std::optional<long> leftInLosses; // counted only when the fights say who was left

    void Add(const battletest::FightBot::Result& r) {
        won += r.won ? 1 : 0;
        rounds += r.rounds;
        frames += r.frames;
    }
    void Add(const battletest::FightBot::Result& r, int enemiesLeft) {
        Add(r);
        leftInLosses = leftInLosses.value_or(0) + (r.won ? 0 : enemiesLeft);
    }

    // The counters over the benchmark's iterations, one fight each.
    void Report(benchmark::State& state) const {
        const auto fights = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["won%"] = 100.0 * won / fights;
        state.counters["rounds"] = static_cast<double>(rounds) / fights;
        state.counters["frames/fight"] = static_cast<double>(frames) / fights;
        if (leftInLosses) {
            const double lost = fights - won;
            state.counters["left/lost"] = lost > 0 ? static_cast<double>(*leftInLosses) / lost : 0.0;
        }
    }
};

} // namespace benchrig
