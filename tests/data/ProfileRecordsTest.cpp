// The profile, its run logs and the slot index, as written to and read from the data folder.

#include "TestEngine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/RecordJson.h"
#include "game/data/FileDateNew.h"
#include "game/data/FileSave.h"
#include "game/data/SaveTexts.h"

#include <gtest/gtest.h>

namespace {

FileLogNew runLog(int index, bool won) {
    FileLogNew log;
    // The modulo keeps every index a valid date and time: the day stays within 1 to 28, which
    // exists in every month. Index 1 gives month 2, day 2, 01:01.
    log.NowTime = {2025, 1 + index % 12, 1 + index % 28, index % 24, index % 60};
    log.AllTime = {40 + index, index % 60};
    log.AllFightTimes = 10 + index;
    log.Succee = won;
    log.NowHero.JobNumber = 3;
    log.NowHero.HeroJob = "大法师";
    log.NowHero.LastJob = " 学徒 法师";
    log.NowHero.JobType = heroDateBase::JobType::Wizard;
    log.NowHero.CountryType = TableEnums::CountryType::MuYuan;
    log.NowHero.Actives = {4, 5, 0, 0};
    log.NowHero.Passives = {1};
    log.EquipItems = {12, 0, 33, 0, 41, 0, 0, 0, 0};
    // Twenty-five cards with different numbers, 13 for the first and 325 for the last, so an entry
    // lost or moved breaks the comparison.
    for (int copy = 1; copy <= 25; ++copy) {
        log.DeckForSave.push_back({copy * 13 % 350, copy % 3, copy, 40, 40, 6, 2, 3, copy % 4, 0, {}});
    }
    // The won flag changes this list as well as Succee, and the entries are written with four or
    // five values, so both forms go through JSON.
    log.EventLog = {{1, 1, 1, -1}, {1, 2, 14, 7, 3}, {3, 5, 9, won ? -2 : -4, 6}};
    return log;
}

// Fills fields with values other than the new-profile defaults, for example {3, 6, 1} where the
// default is {3, 6}; otherwise a field dropped on writing would come back right by chance.
// UnBlockPastorCountryChoice is left out and so covers the empty list.
FileDateNew profile() {
    FileDateNew p;
    p.FileName = "冒险者小明";
    p.FileNumber = 2;
    p.TipsList = {1, 7, 3};
    p.TeachList = {1, 0, 2, 5};
    p.UnBlockFightCountryChoice = {3, 6, 1};
    p.UnBlockWizardCountryChoice = {1, 7, 2};
    p.UnBlockThiefCountryChoice = {4};
    p.GetCards = {2, 5, 17, 190};
    p.UnBlockCards = {2, 5, 17, 190, 201, 333};
    p.UnBlockItem = {12, 33, 41};
    p.UnBlockJob = {1, 3, 8};
    p.UnBlockDifficulty = 4;
    p.fileLogs = {runLog(0, true), runLog(1, false)};
    p.AllClearCount = {1200, 980, 1100, 870, 1300, 760};
    p.MostClearCount = {80, 66, 71, 59, 90, 48};
    p.ShortAllTime = {42, 5};
    p.ShortFightRound = 3;
    p.MostCountryEnemy[7] = 44;
    p.MostNationEnemy[15] = 12;
    p.MostHeroDamage = 560;
    p.MostHeroAttack = 120;
    // Each entry is one string with the name first and the values after it: PataShopOption holds 1
    // at index 0 and -2 at index 1, which the round-trip test reads back through
    // readTowerRecords().
    p.Dates = {"PataMaxRank/3/7",     "PataShopOption/1/-2/0/0/0/0/0/0/4/0/0/5",
               "PataShopJobLock/1/0", "PataShopPoint/2450",
               "SkillCount-33",       "DamageCount-9000",
               "ClearCount-400"};
    return p;
}

TEST(ProfileRecords, NewProfileStartsWithTheTwoOfferedCountryLists) {
    FileDateNew p;
    EXPECT_TRUE(p.TipsList.empty());
    EXPECT_EQ(p.TeachList, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(p.UnBlockFightCountryChoice, (std::vector<int>{3, 6}));
    EXPECT_EQ(p.UnBlockWizardCountryChoice, (std::vector<int>{1, 7}));
    EXPECT_TRUE(p.UnBlockPastorCountryChoice.empty());
    EXPECT_TRUE(p.fileLogs.empty());
    EXPECT_TRUE(p.Dates.empty());
    EXPECT_EQ(FileDateNew::path(1), "/dangan1.filedate");
    EXPECT_EQ(FileDateNew::path(3), "/dangan3.filedate");
}

TEST(ProfileRecords, ProfileWithLogsAndTowerRecordsRoundTrips) {
    const FileDateNew p = profile();
    std::string error;
    std::optional<FileDateNew> back = hx::parseRecord<FileDateNew>(hx::toJson(p), {}, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, p);
    SaveTexts::TowerRecords tower = SaveTexts::readTowerRecords(back->Dates);
    EXPECT_EQ(tower.PataShopOption[1], -2);
    EXPECT_EQ(tower.PataShopPoint, 2450);
}

TEST(ProfileRecords, EmptyListsStayEmptyAndAMissingFieldKeepsItsDefault) {
    // A profile written before a list got content reads back with [] and not with the new-profile values.
    FileDateNew p;
    // This list has a non-empty default, so the test can tell an empty list from a missing field:
    // had the reader skipped the [], {3, 6} would be back.
    p.UnBlockFightCountryChoice.clear();
    std::optional<FileDateNew> back = hx::parseRecord<FileDateNew>(hx::toJson(p));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->UnBlockFightCountryChoice.empty());
    // A file without the field at all gets the new-profile default.
    std::optional<FileDateNew> sparse = hx::parseRecord<FileDateNew>(R"({"FileName":"甲","FileNumber":1})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->FileName, "甲");
    EXPECT_EQ(sparse->UnBlockFightCountryChoice, (std::vector<int>{3, 6}));
}

TEST(ProfileRecords, FixedLengthArraysOfTheWrongLengthAreRejected) {
    // A statistics array that is too short would be indexed past its end by the fight statistics.
    EXPECT_FALSE(hx::parseRecord<FileDateNew>(R"({"MostCountryEnemy":[1,2,3]})"));
    // TeachList holds four values, so five are refused rather than cut off: a list that is too
    // long fails just as a short one does.
    EXPECT_FALSE(hx::parseRecord<FileDateNew>(R"({"TeachList":[0,0,0,0,0]})"));
}

TEST(ProfileRecords, ProfileFileThroughTheDataFolder) {
    hxtest::TestEngine engine;
    const std::string path = hx::Paths::dataPath(FileDateNew::path(2));
    const FileDateNew p = profile();
    hx::saveRecordFile(path, p);
    FileDateNew read; // read before the write-behind queue got to it: the pending bytes are seen
    ASSERT_EQ(hx::loadRecordFile(path, read), hx::LoadStatus::Ok);
    EXPECT_EQ(read, p);
    hx::Files::flush();
    // The second read follows the flush and goes into a fresh object, so values left from the
    // first read cannot make it pass.
    FileDateNew again;
    ASSERT_EQ(hx::loadRecordFile(path, again), hx::LoadStatus::Ok);
    EXPECT_EQ(again, p);
}

TEST(ProfileRecords, SlotIndexRoundTripsAndStartsWithThreeEmptySlots) {
    FileSave fresh;
    // The three lists run in parallel: one index is one slot, so they must keep the same length.
    EXPECT_EQ(fresh.FileName, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(fresh.FileNumber, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(fresh.AllTime.size(), 3u);

    FileSave index;
    index.FileName = {"冒险者小明", "", "Hero"};
    index.FileNumber = {1, 0, 3};
    index.AllTime = {{12, 59}, {0, 0}, {300, 1}};
    std::optional<FileSave> back = hx::parseRecord<FileSave>(hx::toJson(index));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, index);
    // The exact text fixes the field names, their order and the pair form of AllTime. A renamed
    // field would still pass the round trip above, as writer and reader change together, but would
    // no longer match files already written.
    EXPECT_EQ(hx::toJson(fresh),
              R"({"FileName":["","",""],"FileNumber":[0,0,0],"AllTime":[[0,0],[0,0],[0,0]]})");
}

} // namespace
