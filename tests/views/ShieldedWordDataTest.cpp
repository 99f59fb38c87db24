// The glossary matcher: one expression per "|"-piece, matched anywhere in the text; the search over the
// card table's glossary entries; malformed content patterns.

#include "game/views/ShieldedWordData.h"

#include "../data/GlobleFixture.h"
#include "engine/platform/Log.h"
#include "game/views/TalkMarkup.h"

namespace {

struct MatchCase {
    const char* entry;
    const char* text;
    bool expected;
};

TEST(ShieldedWordData, MatchesAnyAlternative) {
    const MatchCase cases[] = {
        {"眩晕|晕眩", "使目标眩晕一回合", true},
        {"眩晕|晕眩", "使目标晕眩一回合", true},
        {"眩晕|晕眩", "使目标中毒", false},
        {"中毒", "<b>中毒</b>", true},
        {"", "任何文本", true},  // an empty pattern matches every text
        {"灼烧|", "无关", true}, // so does an empty alternative
        {"护盾[0-9]+", "获得护盾12点", true},
        {"^开头", "不在开头", false},
    };
    ShieldedWordData& w = ShieldedWordData::Instance();
    for (const MatchCase& c : cases) {
        w.Check(c.entry);
        EXPECT_EQ(w.isWord(c.text), c.expected) << c.entry << " in " << c.text;
    }
}

TEST(ShieldedWordData, CheckReplacesTheList) {
    ShieldedWordData w;
    EXPECT_FALSE(w.isWord("任何")) << "an empty list matches nothing";
    w.Check("a||b");
    EXPECT_EQ(w.regexList.size(), 3u);
    w.Check("c");
    EXPECT_EQ(w.regexList.size(), 1u);
    EXPECT_FALSE(w.isWord("ab"));
    EXPECT_EQ(&ShieldedWordData::Instance(), &ShieldedWordData::Instance());
}

TEST(ShieldedWordData, MalformedPatternMatchesNothingAndIsLoggedOnce) {
    hx::Log::resetCounts();
    ShieldedWordData w;
    EXPECT_NO_THROW(w.Check("(未闭合|中毒"));
    ASSERT_EQ(w.regexList.size(), 2u);
    EXPECT_EQ(w.regexList[0], nullptr);
    EXPECT_FALSE(w.isWord("(未闭合"));
    EXPECT_TRUE(w.isWord("中毒"));
    w.Check("(未闭合");
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), 1);
}

TEST(ShieldedWordData, SearchListsEntriesInIndexOrder) {
    const std::vector<std::string> glossary = {"灼烧", "眩晕|晕眩", "不存在", "color", "中毒"};
    const std::string shown = TalkMarkup::SkillText("使目标-g-1-中毒并晕眩", {5, 0, 0});
    // The shown text keeps its tags, so a term found only in a tag is listed too.
    EXPECT_EQ(ShieldedWordData::Instance().Search(glossary, shown), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(ShieldedWordData::Instance().Search(glossary, "").empty());
}

class ShieldedWordDataContent : public GlobleFixture {};

TEST_F(ShieldedWordDataContent, SearchOverTheCardTableGlossary) {
    std::vector<std::string>& glossary = g->CardDateBase->SpecialChara;
    EXPECT_TRUE(ShieldedWordData::Instance().Search(glossary, "任何文本").empty())
        << "the content has no glossary yet";
    glossary = {"屯田", "粮食|食物", "(坏"};
    const std::string& text = card(4).SkillBefore; // the raw template of the table card
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(ShieldedWordData::Instance().Search(glossary, text), (std::vector<int>{1}));
    EXPECT_EQ(ShieldedWordData::Instance().Search(glossary, card(4).Name + text), (std::vector<int>{0, 1}));
}

} // namespace
