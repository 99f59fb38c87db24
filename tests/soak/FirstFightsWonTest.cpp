// A fighter's first campaign fights can be won: act one's first enemy groups (the Iron groups of the
// fight table) at difficulty 0, against the starting deck (334, 334, 335, 335) with four cards of the
// fighter's first offers (16, 18, 280, 289), played by the sensible machine player. Each case names a
// seed the bot wins with; a loss means that these fights got harder (enemy rows, rules) or the player
// weaker, and the log of the fight shows how it went.

#include "CaseName.h"
#include "TestEngine.h"
#include "game/battle/SampleScene.h"
#include "tests/battle/FightBot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace battletest {
namespace {

struct FirstFight {
    std::string name;
    std::vector<int> enemies;
    std::uint32_t seed = 0;
};

class FirstFightsWon : public ::testing::TestWithParam<FirstFight> {};

TEST_P(FirstFightsWon, TheBotWinsThisSeed) {
    const FirstFight& c = GetParam();
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    t.backend().setDrawing(false);
    SampleScene::TestRun run;
    run.seed = static_cast<int>(c.seed);
    run.deck = {334, 334, 335, 335, 16, 18, 280, 289};
    run.enemies = c.enemies;
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                    [run](hx::Scene&) { SampleScene::Build(run); });
    t.openScene(SampleScene::kName);
    ASSERT_NE(GameFightC::Ins(), nullptr);
    GameFightC::Ins()->SaveRun = false;

    FightBot bot(t, c.seed);
    const FightBot::Result r = bot.Play();
    ASSERT_TRUE(r.ended) << r.log;
    EXPECT_TRUE(r.won) << "lost in round " << r.rounds << "\n" << r.log;
}

INSTANTIATE_TEST_SUITE_P(ActOne, FirstFightsWon,
                         ::testing::Values(FirstFight{"ShieldGoblinAndSlinger", {1, 192}, 1},
                                           FirstFight{"DrummerShieldGoblinAndSlinger", {6, 1, 192}, 4},
                                           FirstFight{"ToadAndShieldGoblin", {48, 1}, 1},
                                           FirstFight{"SlimeSlingerAndWindSpeaker", {56, 192, 196}, 4},
                                           FirstFight{"DartThrowerAndSlinger", {5, 192}, 1}),
                         hxtest::CaseName{});

} // namespace
} // namespace battletest
