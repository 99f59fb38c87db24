// Whole fights of the battle scene played by the machine player over fixed seeds: the two test decks
// (the squire's and the apprentice's) against queues drawn from every enemy that has its rows. Every
// fight must end (a fight with nothing moving for 2,000 frames, or one past the bot's frame cap, fails
// with its seed), and afterwards the run deck holds every card exactly once. One seed played twice gives
// the same log.
//
// A fight may also stop in a deadlock: no unit's health changed, no card came or went and no shield
// reached a new low for 100 rounds. The rules have no round limit, so such a fight would never end; the
// seed is printed with the field. Among the 300 seeds 13 do so today, all walls of shield that a deck of
// passive cards cannot break while its front row shrugs off the blows: e.g. 7105 (enemy 17 behind 70
// shield, enemy 196 behind 19, against 4, 190, 180 and 280 with the hand full of cards and no slot free)
// and 9146 (enemy 10 at 92 shield). The random player met fewer (one): it lost such fights first.

// HEXMARCH_SOAK_FIGHTS sets the number of fights (300 by default, 25 in the sanitizer build);
// HEXMARCH_SOAK_SEED with --gtest_also_run_disabled_tests plays one seed and prints its log.

#include "CaseName.h"
#include "TestEngine.h"
#include "engine/platform/Log.h"
#include "game/battle/SampleScene.h"
#include "game/data/Globle.h"
#include "tests/battle/CardPlaces.h"
#include "tests/battle/FightBot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace battletest {
namespace {

// A hundred chunks of three fights, each a ctest case of its own: they spread over every core, and one
// case stays well inside its time-out on a busy machine.
constexpr int kChunks = 100;

int Fights() {
    if (const char* n = std::getenv("HEXMARCH_SOAK_FIGHTS")) {
        return std::max(1, std::atoi(n));
    }
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return 25; // the sanitizer build plays about ten times slower
#else
    return 300;
#endif
}

// The enemies with a card row and an enemy row of their own.
std::vector<int> EnemiesWithRows(const Globle& g) {
    std::vector<int> out;
    const auto& cards = g.CardDateBase->CardDate;
    const auto& enemies = g.EnemyDateBase->EnemyDate;
    for (std::size_t n = 1; n < cards.size() && n < enemies.size(); ++n) {
        if (enemies[n].Health > 0 && !cards[n].Name.empty()) {
            out.push_back(static_cast<int>(n));
        }
    }
    return out;
}

struct Played {
    FightBot::Result result;
    ::testing::AssertionResult cards = ::testing::AssertionSuccess();
};

// One fight of `seed` in an engine of its own (a fresh game state each time).
Played PlayFight(std::uint32_t seed) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    t.backend().setDrawing(false);
    SampleScene::TestRun run;
    run.seed = static_cast<int>(seed);
    run.job = seed % 2 == 0 ? 1 : 22;
    std::mt19937 pick(seed);
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [&run, &pick](hx::Scene&) {
        // The queue is drawn from the tables, so the game state comes first and the run is applied here.
        Globle* g = Globle::createForScene();
        const std::vector<int> rows = EnemiesWithRows(*g);
        run.enemies.clear();
        const int length = std::uniform_int_distribution<int>(3, 8)(pick);
        for (int i = 0; i < length && !rows.empty(); ++i) {
            run.enemies.push_back(rows[std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(pick)]);
        }
        SampleScene::ApplyTestRun(*g, run);
        SampleScene::Build(run);
        GameFightC::Ins()->SaveRun = false; // a test run: never saved
    });
    t.openScene(SampleScene::kName);
    Played p;
    if (!GameFightC::Ins()) {
        p.cards = ::testing::AssertionFailure() << "the scene did not open";
        return p;
    }
    FightBot bot(t, seed);
    p.result = bot.Play();
    p.cards = EveryCardOnce(*GameFightC::Ins(), *Globle::Ins());
    return p;
}

struct Chunk {
    std::string name;
    int index;
};

class FightBotSoak : public ::testing::TestWithParam<Chunk> {};

TEST_P(FightBotSoak, EveryFightEndsWithEveryCardOnce) {
    const int fights = Fights();
    if (GetParam().index >= fights) {
        GTEST_SKIP() << "no fight falls in this chunk at " << fights << " fights";
    }
    for (int i = GetParam().index; i < fights; i += kChunks) {
        const auto seed = static_cast<std::uint32_t>(7001 + i * 13);
        const Played p = PlayFight(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_FALSE(p.result.stalled) << p.result.log;
        EXPECT_FALSE(p.result.capped) << p.result.log;
        EXPECT_TRUE(p.result.ended || p.result.deadlocked) << "after " << p.result.rounds << " rounds";
        if (p.result.deadlocked) {
            std::printf("seed %u: deadlocked (no headway for 100 rounds)\n%s", seed,
                        p.result.log.substr(p.result.log.rfind("deadlocked")).c_str());
        }
        EXPECT_TRUE(p.cards);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

std::vector<Chunk> Chunks() {
    std::vector<Chunk> out;
    for (int i = 0; i < kChunks; ++i) {
        out.push_back({"Chunk" + std::to_string(i), i});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Soak, FightBotSoak, ::testing::ValuesIn(Chunks()), hxtest::CaseName{});

TEST(FightBotSoak, DISABLED_OneSeedFromTheEnvironment) {
    const char* seed = std::getenv("HEXMARCH_SOAK_SEED");
    ASSERT_NE(seed, nullptr);
    const Played p = PlayFight(static_cast<std::uint32_t>(std::atoi(seed)));
    EXPECT_TRUE(p.result.ended) << p.result.log;
    std::printf("rounds %d frames %ld deadlocked %d\n%s", p.result.rounds, p.result.frames,
                p.result.deadlocked ? 1 : 0, p.result.log.c_str());
}

// A ready minion's skill goes through its number key and, for a skill that aims, a click on an enemy;
// every such try spends the skill (a kept one would mean the key or the click did not reach it).
TEST(FightBotSoak, ReadyMinionSkillsAreFiredThroughTheirKeys) {
    int aimed = 0;
    for (std::uint32_t seed : {7053u, 7079u}) {
        const Played p = PlayFight(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(p.result.ended);
        std::istringstream lines(p.result.log);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("minion skill") == std::string::npos) {
                continue;
            }
            EXPECT_NE(line.find(" spent"), std::string::npos) << line;
            aimed += line.find(" at Enemy") != std::string::npos ? 1 : 0;
        }
    }
    EXPECT_GT(aimed, 0);
}

TEST(FightBotSoak, OneSeedPlayedTwiceGivesTheSameLog) {
    const Played first = PlayFight(4242);
    const Played second = PlayFight(4242);
    ASSERT_TRUE(first.result.ended);
    EXPECT_FALSE(first.result.log.empty());
    EXPECT_EQ(first.result.log, second.result.log);
    EXPECT_EQ(first.result.rounds, second.result.rounds);
    EXPECT_EQ(first.result.won, second.result.won);
}

} // namespace
} // namespace battletest

// ---- Looking at the bot's play by hand (disabled; run with --gtest_also_run_disabled_tests) ----
//   HEXMARCH_SOAK_SEED      the first seed (1)            HEXMARCH_SOAK_FIGHTS  fights to play (10)
//   HEXMARCH_BOT_ENEMIES    the queue, "1,192"            HEXMARCH_BOT_DECK     the deck, "334,335"
//   HEXMARCH_BOT_JOB        the hero's job row            HEXMARCH_BOT_RANDOM   set: the random player
// Without a queue or a deck the test run's own are played.

namespace battletest {
namespace {

int EnvInt(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : otherwise;
}

std::vector<int> EnvList(const char* name, std::vector<int> otherwise) {
    const char* v = std::getenv(name);
    if (!v) {
        return otherwise;
    }
    std::vector<int> out;
    std::istringstream in(v);
    for (std::string n; std::getline(in, n, ',');) {
        out.push_back(std::atoi(n.c_str()));
    }
    return out;
}

// Opens the test run of `seed` shaped by the environment.
void OpenFromTheEnvironment(hxtest::TestEngine& t, int seed) {
    t.backend().setDrawing(false);
    SampleScene::TestRun run;
    run.seed = seed;
    run.job = EnvInt("HEXMARCH_BOT_JOB", run.job);
    run.enemies = EnvList("HEXMARCH_BOT_ENEMIES", run.enemies);
    run.deck = EnvList("HEXMARCH_BOT_DECK", run.deck);
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                    [run](hx::Scene&) { SampleScene::Build(run); });
    t.openScene(SampleScene::kName);
}

FightBot::Policy EnvPolicy() {
    return std::getenv("HEXMARCH_BOT_RANDOM") ? FightBot::Policy::Random : FightBot::Policy::Sensible;
}

// How many of a row of seeds the bot wins, with the field left at each fight's end.
TEST(FightBotSoak, DISABLED_WinRate) {
    const int from = EnvInt("HEXMARCH_SOAK_SEED", 1);
    const int n = EnvInt("HEXMARCH_SOAK_FIGHTS", 10);
    int won = 0;
    for (int seed = from; seed < from + n; ++seed) {
        hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
        OpenFromTheEnvironment(t, seed);
        FightBot bot(t, static_cast<std::uint32_t>(seed), 40000, EnvPolicy());
        const FightBot::Result r = bot.Play();
        won += r.won ? 1 : 0;
        int left = 0;
        for (const auto& e : GameFightC::Ins()->Enemys) {
            left += e && e->TheCard.Number != 0 ? 1 : 0;
        }
        std::printf("seed %d won %d rounds %d enemies left %d+%zu\n", seed, r.won ? 1 : 0, r.rounds, left,
                    Globle::Ins()->EnemyNumbersList.size());
    }
    std::printf("won %d of %d\n", won, n);
}

// One fight blow by blow: each action, the runs each swap makes, every change of a unit's health, shield,
// charge and combo, and (at the debug level) the board's quads and sword strikes.
TEST(FightBotSoak, DISABLED_TraceOneFight) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    const int seed = EnvInt("HEXMARCH_SOAK_SEED", 1);
    OpenFromTheEnvironment(t, seed);
    hx::Log::setLevel(hx::LogLevel::Debug);
    FightBot bot(t, static_cast<std::uint32_t>(seed), 40000, EnvPolicy());
    bot.Trace(true);
    const FightBot::Result r = bot.Play();
    std::printf("won %d rounds %d\n%s", r.won ? 1 : 0, r.rounds, r.log.c_str());
}

} // namespace
} // namespace battletest
