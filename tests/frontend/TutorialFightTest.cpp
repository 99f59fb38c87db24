// The tutorial's fight as a new player meets it, with the real content and nothing weakened: the guided
// pages played as they ask, then the sensible machine player fights on alone and wins. Each case names a
// seed of the fight (the board's refills and the bot's choices); a loss means the tutorial's fight got
// harder than its six cards and its pages can carry (its enemies are EventDateBase's TeachEnemy).

#include "CaseName.h"
#include "TutorialDriver.h"
#include "engine/platform/Random.h"
#include "game/data/EventsDateBase.h"
#include "tests/battle/FightBot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace frontendtest {
namespace {

struct TutorialSeed {
    std::string name;
    std::uint32_t seed = 0;
};

class TutorialFight : public TutorialDriver, public ::testing::WithParamInterface<TutorialSeed> {
protected:
    // The enemies the fight opened with, slot by slot (0 for an empty slot).
    std::vector<int> Field() const {
        std::vector<int> out;
        for (const auto& enemy : Fight().Enemys) {
            out.push_back(enemy ? enemy->TheCard.Number : 0);
        }
        return out;
    }
};

TEST_P(TutorialFight, TheBotWinsAfterTheGuidedPages) {
    const std::uint32_t seed = GetParam().seed;
    StartTheTutorial();
    ASSERT_FALSE(HasFatalFailure());
    WalkTheMap();
    ASSERT_FALSE(HasFatalFailure());
    hx::Random::initState(static_cast<int>(seed));
    ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(9, 1); }, 600));
    // The end city's siege brought the tutorial's own wave: all of it on the field, nobody waiting.
    const auto* groups = G().entity()->getComponentInChildren<EventsDateBase>(true);
    ASSERT_NE(groups, nullptr);
    std::vector<int> wave;
    for (const CustomArrays& group : groups->TeachEnemy) {
        wave.insert(wave.end(), group.Array.begin(), group.Array.end());
    }
    ASSERT_FALSE(wave.empty());
    wave.resize(4, 0);
    EXPECT_EQ(Field(), wave);
    EXPECT_TRUE(G().EnemyNumbersList.empty());

    GuidedFight();
    ASSERT_FALSE(HasFatalFailure());
    battletest::FightBot bot(t, seed);
    const battletest::FightBot::Result r = bot.Play();
    ASSERT_TRUE(r.ended) << r.log;
    EXPECT_TRUE(r.won) << "lost in round " << r.rounds << "\n" << r.log;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialFight,
                         ::testing::Values(TutorialSeed{"Seed1", 1}, TutorialSeed{"Seed6", 6},
                                           TutorialSeed{"Seed10", 10}),
                         hxtest::CaseName{});

} // namespace
} // namespace frontendtest
