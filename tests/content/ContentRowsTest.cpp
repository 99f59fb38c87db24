// The shipped content rows the game's code relies on by number: the cards of the starting decks and of
// the tutorial deck, the first hero jobs with their skills, and the per-job upgrade rows. Read from the
// packed archives with the game's own loader, as at start-up.

#include "game/data/TableLoader.h"

#include "TestEngine.h"
#include "engine/core/Fields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ColourType = TableEnums::ColourType;
using SkillTarget = TableEnums::SkillTarget;
using JobType = TableEnums::JobType;

// Starting decks (fighter 334, 334, 335, 335; Wizard 336, 336, 335, 335) and the tutorial deck (16, 280,
// 18, 289, 196, 291, with 291 carrying the passive of 180).
const int kDeckCards[] = {334, 335, 336, 16, 280, 18, 289, 196, 291, 180};

// How the battle code treats each of these cards: an active script aimed as given, a passive hook keyed
// on the pass number, or a combo script (a card without a combo script must not carry a combo).
struct CardRole {
    int number;
    bool activeScript;
    SkillTarget target;
    bool passiveHook;
    bool comboScript;
};
const CardRole kRoles[] = {
    {334, true, SkillTarget::None, false, false},   {335, false, SkillTarget::None, false, true},
    {336, true, SkillTarget::Enemy, false, false},  {16, true, SkillTarget::Enemy, false, false},
    {280, false, SkillTarget::None, false, true},   {18, false, SkillTarget::None, false, true},
    {289, true, SkillTarget::None, false, false},   {196, false, SkillTarget::None, true, false},
    {291, true, SkillTarget::None, false, false},   {180, false, SkillTarget::None, true, false},
};

bool isDecimal(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    std::size_t digits = 0;
    std::size_t dots = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++dots;
        } else {
            return false;
        }
    }
    return digits > 0 && dots <= 1 && text.front() != '.' && text.back() != '.';
}

bool hasAsciiLetter(const std::string& text) {
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return true;
        }
    }
    return false;
}

bool isCode(const std::string& piece) { return piece == "g" || piece == "m" || piece == "i" || piece == "n"; }

// A skill text in the description markup: pieces split at "-"; "g", "m" and "i" take a decimal weight in
// the next piece, "n" a card number; text pieces carry no code letters (a code glued to its text, as in
// "g1.5", would be shown raw) and every "-" belongs to a code. Returns "" when the text is well formed, else what is wrong.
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
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        if (isCode(p)) {
            if (i + 1 >= pieces.size()) {
                return "code \"" + p + "\" without an argument";
            }
            const std::string& argument = pieces[i + 1];
            const bool integer = p == "n";
            if (!isDecimal(argument) || (integer && argument.find('.') != std::string::npos)) {
                return "code \"" + p + "\" with the argument \"" + argument + "\"";
            }
            ++i;
        } else if (hasAsciiLetter(p)) {
            return "stray code letters in \"" + p + "\"";
        } else if (i + 1 < pieces.size() && !isCode(pieces[i + 1])) {
            // The "-" between two plain pieces never reaches the output ("等级-1" shows as "等级1").
            return "a \"-\" that is not part of a code after \"" + p + "\"";
        }
    }
    return "";
}

bool isElementColour(ColourType c) {
    return c == ColourType::Light || c == ColourType::Wind || c == ColourType::Water ||
           c == ColourType::Fire || c == ColourType::Earth || c == ColourType::Dark || c == ColourType::All;
}

int value(ColourType c) { return static_cast<int>(c); }

class ContentRowsTest : public ::testing::Test {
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
        ASSERT_NE(loaded_.skills.get(), nullptr);
    }

    // Issues the loader logged for one archive object ("AB/date.date:CardDate").
    std::string issuesOf(const std::string& where) const {
        std::string all;
        for (const TableIssue& issue : loaded_.issues) {
            if (issue.file == where) {
                all += issue.text() + "\n";
            }
        }
        return all;
    }

    const CardDateBase::Card& card(int number) const {
        return loaded_.cards->CardDate.at(static_cast<std::size_t>(number));
    }

    hxtest::TestEngine engine_;
    hx::Entity* globle_ = nullptr;
    LoadedTables loaded_;
};

TEST_F(ContentRowsTest, TheTablesTheseRowsLiveInLoadWithoutMending) {
    EXPECT_EQ(issuesOf("AB/date.date:CardDate"), "");
    EXPECT_EQ(issuesOf("AB/date.date:HeroDate"), "");
    EXPECT_EQ(issuesOf("AB/date.date:SkillDate"), "");
}

TEST_F(ContentRowsTest, DeckCardsAreFullRows) {
    ASSERT_GT(loaded_.cards->CardDate.size(), 336u);
    for (const int n : kDeckCards) {
        const CardDateBase::Card& c = card(n);
        SCOPED_TRACE("card " + std::to_string(n));
        EXPECT_EQ(c.Number, n);
        EXPECT_FALSE(c.Name.empty());
        EXPECT_NE(c.Name, kPlaceholderName);
        EXPECT_FALSE(c.SkillBefore.empty());
        EXPECT_FALSE(c.SkillName.empty());
        // Scaled once at start-up: a unit with no health would die on entering the field.
        EXPECT_GT(c.Health, 0);
        EXPECT_EQ(c.NowHealth, c.Health);
        EXPECT_GE(c.Attack, 0);
        EXPECT_GE(c.Shield, 0);
        EXPECT_GE(c.Magic, 0);
        EXPECT_GE(c.Rare, 0);
        // Upgrades stop above rarity 2; a deck card must be upgradable at least once.
        EXPECT_LE(c.Rare, 2);
        EXPECT_EQ(c.Level, 0);
        EXPECT_EQ(c.OnlyNumber, 0);
        EXPECT_EQ(c.SkillTimes, 0);
        EXPECT_EQ(c.Fix, 0);
        EXPECT_NE(c.nationType, TableEnums::NationType::No);
    }
}

TEST_F(ContentRowsTest, DeckCardsAreInTheCollectionOrder) {
    const std::vector<int>& order = loaded_.cards->CardOrder;
    const std::set<int> listed(order.begin(), order.end());
    for (const int n : kDeckCards) {
        EXPECT_EQ(listed.count(n), 1u) << "card " << n;
    }
}

TEST_F(ContentRowsTest, ChargeColoursAndCombosAreInRangeAndPacked) {
    for (const int n : kDeckCards) {
        const CardDateBase::Card& c = card(n);
        SCOPED_TRACE("card " + std::to_string(n));
        const ColourType colours[] = {c.colour01, c.colour02, c.colour03};
        const ColourType combos[] = {c.Combo01, c.Combo02, c.Combo03};
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(value(colours[i]), value(ColourType::Empty));
            EXPECT_LE(value(colours[i]), value(ColourType::All));
            EXPECT_GE(value(combos[i]), value(ColourType::Empty));
            EXPECT_LE(value(combos[i]), value(ColourType::All));
            // Faces and slots count pips from the first place on: no gap before a set colour.
            if (i > 0 && colours[i] != ColourType::Empty) {
                EXPECT_NE(colours[i - 1], ColourType::Empty) << "colour0" << i + 1;
            }
            if (i > 0 && combos[i] != ColourType::Empty) {
                EXPECT_NE(combos[i - 1], ColourType::Empty) << "Combo0" << i + 1;
            }
            // Only cleared element pieces give mana: a sword colour would never charge.
            if (colours[i] != ColourType::Empty) {
                EXPECT_TRUE(isElementColour(colours[i])) << "colour0" << i + 1;
            }
        }
        // A charged skill needs a cost and a colour; no cost means no pips.
        EXPECT_EQ(c.Power > 0, c.colour01 != ColourType::Empty);
        EXPECT_GE(c.Power, 0);
    }
}

TEST_F(ContentRowsTest, EachCardIsAuthoredForHowTheBattleCodeRunsIt) {
    for (const CardRole& role : kRoles) {
        const CardDateBase::Card& c = card(role.number);
        SCOPED_TRACE("card " + std::to_string(role.number));
        if (role.activeScript) {
            // The script only runs once the skill is charged, and is aimed by the target kind.
            EXPECT_GT(c.Power, 0);
            EXPECT_FALSE(c.IsPassive);
            EXPECT_EQ(c.Skilltarget, role.target);
        } else {
            // No script: a charge would be spent for nothing.
            EXPECT_EQ(c.Power, 0);
        }
        // The trigger hooks key on the pass number, which is the card number only for a passive card.
        if (role.passiveHook) {
            EXPECT_TRUE(c.IsPassive);
        }
        EXPECT_EQ(c.Combo01 != ColourType::Empty, role.comboScript);
    }
    // The tutorial's copy of 291 carries 180's passive: that works only while 291's own skill is not
    // passive (its pass number is then its Fix).
    EXPECT_FALSE(card(291).IsPassive);
    EXPECT_TRUE(card(180).IsPassive);
}

TEST_F(ContentRowsTest, MarkupChecksCatchMalformedTexts) {
    EXPECT_EQ(markupProblem("造成-g-1.5-点伤害"), "");
    EXPECT_EQ(markupProblem("没有代码的文本"), "");
    EXPECT_NE(markupProblem("造成-g-点伤害"), "");
    EXPECT_NE(markupProblem("造成g1.5点伤害"), "");
    EXPECT_NE(markupProblem("造成-m"), "");
    EXPECT_NE(markupProblem("造成-i-"), "");
    EXPECT_NE(markupProblem("-n-1.5-"), "");
    EXPECT_NE(markupProblem("恢复（英雄等级-1）点生命"), "");
    EXPECT_EQ(markupProblem("恢复-i-0-点生命"), "");
}

TEST_F(ContentRowsTest, SkillTextsParseInTheMarkup) {
    for (const int n : kDeckCards) {
        const CardDateBase::Card& c = card(n);
        EXPECT_EQ(markupProblem(c.SkillBefore), "") << "card " << n << " SkillBefore: " << c.SkillBefore;
        EXPECT_EQ(markupProblem(c.PataSkill), "") << "card " << n << " PataSkill: " << c.PataSkill;
    }
}

TEST_F(ContentRowsTest, FirstHeroJobsExistWithTheirSkills) {
    const auto& heroes = loaded_.heroes->HeroDate;
    ASSERT_GT(heroes.size(), 22u);
    const struct {
        int job;
        JobType type;
    } jobs[] = {{1, JobType::fighter}, {22, JobType::Wizard}};
    for (const auto& j : jobs) {
        const heroDateBase::Hero& hero = heroes[static_cast<std::size_t>(j.job)];
        SCOPED_TRACE("job " + std::to_string(j.job));
        EXPECT_EQ(hero.JobType, j.type);
        EXPECT_FALSE(hero.HeroJob.empty());
        EXPECT_NE(hero.HeroJob, kPlaceholderName);
        EXPECT_FALSE(hero.JobTalk.empty());
        // A starting job resets the hero; its tier names the hero's rank (rarity names 0..3, Level - 1).
        EXPECT_TRUE(hero.IsFirst);
        EXPECT_EQ(hero.Level, 1);
        EXPECT_GT(hero.Health, 0);
        EXPECT_GE(hero.Attack, 0);
        EXPECT_GE(hero.Magic, 0);
        // With all four buttons empty the skill lands on the first one only when it replaces "none".
        EXPECT_EQ(hero.ReplaceSkillNumber, 0);
        const auto& actives = loaded_.skills->ActiveSkillDate;
        ASSERT_GT(hero.ActiveSkillNumber, 0);
        ASSERT_LT(hero.ActiveSkillNumber, static_cast<int>(actives.size()));
        const SkillDateBase::ActiveSkill& skill = actives[static_cast<std::size_t>(hero.ActiveSkillNumber)];
        EXPECT_NE(skill.Name, kPlaceholderName);
        EXPECT_EQ(markupProblem(skill.SkillTalk), "") << skill.SkillTalk;
        // Ready by charge, cooldown or combo: a skill with none of them could never be used.
        EXPECT_TRUE(skill.PowerNumber > 0 || skill.ColdNumber > 0 || skill.Combo01 != ColourType::Empty);
        if (skill.PowerNumber > 0) {
            EXPECT_TRUE(isElementColour(skill.Power01));
        }
        const auto& passives = loaded_.skills->PassiveSkillDate;
        for (const int p : hero.PassiveSkillNumber) {
            ASSERT_GT(p, 0);
            ASSERT_LT(p, static_cast<int>(passives.size()));
            EXPECT_NE(passives[static_cast<std::size_t>(p)].Name, kPlaceholderName) << "passive " << p;
            EXPECT_FALSE(passives[static_cast<std::size_t>(p)].SkillTalk.empty()) << "passive " << p;
        }
    }
    // The collection lists the jobs by HeroOrder.
    const std::set<int> order(loaded_.heroes->HeroOrder.begin(), loaded_.heroes->HeroOrder.end());
    EXPECT_EQ(order.count(1), 1u);
    EXPECT_EQ(order.count(22), 1u);
}

TEST_F(ContentRowsTest, EveryJobHasUpgradeRowsForTheLevelsTheUpgradeIndexes) {
    const auto& updates = loaded_.cards->Updates;
    for (const auto& job : hx::enumNames<JobType>()) {
        SCOPED_TRACE(std::string("job ") + std::string(job.name));
        const CardDateBase::UpdateSt* row = nullptr;
        for (const auto& candidate : updates) {
            if (candidate.JobType == job.value) {
                row = &candidate; // the upgrade takes the first row of the job
                break;
            }
        }
        ASSERT_NE(row, nullptr);
        // A card of rarity 0 is upgraded at levels 0, 1 and 2 (rarity 3 stops it).
        ASSERT_GE(row->update.size(), 3u);
        for (std::size_t level = 0; level < 3; ++level) {
            const std::vector<int>& inc = row->update[level].Array;
            ASSERT_GE(inc.size(), 4u) << "level " << level;
            int total = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                // An upgrade must not weaken a card.
                EXPECT_GE(inc[k], 0) << "level " << level << " column " << k;
                total += inc[k];
            }
            // An upgrade that adds nothing would cost money for no gain.
            EXPECT_GT(total, 0) << "level " << level;
        }
    }
}

} // namespace
