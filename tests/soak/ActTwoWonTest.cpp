// Act two can be won with the army a player leads out of act one (tests/soak/ActOneArmy.h: the job's
// starters, the starting-deck choice of the home country and the recruits of act one's field fights, by
// the campaign's own rules), at difficulty 0, played by the sensible machine player: the siege of a city
// of the run's enemy country and the first field groups of act two. Each case names a seed the bot wins
// with; a loss means that act two got harder (siege rows, fight groups, enemy rows, rules) or the army of
// act one weaker, and the message shows the army and the field at the end.

#include "CaseName.h"
#include "tests/soak/CampaignFight.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>

namespace soaktest {
namespace {

using Job = heroDateBase::JobType;
using C = TableEnums::CountryType;
using Terrain = TableEnums::GridType;

std::string Cards(const std::vector<int>& cards) {
    std::ostringstream out;
    for (int n : cards) {
        out << n << " ";
    }
    return out.str();
}

struct ActTwoCase {
    std::string name;
    Campaigner who;
    ActTwoQueue queue;
    std::uint32_t seed = 0;
};

void PrintTo(const ActTwoCase& c, std::ostream* os) {
    *os << c.name;
}

class ActTwoWon : public ::testing::TestWithParam<ActTwoCase> {};

TEST_P(ActTwoWon, TheArmyOfActOneWins) {
    const ActTwoCase& c = GetParam();
    const ActTwoFight f = PlayActTwo(c.who, c.queue, c.seed);
    ASSERT_FALSE(f.fight.queue.empty()) << "no enemies for this fight in the tables";
    ASSERT_TRUE(f.fight.result.ended) << f.fight.result.log;
    EXPECT_TRUE(f.fight.result.won) << "army: starters + " << Cards(f.joined) << "; lost in round "
                                    << f.fight.result.rounds << " with " << f.fight.enemiesLeft
                                    << " enemies left: " << f.fight.field << "\n"
                                    << f.fight.result.log;
}

Campaigner WarriorOf(C home) {
    return {"Warrior", Job::fighter, home};
}
Campaigner MageOf(C home) {
    return {"Mage", Job::Wizard, home};
}

INSTANTIATE_TEST_SUITE_P(
    ActTwo, ActTwoWon,
    ::testing::Values(
        ActTwoCase{"QiQiuWarriorTakesAGaoTaCity", WarriorOf(C::QiQiu), EnemyCitySiege(), 1},
        ActTwoCase{"QiQiuMageTakesAGaoTaCity", MageOf(C::QiQiu), EnemyCitySiege(), 2},
        ActTwoCase{"GaoTaWarriorTakesAQiQiuCity", WarriorOf(C::GaoTa), EnemyCitySiege(), 3},
        ActTwoCase{"ShengJiaoWarriorTakesAMuYuanCity", WarriorOf(C::ShengJiao), EnemyCitySiege(), 4},
        ActTwoCase{"MuYuanWarriorTakesAShengJiaoCity", WarriorOf(C::MuYuan), EnemyCitySiege(), 4},
        ActTwoCase{"LongYaMageTakesAnEnemyCity", MageOf(C::LongYa), EnemyCitySiege(), 2},
        ActTwoCase{"QiQiuWarriorWinsInTheForest", WarriorOf(C::QiQiu), SilverGroup(Terrain::Forest, 0), 6},
        ActTwoCase{"QiQiuMageWinsOnTheGrass", MageOf(C::QiQiu), SilverGroup(Terrain::Grass, 1), 7}),
    hxtest::CaseName{});

// A row of seeds of one campaigner and fight, printed (disabled; run with --gtest_also_run_disabled_tests):
//   HEXMARCH_SOAK_SEED the first seed (1), HEXMARCH_SOAK_FIGHTS how many (10), HEXMARCH_ACT2_HOME the home
//   country's value (3, 奇丘), HEXMARCH_ACT2_MAGE set: the mage, HEXMARCH_ACT2_FIELD "terrain,group": a
//   Silver group instead of the enemy city's siege.
TEST(ActTwoSurvey, DISABLED_SeedsFromTheEnvironment) {
    auto env = [](const char* name, int otherwise) {
        const char* v = std::getenv(name);
        return v ? std::atoi(v) : otherwise;
    };
    const int from = env("HEXMARCH_SOAK_SEED", 1);
    const int n = env("HEXMARCH_SOAK_FIGHTS", 10);
    const auto home = static_cast<C>(env("HEXMARCH_ACT2_HOME", 3));
    const Campaigner who = std::getenv("HEXMARCH_ACT2_MAGE") ? MageOf(home) : WarriorOf(home);
    ActTwoQueue queue = EnemyCitySiege();
    if (const char* field = std::getenv("HEXMARCH_ACT2_FIELD")) {
        const std::string s = field;
        const std::size_t comma = s.find(',');
        queue = SilverGroup(static_cast<Terrain>(std::atoi(s.c_str())),
                            comma == std::string::npos ? 0 : std::stoul(s.substr(comma + 1)));
    }
    int won = 0;
    for (int seed = from; seed < from + n; ++seed) {
        const ActTwoFight f = PlayActTwo(who, queue, static_cast<std::uint32_t>(seed));
        won += f.fight.result.won ? 1 : 0;
        std::printf("seed %d won %d rounds %d army +%s| queue %s| left %d: %s\n", seed,
                    f.fight.result.won ? 1 : 0, f.fight.result.rounds, Cards(f.joined).c_str(),
                    Cards(f.fight.queue).c_str(), f.fight.enemiesLeft, f.fight.field.c_str());
    }
    std::printf("won %d of %d\n", won, n);
}

} // namespace
} // namespace soaktest
