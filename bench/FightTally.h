#pragma once

// The tally the fight benchmarks keep of the fights they played, and the counters they report from it:
// the share won ("won%"), the rounds and frames a fight lasted ("rounds", "frames/fight") and, where the
// benchmark counts them, the enemies still standing or waiting when a fight was lost ("left/lost").

#include "BenchRig.h"
#include "tests/battle/FightBot.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace benchrig {

// The fights run through the test engine, which reads its content from HEXMARCH_CONTENT_DIR (else the
// working folder). Without the packed tables every fight is over at once and counts as won, so point it
// at ContentDir() when it is unset and refuse to run where no packed content is found.
inline bool NeedsContent(benchmark::State& state) {
    ::setenv("HEXMARCH_CONTENT_DIR", ContentDir().c_str(), 0);
    const char* dir = std::getenv("HEXMARCH_CONTENT_DIR");
    if (!std::filesystem::exists(std::filesystem::path(dir) / "AB")) {
        state.SkipWithError("no packed content (AB/) in HEXMARCH_CONTENT_DIR or beside the benchmark");
        return false;
    }
    return true;
}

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
