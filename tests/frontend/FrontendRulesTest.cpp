// The front end's rules without a scene: what a typed profile name is stored as, the play-time text,
// the settings' resolution, refresh, volume and scale tables, where a restored save goes, and the
// countries and difficulty the new-game panel offers.

#include "CaseName.h"
#include "game/frontend/FrameRate.h"
#include "game/frontend/MenuRules.h"
#include "game/frontend/ProfileRules.h"
#include "game/frontend/SettingRules.h"
#include "game/frontend/StartChoiceRules.h"

#include <gtest/gtest.h>

namespace {

// Pure rule functions are called with literal values and their results compared, with no engine or
// scene built. Profile names run as a table through a parameterised suite, while the other rules
// have one test for each related group. The inputs sit at the edges of each rule: blank names,
// indexes just past a table, a slider at zero, empty lists and load types that lead nowhere. The
// panels are expected to show these same results, so a changed rule shows up here first.
struct NameCase {
    const char* name;
    std::string typed;
    std::string stored;
};

class StoredName : public ::testing::TestWithParam<NameCase> {};

TEST_P(StoredName, IsWhatTheSlotShows) {
    EXPECT_EQ(ProfileRules::StoredName(GetParam().typed), GetParam().stored);
}

// Names are cleaned, cut to twelve characters and trimmed, and a name left blank becomes "Hero".
// The trim must also follow the cut: in the last row the twelfth character is a space, so eleven
// remain. The NUL row passes its length, 9, because a string made from the bare literal would end
// at the NUL. The overlong row splits its literal because the b would otherwise be read as another
// digit of the hex escape. In the invalid UTF-8 row only the broken bytes go; \x28 is a plain "("
// and stays.
const NameCase kNames[] = {
    {"Empty", "", "Hero"},
    {"OnlySpaces", "   \t ", "Hero"},
    {"IdeographicSpaceOnly", "\u3000\u3000", "Hero"},
    {"ChineseKeptWhole", "李白", "李白"},
    {"EndsTrimmedInnerRunsOne", "  Ada   Lovelace ", "Ada Lovelace"},
    {"CutAtTwelveCharacters", "一二三四五六七八九十甲乙丙丁", "一二三四五六七八九十甲乙"},
    {"LineBreaksAndTabsDropped", "Li\nBai\r\t", "LiBai"},
    {"NulAndEscapeDropped", std::string("A\0B\x1b[31mC", 9), "AB[31mC"},
    {"DirectionMarksDropped", "\u202Egnp.exe", "gnp.exe"},
    {"ZeroWidthJoinerDropped", "A\u200DB", "AB"},
    {"EmojiDropped", "Hero\U0001F600\U0001F525", "Hero"},
    {"EmojiOnlyIsBlank", "\U0001F600\uFE0F", "Hero"},
    {"InvalidUtf8Dropped", "Ab\xC3\x28\xFF", "Ab("},
    {"TruncatedSequenceAtTheEnd", "名\xE5\x90", "名"},
    {"OverlongSlashDropped",
     "a\xC0\xAF"
     "b",
     "ab"},
    {"SpaceBeforeTheCutNotKept", "一二三四五六七八九十甲 乙", "一二三四五六七八九十甲"},
};

INSTANTIATE_TEST_SUITE_P(Profile, StoredName, ::testing::ValuesIn(kNames), hxtest::CaseName{});

// Only the last two of the five units are used, index 3 for hours and 4 for minutes. Zero hours
// are still written as long as there are minutes, and only {0, 0} gives the "none" text. With an
// empty unit list the numbers 1 and 2 simply join to "12", so the units must not be indexed
// unchecked.
TEST(ProfileRules, PlayTimeReadsHoursThenMinutesWithTheTableUnitsOrNoneAtZero) {
    const std::vector<std::string> units = {"年", "月", "日", "时", "分"};
    EXPECT_EQ(ProfileRules::TimeString({3, 20}, "无", units), "3时20分");
    EXPECT_EQ(ProfileRules::TimeString({0, 5}, "无", units), "0时5分");
    EXPECT_EQ(ProfileRules::TimeString({0, 0}, "无", units), "无");
    EXPECT_EQ(ProfileRules::TimeString({1, 2}, "无", {}), "12"); // a table without units still shows numbers
}

// Each field checked below is first given a value that differs from a new profile's, so a field
// that was wrongly kept or wrongly cleared cannot pass by chance.
TEST(ProfileRules, ACreationOverAnOldFileKeepsOnlyTipsCountriesAndDifficulty) {
    FileDateNew old = ProfileRules::NewProfile("旧", 2);
    old.TipsList = {4, 7};
    old.UnBlockFightCountryChoice = {3, 6, 1};
    old.UnBlockDifficulty = 3;
    old.TeachList = {1, 0, 0, 0};
    old.AllTime = {9, 9};
    old.UnBlockCards = {12};
    old.MostHeroDamage = 500;
    ProfileRules::ResetForCreation(old, 2);
    EXPECT_EQ(old.TipsList, (std::vector<int>{4, 7}));
    EXPECT_EQ(old.UnBlockFightCountryChoice, (std::vector<int>{3, 6, 1}));
    EXPECT_EQ(old.UnBlockDifficulty, 3);
    EXPECT_EQ(old.TeachList, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(old.AllTime, (std::array<int, 2>{0, 0}));
    EXPECT_TRUE(old.UnBlockCards.empty());
    EXPECT_EQ(old.MostHeroDamage, 0);
}

// Index 12 is the last entry. 13 and -1 lie just outside on either side, and both give the same
// size as index 0.
TEST(SettingRules, ResolutionTableWithItsFallback) {
    EXPECT_EQ(SettingRules::Resolution(0), (std::array<int, 2>{1920, 1080}));
    EXPECT_EQ(SettingRules::Resolution(9), (std::array<int, 2>{1024, 720}));
    EXPECT_EQ(SettingRules::Resolution(12), (std::array<int, 2>{1024, 576}));
    EXPECT_EQ(SettingRules::Resolution(13), (std::array<int, 2>{1920, 1080}));
    EXPECT_EQ(SettingRules::Resolution(-1), (std::array<int, 2>{1920, 1080}));
}

// Slider 50 gives 50 / 2 - 40 = -15 and slider 1 gives -39.5. Zero does not follow the formula,
// which would give -40; it drops to -80, and negative values do the same.
TEST(SettingRules, VolumeIsHalfTheSliderLessFortyAndSilentAtZero) {
    EXPECT_FLOAT_EQ(SettingRules::VolumeDb(50), -15.0f);
    EXPECT_FLOAT_EQ(SettingRules::VolumeDb(100), 10.0f);
    EXPECT_FLOAT_EQ(SettingRules::VolumeDb(1), -39.5f);
    EXPECT_FLOAT_EQ(SettingRules::VolumeDb(0), -80.0f);
    EXPECT_FLOAT_EQ(SettingRules::VolumeDb(-3), -80.0f);
}

// Index 4 has no rate of its own and returns 0, in line with CapFor taking the display's rate for
// that index. A scale index past the table returns an empty optional rather than a default, so the
// caller has to handle it.
TEST(SettingRules, RefreshRateAndPanelScaleByTheirIndex) {
    EXPECT_EQ(FrameRate::RefreshOf(0), 240);
    EXPECT_EQ(FrameRate::RefreshOf(3), 30);
    EXPECT_EQ(FrameRate::RefreshOf(4), 0);
    EXPECT_EQ(SettingRules::PanelScale(2), 1.3f);
    EXPECT_EQ(SettingRules::PanelScale(0), 1.0f);
    EXPECT_FALSE(SettingRules::PanelScale(3).has_value());
}

// The ASSERT comes first because the lines after it dereference the result, which is empty for
// load types such as 0 and 7. A map save keeps its load type 1, while a battle save goes from 2 to
// 0. LoadTypeOf gives 2 or 3 by its first argument when the second is true. SceneOf returns null
// for a go type without a scene.
TEST(MenuRules, ARestoreGoesToItsSceneAndOnlyTheBattleResetsTheLoadType) {
    ASSERT_TRUE(MenuRules::ResumeFor(1));
    EXPECT_EQ(MenuRules::ResumeFor(1)->goType, MenuRules::GoMap);
    EXPECT_EQ(MenuRules::ResumeFor(1)->loadTypeAfter, 1);
    EXPECT_EQ(MenuRules::ResumeFor(2)->goType, MenuRules::GoBattle);
    EXPECT_EQ(MenuRules::ResumeFor(2)->loadTypeAfter, 0);
    EXPECT_EQ(MenuRules::ResumeFor(3)->goType, MenuRules::GoTower);
    EXPECT_TRUE(MenuRules::ResumeFor(3)->tower);
    EXPECT_FALSE(MenuRules::ResumeFor(0));
    EXPECT_FALSE(MenuRules::ResumeFor(7));
    EXPECT_EQ(MenuRules::LoadTypeOf(true, true), 2);
    EXPECT_EQ(MenuRules::LoadTypeOf(false, true), 3);
    EXPECT_EQ(MenuRules::GoTypeOf(true, false), MenuRules::GoBattle);
    EXPECT_STREQ(MenuRules::SceneOf(MenuRules::GoTower), "tower");
    EXPECT_EQ(MenuRules::SceneOf(3), nullptr);
}

// The first number of the pair opens country 1 for the fighter, the second opens country 2 for the
// mage, and neither touches the other job's list. FirstCountry gives 1 for {3, 6, 1} although 3
// stands first, and 0 when nothing is offered. The fighter's marker goes once 1 is in the list; a
// job with no countries shows none.
TEST(StartChoiceRules, TowerCountriesGrowWithTheShopsJobUnlocks) {
    using Job = StartChoiceRules::JobType;
    EXPECT_EQ(StartChoiceRules::TowerCountries(Job::fighter, {1, 0}), (std::vector<int>{3, 6, 1}));
    EXPECT_EQ(StartChoiceRules::TowerCountries(Job::Wizard, {1, 0}), (std::vector<int>{1, 7}));
    EXPECT_EQ(StartChoiceRules::TowerCountries(Job::Wizard, {0, 2}), (std::vector<int>{1, 7, 2}));
    EXPECT_TRUE(StartChoiceRules::TowerCountries(Job::Pastor, {1, 1}).empty());
    EXPECT_EQ(StartChoiceRules::FirstCountry({3, 6, 1}), 1);
    EXPECT_EQ(StartChoiceRules::FirstCountry({}), 0);
    EXPECT_TRUE(StartChoiceRules::ShowsLockMarker(Job::fighter, {3, 6}));
    EXPECT_FALSE(StartChoiceRules::ShowsLockMarker(Job::fighter, {3, 6, 1}));
    EXPECT_TRUE(StartChoiceRules::ShowsLockMarker(Job::Wizard, {1, 7}));
    EXPECT_FALSE(StartChoiceRules::ShowsLockMarker(Job::Pastor, {}));
}

// The second argument is the number of entries, so with 2 the valid indexes are 0 and 1: 5 comes
// down to 1 and -4 goes up to 0.
TEST(StartChoiceRules, AStoredDifficultyBeyondTheOfferedOnesTakesTheLast) {
    EXPECT_EQ(StartChoiceRules::DifficultyEntry(5, 2), 1);
    EXPECT_EQ(StartChoiceRules::DifficultyEntry(1, 2), 1);
    EXPECT_EQ(StartChoiceRules::DifficultyEntry(0, 2), 0);
    EXPECT_EQ(StartChoiceRules::DifficultyEntry(-4, 2), 0);
}

} // namespace
