// The shipped rows that the shared game-state rules key on by number: the cards the economy reads (food,
// monthly money, markets), the items it reads, the quest scrolls with the jobs they lead to, and the tips
// the rules open. Read from the packed archives with the game's own loader, as at start-up.

#include "game/data/TableLoader.h"

#include "TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using EquipType = TableEnums::EquipType;

// Cards read by the economy: 4 costs no food, 190 pays money, 194 raises the markets.
const int kRuleCards[] = {4, 190, 194};
// Items read by the rules: 41 pays money by day or step, 54 turns LongYa hostile when worn.
const int kRuleItems[] = {41, 54};
// Jobs whose rituals the rules measure (relations, deck joins, garrisons, magic, deck counts).
const int kRitualJobs[] = {15, 16, 17, 20, 27, 28, 29, 33, 35, 38, 39, 42, 44};
// Jobs whose scroll need depends on the campaign's length.
const int kActDependentJobs[] = {42, 44};
// Tips opened by the rules: item to bag, relation change, GaiTe stage, food gone, scroll taken.
const int kRuleTips[] = {20, 21, 22, 35, 55};

bool isDecimal(const std::string& text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') {
        return false;
    }
    int dots = 0;
    for (const char c : text) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return dots <= 1;
}

bool hasAsciiLetter(const std::string& text) {
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return true;
        }
    }
    return false;
}

// "" when the skill text is well formed in the description markup, else what is wrong: every "-" belongs
// to a code ("g", "m", "i" with a decimal weight, "n" with a card number) and no code letters are glued
// to plain text.
std::string markupProblem(const std::string& text) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, '-')) {
        pieces.push_back(piece);
    }
    if (!text.empty() && text.back() == '-') {
        pieces.emplace_back();
    }
    auto isCode = [](const std::string& p) { return p == "g" || p == "m" || p == "i" || p == "n"; };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        if (isCode(p)) {
            if (i + 1 >= pieces.size()) {
                return "code \"" + p + "\" without an argument";
            }
            const std::string& argument = pieces[i + 1];
            if (!isDecimal(argument) || (p == "n" && argument.find('.') != std::string::npos)) {
                return "code \"" + p + "\" with the argument \"" + argument + "\"";
            }
            ++i;
        } else if (hasAsciiLetter(p)) {
            return "stray code letters in \"" + p + "\"";
        } else if (i + 1 < pieces.size() && !isCode(pieces[i + 1])) {
            return "a \"-\" that is not part of a code after \"" + p + "\"";
        }
    }
    return "";
}

bool isWritten(const std::string& text) { return !text.empty() && text != kPlaceholderName; }

class RuleRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* content = std::getenv("HEXMARCH_CONTENT_DIR");
        if (content == nullptr || !fs::exists(fs::path(content) / "AB" / "date.date")) {
            GTEST_SKIP() << "no packed tables (HEXMARCH_CONTENT_DIR)";
        }
        globle_ = hx::Entity::create("Globle");
        loaded_ = TableLoader::load(*globle_);
        ASSERT_NE(loaded_.cards.get(), nullptr);
        ASSERT_NE(loaded_.heroes.get(), nullptr);
        ASSERT_NE(loaded_.items.get(), nullptr);
    }

    const heroDateBase::Hero* hero(int job) const {
        const auto& rows = loaded_.heroes->HeroDate;
        return job > 0 && static_cast<std::size_t>(job) < rows.size() ? &rows[static_cast<std::size_t>(job)]
                                                                        : nullptr;
    }

    hxtest::TestEngine engine_;
    hx::Entity* globle_ = nullptr;
    LoadedTables loaded_;
};

TEST_F(RuleRowsTest, RuleCardsAreFullRowsWithWellFormedTexts) {
    for (const int n : kRuleCards) {
        SCOPED_TRACE("card " + std::to_string(n));
        ASSERT_LT(static_cast<std::size_t>(n), loaded_.cards->CardDate.size());
        const CardDateBase::Card& c = loaded_.cards->CardDate[static_cast<std::size_t>(n)];
        EXPECT_EQ(c.Number, n);
        EXPECT_TRUE(isWritten(c.Name));
        EXPECT_TRUE(isWritten(c.SkillName));
        EXPECT_TRUE(isWritten(c.SkillBefore));
        EXPECT_EQ(markupProblem(c.SkillBefore), "");
        EXPECT_EQ(markupProblem(c.PataSkill), "");
        EXPECT_GT(c.Health, 0);
        EXPECT_NE(c.nationType, TableEnums::NationType::No);
        // The rules act outside battle: nothing to charge, so no charge colours and no cost.
        EXPECT_TRUE(c.IsPassive);
        EXPECT_EQ(c.Power, 0);
    }
}

TEST_F(RuleRowsTest, RuleItemsAreFullRows) {
    for (const int n : kRuleItems) {
        SCOPED_TRACE("item " + std::to_string(n));
        ASSERT_LT(static_cast<std::size_t>(n), loaded_.items->ItemDate.size());
        const ItemDateBase::Item& item = loaded_.items->ItemDate[static_cast<std::size_t>(n)];
        EXPECT_EQ(item.Number, n);
        EXPECT_TRUE(isWritten(item.Name));
        EXPECT_TRUE(isWritten(item.Result));
        EXPECT_NE(item.EquipType, EquipType::Scroll);
    }
}

TEST_F(RuleRowsTest, ScrollsLeadToWrittenJobsWithRituals) {
    std::set<int> reached;
    for (const ItemDateBase::Item& item : loaded_.items->ItemDate) {
        if (item.Number == 0 || item.EquipType != EquipType::Scroll) {
            continue;
        }
        SCOPED_TRACE("scroll item " + std::to_string(item.Number));
        EXPECT_TRUE(isWritten(item.Name));
        const heroDateBase::Hero* job = hero(item.HeroHealth);
        ASSERT_NE(job, nullptr) << "job " << item.HeroHealth << " has no row";
        EXPECT_TRUE(isWritten(job->HeroJob));
        EXPECT_TRUE(isWritten(job->JobTalk));
        EXPECT_FALSE(job->IsFirst) << "a scroll must not restart the hero";
        EXPECT_GT(job->Level, 1) << "a first-tier job counts as spent at once";
        EXPECT_TRUE(isWritten(job->ActionTalk));
        EXPECT_GT(job->ActionNumber, 0);
        if (job->IsDifferent) {
            EXPECT_TRUE(isWritten(job->ActIIIActionTalk));
            EXPECT_GT(job->ActIIIActionNumber, 0);
        }
        reached.insert(item.HeroHealth);
    }
    for (const int job : kRitualJobs) {
        EXPECT_EQ(reached.count(job), 1u) << "no scroll leads to job " << job;
    }
}

TEST_F(RuleRowsTest, ActDependentRitualsHaveTheirThreeActText) {
    // The rules take the three-act need for these jobs whatever the row says; the shown text must match.
    for (const int n : kActDependentJobs) {
        const heroDateBase::Hero* job = hero(n);
        ASSERT_NE(job, nullptr) << "job " << n;
        EXPECT_TRUE(job->IsDifferent) << "job " << n;
    }
}

TEST_F(RuleRowsTest, TipsTheRulesOpenAreWritten) {
    const std::vector<std::string>& tips = loaded_.heroes->BigTipsDate;
    for (const int n : kRuleTips) {
        ASSERT_LT(static_cast<std::size_t>(n), tips.size()) << "tip " << n;
        EXPECT_TRUE(isWritten(tips[static_cast<std::size_t>(n)])) << "tip " << n;
    }
    // Each has its picture too (the packer checks that the pictures resolve).
    const std::vector<AssetRef>& pictures = loaded_.heroes->BigTipsSpr;
    for (const int n : kRuleTips) {
        ASSERT_LT(static_cast<std::size_t>(n), pictures.size()) << "tip " << n;
        EXPECT_FALSE(pictures[static_cast<std::size_t>(n)].empty()) << "tip " << n;
    }
}

} // namespace
