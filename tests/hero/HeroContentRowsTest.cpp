// The content rows the hero's rules key on: every item and passive the trigger lists, the attack and the
// stat block test is written, with a text that parses in the markup; the starting jobs' portraits and
// skill icons are packed.

#include "TestEngine.h"
#include "engine/platform/Numeric.h"
#include "game/data/AssetRef.h"
#include "game/data/Globle.h"
#include "game/hero/HeroTriggers.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

// "-" pieces: a code (g, m, i) must be followed by a number.
std::string MarkupProblem(const std::string& text) {
    // Splitting "a-g-1.5-b" gives a, g, 1.5 and b, so the number of a code is the piece right
    // after it. An empty result means that the text is in order; otherwise the result describes
    // the first bad code.
    std::vector<std::string> pieces;
    std::stringstream in(text);
    for (std::string piece; std::getline(in, piece, '-');) {
        pieces.push_back(piece);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] == "g" || pieces[i] == "m" || pieces[i] == "i") {
            float value = 0;
            // The bound is tested first, so a code that ends the text is reported without reading
            // past the last piece.
            if (i + 1 >= pieces.size() || !hx::parseFloat(pieces[i + 1], value)) {
                return "code \"" + pieces[i] + "\" without a number";
            }
            // Steps over the number just accepted, so the search goes on with the piece after it.
            ++i;
        }
    }
    return {};
}

// Items the attack and the stat block test besides the trigger lists.
const std::set<int> kAttackItems = {3, 4, 5, 9, 10, 24, 38, 137, 153, 156, 157, 158, 160, 195};
// Kept by hand together with the item set above: a number that the attack or the stat block newly
// tests is checked here only once it is added.
const std::set<int> kAttackPassives = {3, 20, 26, 35, 44};

// Compares the numbers the hero's code reacts to with the loaded content tables. Collect joins the
// fixed sets above with the numbers found in the four trigger lists, and the tests then look up a
// row for each number and check its name, text and markup. An effect added to a trigger list is
// therefore covered without touching this test. The markup check is tried on good and bad samples
// at the end.
class HeroContentRows : public ::testing::Test {
protected:
    hxtest::TestEngine t;
    Globle* g = nullptr;
    void SetUp() override {
        g = Globle::createForScene();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // tables without checking the pointers again.
        ASSERT_TRUE(g && g->ItemDateBase && g->SkillDateBase && g->HeroDateBase);
    }
    void Collect(std::set<int>& items, std::set<int>& passives) {
        // Assigning first drops whatever the caller's sets held. The sets also merge a number that
        // stands in several lists, and entries whose source is neither an item nor a passive are
        // left out.
        items = kAttackItems;
        passives = kAttackPassives;
        for (auto list : {HeroTriggers::TurnStartList(), HeroTriggers::AppearList(),
                          HeroTriggers::AppearBoardList(), HeroTriggers::QuadList()}) {
            for (const HeroTriggers::Entry& e : list) {
                if (e.source == HeroTriggers::Source::Item) {
                    items.insert(e.number);
                } else if (e.source == HeroTriggers::Source::Passive) {
                    passives.insert(e.number);
                }
            }
        }
    }
};

TEST_F(HeroContentRows, EveryItemAndPassiveTheHeroTestsIsWritten) {
    std::set<int> items, passives;
    Collect(items, passives);
    for (int n : items) {
        // The number is used directly as the row index, so the bound check must be fatal: going on
        // would read past the table.
        ASSERT_LT(static_cast<std::size_t>(n), g->ItemDateBase->ItemDate.size());
        const ItemDateBase::Item& row = g->ItemDateBase->ItemDate[static_cast<std::size_t>(n)];
        // The text "未定" means "not decided" and marks a row whose content has not been written.
        EXPECT_NE(row.Name, "未定") << "item " << n;
        EXPECT_FALSE(row.Result.empty()) << "item " << n;
        EXPECT_GT(row.Money, 0) << "item " << n;
        EXPECT_EQ(MarkupProblem(row.Result), "") << "item " << n;
    }
    for (int n : passives) {
        ASSERT_LT(static_cast<std::size_t>(n), g->SkillDateBase->PassiveSkillDate.size());
        const SkillDateBase::PassiveSkill& row =
            g->SkillDateBase->PassiveSkillDate[static_cast<std::size_t>(n)];
        EXPECT_NE(row.Name, "未定") << "passive " << n;
        EXPECT_FALSE(row.SkillTalk.empty()) << "passive " << n;
        EXPECT_EQ(MarkupProblem(row.SkillTalk), "") << "passive " << n << ": " << row.SkillTalk;
        // Only the markup is checked here, so an empty PataSkillTalk passes, unlike an empty
        // SkillTalk.
        EXPECT_EQ(MarkupProblem(row.PataSkillTalk), "") << "passive " << n;
    }
}

TEST_F(HeroContentRows, StartingJobsHavePortraitsAndTheirSkillsIcons) {
    // Each job is followed to its active skill through ActiveSkillNumber, so a changed number in
    // the hero row moves the check to another skill.
    for (int job : {1, 22}) {
        const heroDateBase::Hero* row = g->HeroRow(job);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->HeadTu.empty()) << "job " << job;
        const SkillDateBase::ActiveSkill& skill =
            g->SkillDateBase->ActiveSkillDate[static_cast<std::size_t>(row->ActiveSkillNumber)];
        EXPECT_FALSE(skill.Tu.empty()) << "skill " << row->ActiveSkillNumber;
        EXPECT_EQ(MarkupProblem(skill.SkillTalk), "");
    }
}

// Covers both ways to fail: in the second text a piece follows the code but is no number, in the
// third nothing follows it at all.
TEST(HeroMarkupCheck, CatchesACodeWithoutItsNumber) {
    EXPECT_EQ(MarkupProblem("造成-g-1.5-点伤害"), "");
    EXPECT_NE(MarkupProblem("造成-g-点伤害"), "");
    EXPECT_NE(MarkupProblem("持续-i"), "");
}

} // namespace
