// Whole fights of the battle scene played by the machine player over fixed seeds: the two test decks
// (the squire's and the apprentice's) against queues drawn from every enemy that has its rows. Every
// fight must end (a fight with nothing moving for 2,000 frames, or one past the bot's frame cap, fails
// with its seed), and afterwards the run deck holds every card exactly once. One seed played twice gives
// the same log.
//
// A fight may also stop in a deadlock: no unit's health changed, no card came or went and no shield
// reached a new low for 100 rounds. The rules have no round limit, so such a fight would never end; the
// seed is printed with the field. Among the 300 seeds one does so today (7963: the wind caller, enemy
// 196, alone in the back row, regains its shield as fast as the bot's random swaps wear it down). Before
// the bot used minion skills it was seed 9770, a true stalemate: hero passive 1 spared the squire's
// fighters the blows of 2, and the shield-capped turtle (enemy 14) gains 8 shield from every attack hit.
//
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

namespace battletest {
namespace {
TEST(FightBotSoak, DISABLED_WinRate) {
    const int from = std::getenv("HEXMARCH_SOAK_SEED") ? std::atoi(std::getenv("HEXMARCH_SOAK_SEED")) : 1;
    const int n = std::getenv("HEXMARCH_SOAK_FIGHTS") ? std::atoi(std::getenv("HEXMARCH_SOAK_FIGHTS")) : 10;
    const bool random = std::getenv("HEXMARCH_BOT_RANDOM") != nullptr;
    int won = 0;
    for (int seed = from; seed < from + n; ++seed) {
        hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
        t.backend().setDrawing(false);
        SampleScene::TestRun run;
        run.seed = seed;
        if (const char* job = std::getenv("HEXMARCH_BOT_JOB")) {
            run.job = std::atoi(job);
        }
        if (const char* list = std::getenv("HEXMARCH_BOT_ENEMIES")) {
            run.enemies.clear();
            std::istringstream in(list);
            for (std::string n; std::getline(in, n, ',');) {
                run.enemies.push_back(std::atoi(n.c_str()));
            }
        }
        if (const char* list = std::getenv("HEXMARCH_BOT_DECK")) {
            run.deck.clear();
            std::istringstream in(list);
            for (std::string n; std::getline(in, n, ',');) {
                run.deck.push_back(std::atoi(n.c_str()));
            }
        }
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run](hx::Scene&) { SampleScene::Build(run); });
        t.openScene(SampleScene::kName);
        FightBot bot(t, static_cast<std::uint32_t>(seed), 40000,
                     random ? FightBot::Policy::Random : FightBot::Policy::Sensible);
        const auto r = bot.Play();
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

TEST(FightBotSoak, DISABLED_TraceTestFight) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    t.backend().setDrawing(false);
    SampleScene::TestRun run;
    const char* seed = std::getenv("HEXMARCH_SOAK_SEED");
    run.seed = seed ? std::atoi(seed) : 1;
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                    [run](hx::Scene&) { SampleScene::Build(run); });
    t.openScene(SampleScene::kName);
    hx::Log::setLevel(hx::LogLevel::Debug);
    FightBot bot(t, static_cast<std::uint32_t>(run.seed));
    bot.Trace(true);
    const auto r = bot.Play();
    std::printf("won %d rounds %d\n%s", r.won ? 1 : 0, r.rounds, r.log.c_str());
}
} // namespace
} // namespace battletest
