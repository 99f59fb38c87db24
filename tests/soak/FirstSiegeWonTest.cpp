// A campaign's first sieges can be won: the siege of an act-one city and of act one's end city of 高塔 (the
// enemy of a 奇丘 campaign), its queue built by the map's rule from the real siege row, at difficulty 0,
// against the warrior's and the mage's armies of that time (tests/soak/CampaignFight.h), played by the
// sensible machine player. Each case names a seed the bot wins with; a loss means that the first siege got
// harder (the siege row, enemy rows, rules) or the player weaker, and the fight's log shows how it went.

#include "CaseName.h"
#include "tests/soak/CampaignFight.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace soaktest {
namespace {

struct SiegeCase {
    std::string name;
    Army army;
    SiegeKind kind = SiegeKind::ActOneCity;
    std::uint32_t seed = 0;
};

void PrintTo(const SiegeCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstSiegeWon : public ::testing::TestWithParam<SiegeCase> {};

TEST_P(FirstSiegeWon, TheBotTakesTheCity) {
    const SiegeCase& c = GetParam();
    const Fight f = PlayFight(c.army, Siege(Country::GaoTa, c.kind), c.seed);
    // A siege is several groups: more than one field's worth of enemies.
    ASSERT_GT(f.queue.size(), 4u) << "the siege row of 高塔 is missing or short";
    ASSERT_TRUE(f.result.ended) << f.result.log;
    EXPECT_TRUE(f.result.won) << "lost in round " << f.result.rounds << " with " << f.enemiesLeft
                              << " enemies left: " << f.field << "\n"
                              << f.result.log;
}

INSTANTIATE_TEST_SUITE_P(
    ActOne, FirstSiegeWon,
    ::testing::Values(SiegeCase{"WarriorTakesACity", Warrior(), SiegeKind::ActOneCity, 1},
                      SiegeCase{"MageTakesACity", Mage(), SiegeKind::ActOneCity, 2},
                      SiegeCase{"WarriorTakesTheEndCity", Warrior(), SiegeKind::ActOneEndCity, 3}),
    hxtest::CaseName{});

} // namespace
} // namespace soaktest
