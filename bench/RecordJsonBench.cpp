// The serialiser's raw speed on a record graph shaped like a full profile: 300 run logs, each with a
// hero, a deck of 40 cards and some lists, about 4 MB of JSON. Writing it takes several milliseconds and
// reading it more than twice that (about 9 and 17-23 ms on the shared machine), so a whole profile is
// too big to go through the serialiser within the 5 ms budget of a player move. The game does not: it
// keeps the profile in memory, serialises its run logs only when they change and reads the file only
// when the chosen slot changes (BM_GlobleProfileRewrite in SaveBench.cpp times what a move costs).

#include "engine/platform/RecordJson.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

struct BenchCard {
    int Id = 0;
    int Level = 0;
    int Cost = 0;
    int Attack = 0;
    int Health = 0;
    int Colour = 0;
    int Rarity = 0;
    int Upgrades = 0;
    int Charges = 0;
    int Slot = 0;
    int Flags = 0;
    std::vector<std::string> Tags;
    HX_FIELDS(Id, Level, Cost, Attack, Health, Colour, Rarity, Upgrades, Charges, Slot, Flags, Tags)
};

struct BenchHero {
    std::string Name;
    int Level = 0;
    int Hp = 0;
    int MaxHp = 0;
    int Gold = 0;
    std::vector<int> Skills;
    std::array<int, 4> Slots{};
    HX_FIELDS(Name, Level, Hp, MaxHp, Gold, Skills, Slots)
};

struct BenchRun {
    int Seed = 0;
    int Floor = 0;
    std::string Started;
    std::string Ending;
    BenchHero Hero;
    std::vector<BenchCard> Deck;
    std::vector<int> Visited;
    std::vector<std::vector<int>> Battles;
    std::vector<std::string> Events;
    HX_FIELDS(Seed, Floor, Started, Ending, Hero, Deck, Visited, Battles, Events)
};

struct BenchProfile {
    int Version = 0;
    std::string Player;
    std::vector<BenchRun> Runs;
    hx::OrderedMap<std::string, int> Stats;
    HX_FIELDS(Version, Player, Runs, Stats)
};

BenchProfile makeProfile() {
    std::mt19937 random(1234);
    auto number = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
    const char* tags[] = {"火焰燃烧", "swift-strike", "guardian", "水之灵魂",
                          "pierce",   "风暴之眼",     "heal-all", "summon"};
    BenchProfile profile;
    profile.Version = 3;
    profile.Player = "玩家一号";
    for (int r = 0; r < 300; ++r) {
        BenchRun run;
        run.Seed = number(1 << 30);
        run.Floor = number(60);
        run.Started = "2024-05-17 21:3" + std::to_string(r % 10);
        run.Ending = r % 3 ? "被击败于第" + std::to_string(run.Floor) + "层" : "victory";
        run.Hero.Name = "英雄 " + std::to_string(r);
        run.Hero.Level = number(40);
        run.Hero.Hp = number(900);
        run.Hero.MaxHp = 900;
        run.Hero.Gold = number(100000);
        for (int s = 0; s < 8; ++s) {
            run.Hero.Skills.push_back(number(500));
        }
        run.Hero.Slots = {number(99), number(99), number(99), number(99)};
        for (int c = 0; c < 40; ++c) {
            BenchCard card;
            card.Id = 10000 + number(5000);
            card.Level = number(10);
            card.Cost = number(12);
            card.Attack = number(3000);
            card.Health = number(9000);
            card.Colour = number(5);
            card.Rarity = number(6);
            card.Upgrades = number(4);
            card.Charges = number(100);
            card.Slot = c;
            card.Flags = number(1 << 16);
            for (int t = 0; t < 6; ++t) {
                card.Tags.emplace_back(tags[number(8)]);
            }
            run.Deck.push_back(std::move(card));
        }
        for (int v = 0; v < 60; ++v) {
            run.Visited.push_back(number(10000));
        }
        for (int b = 0; b < 60; ++b) {
            std::vector<int> turns(static_cast<std::size_t>(1 + number(12)));
            for (int& t : turns) {
                t = number(2000);
            }
            run.Battles.push_back(std::move(turns));
        }
        for (int e = 0; e < 40; ++e) {
            run.Events.push_back("事件 \"" + std::to_string(number(300)) + "\" 在城市里发生\n");
        }
        profile.Runs.push_back(std::move(run));
    }
    for (int s = 0; s < 50; ++s) {
        profile.Stats["stat" + std::to_string(s)] = number(100000);
    }
    return profile;
}

const BenchProfile& profile() {
    static const BenchProfile p = makeProfile();
    return p;
}

void BM_ProfileToJson(benchmark::State& state) {
    profile(); // built outside the timing
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = hx::toJson(profile());
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["json_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ProfileToJson)->Unit(benchmark::kMillisecond);

void BM_ProfileFromJson(benchmark::State& state) {
    const std::string text = hx::toJson(profile());
    for (auto _ : state) {
        // A fresh record each time, as a real load does (parseRecord).
        auto loaded = hx::parseRecord<BenchProfile>(text);
        if (!loaded || loaded->Runs.size() != 300) {
            state.SkipWithError("profile did not parse back");
            break;
        }
        benchmark::DoNotOptimize(loaded->Runs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["json_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ProfileFromJson)->Unit(benchmark::kMillisecond);

void BM_ProfileFromJsonIntoExisting(benchmark::State& state) {
    // Reading over an already filled record reuses its vectors and strings.
    const std::string text = hx::toJson(profile());
    BenchProfile target = profile();
    for (auto _ : state) {
        if (!hx::fromJson(text, target)) {
            state.SkipWithError("profile did not parse back");
            break;
        }
        benchmark::DoNotOptimize(target.Runs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ProfileFromJsonIntoExisting)->Unit(benchmark::kMillisecond);

void BM_ProfileToJsonPretty(benchmark::State& state) {
    profile();
    hx::JsonOptions options;
    options.pretty = true;
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = hx::toJson(profile(), options);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["json_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ProfileToJsonPretty)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// What a profile save costs the frame when serialising moves to the file worker: a copy of the records.
void BM_ProfileCopy(benchmark::State& state) {
    profile();
    for (auto _ : state) {
        BenchProfile copy = profile();
        benchmark::DoNotOptimize(copy.Runs.data());
    }
}
BENCHMARK(BM_ProfileCopy)->Unit(benchmark::kMillisecond);

} // namespace
