// Checks of loaded files on the real records and the real Globle: keys that do not belong (or are
// missing) keep a copy of the file before it is rewritten, and values outside the rules' ranges are put
// back before the run can use them.

#include "game/data/LoadChecks.h"

#include "CaseName.h"
#include "Disk.h"
#include "TestEngine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/Settings.h"
#include "game/data/FileDate.h"
#include "game/data/FileDateNew.h"
#include "game/data/FileSave.h"
#include "game/data/Globle.h"
#include "game/data/Save.h"
#include "game/data/SaveNew.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Country = CardDateBase::CountryType;

// Turns a bare file name into a full path under the data folder, so the tests write and inspect
// the same files the game loads.
std::string Data(std::string_view name) {
    return hx::Paths::dataPath(name);
}

using hxtest::diskContent;

// The copies kept beside `path`.
std::vector<std::string> CopiesOf(const std::string& path) {
    std::vector<std::string> out;
    const fs::path p(path);
    for (const auto& entry : fs::directory_iterator(p.parent_path())) {
        // Finding the prefix at position 0 makes this a starts-with test. For "x.json",
        // "x.json.corrupt.1" counts, while "x.json" itself does not. Only names are compared, so a
        // folder, pipe or link that was moved aside counts too.
        if (entry.path().filename().string().rfind(p.filename().string() + ".corrupt.", 0) == 0) {
            out.push_back(entry.path().string());
        }
    }
    return out;
}

// Only the first occurrence changes. When `from` is absent the test is marked failed and the text
// comes back unedited.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Removes "key":value from the top level of a record written by toJson (values without commas inside
// the ones used here, or arrays of numbers).
std::string WithoutKey(std::string text, std::string_view key) {
    const std::string quoted = "\"" + std::string(key) + "\":";
    const std::size_t at = text.find(quoted);
    EXPECT_NE(at, std::string::npos) << key;
    std::size_t end = at + quoted.size();
    // Finds where the value ends. In "GetCards":[334,335,12],"X" the bracket raises the depth to
    // 1, so the commas between the numbers are passed over, and the comma after the closing
    // bracket, at depth 0, stops the walk. For the last key the record's own closing brace takes
    // the depth to -1 and stops it there.
    int depth = 0;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        depth += c == '[' || c == '{' ? 1 : c == ']' || c == '}' ? -1 : 0;
        if (depth < 0 || (depth == 0 && c == ',')) {
            break;
        }
    }
    // The comma after the value goes with it, otherwise two commas would stand side by side and
    // the text would no longer be JSON.
    if (end < text.size() && text[end] == ',') {
        ++end;
    }
    text.erase(at, end - at);
    return text;
}

// Shared fixture: each test gets a fresh engine and Globle, writes a damaged file to disk, loads
// it through the game's own calls, then looks at the values, the log counts and the copies left on
// disk.
class LoadChecksTest : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    Globle* g = nullptr;

    void SetUp() override {
        g = Globle::createForScene();
        ASSERT_NE(g, nullptr);
        // Stops here when a table is missing, because the range tests depend on real card and item
        // numbers such as 334 and 41 being known.
        ASSERT_TRUE(g->CardDateBase && g->HeroDateBase && g->ItemDateBase);
    }

    // A played profile: unlocks, statistics and run logs with decks.
    FileDateNew PlayedProfile(int slot) const {
        FileDateNew p;
        p.FileName = "played";
        p.FileNumber = slot;
        p.TipsList = {3, 1};
        // The cards listed here are also in UnBlockCards, and the later tests expect these lists
        // back unchanged, in this order.
        p.GetCards = {334, 335, 12};
        p.UnBlockCards = {334, 335, 12, 40, 7};
        p.UnBlockItem = {1, 41};
        p.UnBlockJob = {1, 22};
        p.UnBlockDifficulty = 3;
        p.MostCountryEnemy[2] = 14;
        p.Dates = {"PataMaxRank/2/4", "PataShopPoint/30"};
        // Three logs, dated the 1st to the 3rd, of which only the middle one is a success. More
        // than one log matters: an edit to the first card found must be noticed although the other
        // cards are intact.
        for (int i = 0; i < 3; ++i) {
            FileLogNew log;
            log.NowTime = {2026, 3, 1 + i, 10, 5};
            log.AllTime = {40 + i, 10};
            log.Succee = i == 1;
            log.EquipItems = {1, 0, 0, 0, 0, 41, 0, 0, 0};
            log.DeckForSave = {{334, 1, 1, 12, 12, 2, 0, 0, 0, 0, {}},
                               {335, 0, 2, 10, 10, 2, 2, 0, 0, 180, {"Buff-2"}}};
            log.EventLog = {{1, 1, 3, -2, 4}};
            p.fileLogs.push_back(log);
        }
        return p;
    }

    // The slot chosen, its index and profile file as given, loaded as a scene start does.
    void ChooseSlotWithText(int slot, const std::string& profileText) {
        // Slots count from 1 and the index vectors from 0, so slot 2 is stored at element 1. A
        // failed ASSERT in here leaves only this helper, not the calling test, which goes on to
        // its own checks.
        FileSave index;
        index.FileName[static_cast<std::size_t>(slot - 1)] = "played";
        index.FileNumber[static_cast<std::size_t>(slot - 1)] = slot;
        ASSERT_TRUE(hx::Files::writeSync(Data(FileSave::IndexFile), hx::toJson(index)));
        ASSERT_TRUE(hx::Files::writeSync(Data(FileDateNew::path(slot)), profileText));
        // Must be set before InsFile, which takes the chosen slot from this setting.
        hx::Settings::setInt("FileNumber", slot);
        g->InsFile();
        // The callers read the disk straight after this, so writes started by the load have to be
        // finished first.
        hx::Files::flush();
    }
};

// ---- What stands in a file's place ----

// A file of ours, loaded the way the game loads it.
struct OwnFile {
    const char* name;
    // A function rather than a string, because this table is built before any test runs, while the
    // path is asked for inside the test, once its engine is up.
    std::string (*path)();
    void (*load)(Globle& g);
};

const OwnFile kOwnFiles[] = {
    {"SlotIndex", [] { return Data(FileSave::IndexFile); }, [](Globle& g) { g.InsFile(); }},
    {"Profile", [] { return Data(FileDateNew::path(1)); },
     [](Globle& g) {
         // Chooses the slot directly, without going through the index. The thing in the file's
         // place holds no profile, so none may come back.
         g.FileNumber = 1;
         EXPECT_EQ(g.NowProfile(), nullptr);
     }},
    {"RunSave", [] { return Data(SaveNew::CampaignFile); },
     [](Globle&) {
         // The load must report failure instead of handing over a default save as though it had
         // been read.
         SaveNew save;
         EXPECT_FALSE(Globle::ReadSaveFile(false, save));
     }},
};

struct Impostor {
    const char* name;
    void (*make)(const std::string& path);
};

// Each one goes wrong differently for a plain read: opening a pipe waits for a writer, a folder
// cannot be read as a file, and /dev/zero never reaches its end. A loader that simply opened the
// path could hang here.
const Impostor kImpostors[] = {
    {"Pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"Folder", [](const std::string& p) { fs::create_directory(p); }},
    {"LinkToDevZero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
};

class ImpostorLoadTest : public LoadChecksTest,
                         public ::testing::WithParamInterface<std::tuple<OwnFile, Impostor>> {};

// Taken for no file, it would stay there: a folder would then fail every later write of that file.
TEST_P(ImpostorLoadTest, IsMovedAsideWithALogLineAndTheFileCanBeWrittenAgain) {
    const auto& [file, impostor] = GetParam();
    const std::string path = file.path();
    impostor.make(path);
    // Counted after the impostor is made and before the load, so the difference belongs to the
    // load alone.
    const int errors = hx::Log::count(hx::LogLevel::Error);
    file.load(*g);
    hx::Files::flush();
    EXPECT_EQ(CopiesOf(path).size(), 1u);
    EXPECT_GE(hx::Log::count(hx::LogLevel::Error), errors + 1);

    // Succeeds only if the path was really freed, which is the point of moving the impostor away.
    ASSERT_TRUE(hx::Files::writeSync(path, "{}"));
    // symlink_status does not follow links, so a link left at the path would show up as a link and
    // fail the check.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
}

// Combine crosses the three files with the three impostors, giving nine tests. The names are
// joined from both parts, as in "SlotIndexAsPipe", which keeps them unique and free of characters
// gtest refuses.
INSTANTIATE_TEST_SUITE_P(OwnFiles, ImpostorLoadTest,
                         ::testing::Combine(::testing::ValuesIn(kOwnFiles), ::testing::ValuesIn(kImpostors)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "As" +
                                    std::get<1>(info.param).name;
                         });

// ---- Keys ----

TEST_F(LoadChecksTest, AProfileWithAFlippedKeyIsKeptAsideThenLoadedWithTheRest) {
    // One bit: 's' (0x73) read as 'r' (0x72). The run logs would be dropped by the rewrite at start.
    const std::string written = hx::toJson(PlayedProfile(1));
    // The quotes and the colon are part of the match, so only the key itself can be hit, not the
    // same word inside a value.
    const std::string flipped = Replace(written, "\"fileLogs\":", "\"fileLogr\":");
    const int warnings = hx::Log::count(hx::LogLevel::Warning);
    ChooseSlotWithText(1, flipped);

    const std::string profile = Data(FileDateNew::path(1));
    const std::vector<std::string> copies = CopiesOf(profile);
    ASSERT_EQ(copies.size(), 1u) << "one copy, made before the rewrite";
    EXPECT_EQ(diskContent(copies[0]), flipped) << "the copy holds the file as it was, logs and all";
    EXPECT_GE(hx::Log::count(hx::LogLevel::Warning), warnings + 1);

    // What was read is in use, and the file was rewritten from it (RefreshFile always writes back).
    EXPECT_EQ(g->UnBlockCardList, (std::vector<int>{334, 335, 12, 40, 7}));
    EXPECT_EQ(g->UnBlockDifficulty, 3);
    FileDateNew now;
    ASSERT_EQ(hx::loadRecordFile(profile, now), hx::LoadStatus::Ok);
    // The logs stood under a key that the reader does not know, so they are gone from the
    // rewritten file. The copy is the only place that still has them.
    EXPECT_TRUE(now.fileLogs.empty());
    EXPECT_EQ(now.UnBlockItem, (std::vector<int>{1, 41}));
    EXPECT_EQ(CopiesOf(profile).size(), 1u) << "the rewritten file is clean: no second copy";
}

struct KeyCase {
    const char* name;
    // Receives the JSON of a played profile and returns the text to put on disk. It may ignore its
    // argument, as OldProfile does.
    std::function<std::string(const std::string& written)> edit;
    bool kept; // a copy is expected
};

class ProfileKeyTest : public LoadChecksTest, public ::testing::WithParamInterface<KeyCase> {};

// Both outcomes go through the same load. Where a copy is expected it must match the damaged text
// exactly, and where none is expected a single stray copy fails the test.
TEST_P(ProfileKeyTest, KeptAsideOnlyWhenAKeyIsForeignOrMissing) {
    const std::string text = GetParam().edit(hx::toJson(PlayedProfile(2)));
    ChooseSlotWithText(2, text);
    const std::vector<std::string> copies = CopiesOf(Data(FileDateNew::path(2)));
    // ASSERT, not EXPECT, since copies[0] is read below and would be out of range for an empty
    // list.
    ASSERT_EQ(copies.size(), GetParam().kept ? 1u : 0u);
    if (GetParam().kept) {
        EXPECT_EQ(diskContent(copies[0]), text);
    }
    EXPECT_TRUE(g->NowProfile()) << "the profile is loaded either way";
}

// An old profile as the previous version wrote it: no TipsList or Dates, logs without Dates, cards
// without Fix or Dates. It is read as a current one until a profile is chosen and the upgrade runs.
std::string OldProfile(const std::string&) {
    FileDate old;
    old.FileName = "old";
    old.FileNumber = 2;
    old.UnBlockCards = {334, 12};
    FileLog log;
    // Nine values, against eleven for a card in the current form: the last two, Fix and Dates, do
    // not exist here.
    log.DeckForSave = {{334, 0, 1, 12, 12, 2, 0, 0, 0}};
    old.fileLogs = {log};
    return hx::toJson(old);
}

// A changed letter makes a key foreign and its proper name missing at once, while the last two
// cases test each half alone: GetCards is only missing, Badges is only extra. The logged-card case
// damages one card out of six, so the check has to reach into nested records. The Badges edit
// relies on FileName being the first key written.
const KeyCase kKeyCases[] = {
    {"CurrentProfile", [](const std::string& w) { return w; }, false},
    {"OldFormProfile", OldProfile, false},
    {"FlippedTopLevelKey",
     [](const std::string& w) { return Replace(w, "\"UnBlockCards\"", "\"UnBlockCardr\""); }, true},
    {"FlippedKeyInsideALoggedCard",
     [](const std::string& w) { return Replace(w, "\"OnlyNumber\"", "\"OnlyNumbes\""); }, true},
    {"MissingAlwaysWrittenKey", [](const std::string& w) { return WithoutKey(w, "GetCards"); }, true},
    {"KeyOfANewerBuild",
     [](const std::string& w) { return Replace(w, "{\"FileName\"", "{\"Badges\":[1,2],\"FileName\""); },
     true},
};

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileKeyTest, ::testing::ValuesIn(kKeyCases), hxtest::CaseName{});

TEST_F(LoadChecksTest, AnOldTowerSaveLoadsWithoutACopyAFlippedOneKeepsOne) {
    Save old;
    // Act 0 with 10 in Mouth is the tower form that PlainSave uses too, so the range rules have no
    // reason to touch this save.
    old.ActNumber = 0;
    old.Mouth = 10;
    old.Year = 1;
    old.DeckForSave = {{334, 0, 1, 12, 12, 2, 0, 0, 0}};
    const std::string tower = Data(SaveNew::TowerFile);
    ASSERT_TRUE(hx::Files::writeSync(tower, hx::toJson(old)));
    SaveNew save;
    ASSERT_TRUE(Globle::ReadSaveFile(true, save));
    hx::Files::flush();
    // Missing keys alone do not cause a copy when the whole file has the old form.
    EXPECT_TRUE(CopiesOf(tower).empty());
    EXPECT_EQ(save.DeckForSave.size(), 1u);

    // Same old form, but one key now fits neither form. The load still succeeds. As the first load
    // left no copy, the one counted at the end comes from this load.
    ASSERT_TRUE(hx::Files::writeSync(tower, Replace(hx::toJson(old), "\"Money\"", "\"Monay\"")));
    ASSERT_TRUE(Globle::ReadSaveFile(true, save));
    hx::Files::flush();
    EXPECT_EQ(CopiesOf(tower).size(), 1u);
}

TEST_F(LoadChecksTest, AnIndexReadTwiceInOneStartKeepsOneCopy) {
    const std::string text = Replace(hx::toJson(FileSave{}), "\"AllTime\"", "\"AllTimf\"");
    ASSERT_TRUE(hx::Files::writeSync(Data(FileSave::IndexFile), text));
    // A sound profile stands beside the damaged index, so the start has a profile to load and the
    // index is the only file with something wrong.
    ASSERT_TRUE(hx::Files::writeSync(Data(FileDateNew::path(1)), hx::toJson(PlayedProfile(1))));
    hx::Settings::setInt("FileNumber", 1);
    g->InsFile(); // reads the index, then RefreshFile reads it again
    g->RefreshFile();
    hx::Files::flush();
    // The count must follow the damaged file, not the number of reads; a copy for each read would
    // leave at least two.
    EXPECT_EQ(CopiesOf(Data(FileSave::IndexFile)).size(), 1u);
}

// ---- Ranges ----

struct RangeCase {
    const char* name;
    bool tower;
    // Puts a bad value into a save that is otherwise within the rules, so the warning and the
    // correction can be traced to that value.
    std::function<void(SaveNew&)> store;
    std::function<void(const SaveNew&)> expect;
};

// A campaign or tower save every rule is happy with.
SaveNew PlainSave(bool tower) {
    SaveNew s;
    // Act 0 marks the tower. There Day is the step and Mouth the length, here step 3 of 10, while
    // in a campaign they are a day and a month.
    s.ActNumber = tower ? 0 : 2;
    s.Year = 1;
    s.Mouth = tower ? 10 : 4;
    s.Day = tower ? 3 : 12;
    s.MapNumber = tower ? 0 : 4;
    s.Money = 1200;
    s.Food = 80;
    s.FileNumber = 1;
    s.NowTime = {2026, 5, 6, 7, 8};
    s.DeckForSave = {{334, 0, 1, 12, 12, 2, 0, 0, 0, 0, {}}, {335, 1, 2, 10, 10, 2, 2, 0, 1, 0, {}}};
    // Equals the highest copy number in the deck above. A lower value would itself be corrected,
    // as CopyNumberBelowOneInUse shows.
    s.LastOnlyNumber = 2;
    s.CountryDic.insert_or_assign(Country::GaoTa, tower ? 0 : 5);
    return s;
}

class SaveRangeTest : public LoadChecksTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SaveRangeTest, LoadedValueIsPutBackIntoItsRange) {
    const RangeCase& c = GetParam();
    SaveNew stored = PlainSave(c.tower);
    c.store(stored);
    // The tower flag has to agree in three places: the plain save, the file written here and the
    // file read below.
    ASSERT_TRUE(
        hx::Files::writeSync(Data(c.tower ? SaveNew::TowerFile : SaveNew::CampaignFile), hx::toJson(stored)));
    const int warnings = hx::Log::count(hx::LogLevel::Warning);
    SaveNew loaded;
    ASSERT_TRUE(Globle::ReadSaveFile(c.tower, loaded));
    // Strictly more warnings than before, so a value that is corrected silently fails the test
    // even when the result is right.
    EXPECT_GT(hx::Log::count(hx::LogLevel::Warning), warnings) << "the change is logged";
    c.expect(loaded);
}

using Card = Globle::CardForSaveNew;

// Values are put back in different ways. Amounts move to the nearest bound: -40 money becomes 0
// and INT_MAX becomes 99999. Choices with no nearest meaning fall back to a fixed value: act 7
// becomes 1, not the highest act, and slot 9 becomes 0, meaning no slot. Unknown list entries are
// dropped or blanked, depending on whether their position matters.
const RangeCase kRangeCases[] = {
    {"MoneyAtIntMax", false, [](SaveNew& s) { s.Money = INT_MAX; },
     [](const SaveNew& s) { EXPECT_EQ(s.Money, 99999); }},
    {"NegativeMoney", false, [](SaveNew& s) { s.Money = -40; },
     [](const SaveNew& s) { EXPECT_EQ(s.Money, 0); }},
    {"FoodOverTop", true, [](SaveNew& s) { s.Food = 5000; },
     [](const SaveNew& s) { EXPECT_EQ(s.Food, 999); }},
    {"DifficultyPastTheChoices", false, [](SaveNew& s) { s.Difficulty = 12; },
     [](const SaveNew& s) { EXPECT_EQ(s.Difficulty, 5); }},
    {"Month13", false, [](SaveNew& s) { s.Mouth = 13; }, [](const SaveNew& s) { EXPECT_EQ(s.Mouth, 12); }},
    {"DayZeroOfACampaign", false, [](SaveNew& s) { s.Day = 0; },
     [](const SaveNew& s) { EXPECT_EQ(s.Day, 1); }},
    {"TowerStepPastTheRank", true, [](SaveNew& s) { s.Day = 14; },
     [](const SaveNew& s) { EXPECT_EQ(s.Day, 10); }},
    {"TowerRankOfOtherLength", true, [](SaveNew& s) { s.Mouth = 3; },
     [](const SaveNew& s) { EXPECT_EQ(s.Mouth, 10); }},
    {"UnknownActOfACampaign", false, [](SaveNew& s) { s.ActNumber = 7; },
     [](const SaveNew& s) { EXPECT_EQ(s.ActNumber, 1); }},
    {"ActInTheTowerFile", true, [](SaveNew& s) { s.ActNumber = 2; },
     [](const SaveNew& s) { EXPECT_EQ(s.ActNumber, 0); }},
    {"UnknownSlot", false, [](SaveNew& s) { s.FileNumber = 9; },
     [](const SaveNew& s) { EXPECT_EQ(s.FileNumber, 0); }},
    {"MapRegionPastNine", false, [](SaveNew& s) { s.MapNumber = 40; },
     [](const SaveNew& s) { EXPECT_EQ(s.MapNumber, 9); }},
    {"GaiTeStage", false, [](SaveNew& s) { s.GaiTeCountry = 8; },
     [](const SaveNew& s) { EXPECT_EQ(s.GaiTeCountry, 3); }},
    {"CampaignRelationPastNine", false,
     [](SaveNew& s) { s.CountryDic.insert_or_assign(Country::MuYuan, 20); },
     [](const SaveNew& s) { EXPECT_EQ(*s.CountryDic.find(Country::MuYuan), 9); }},
    {"TowerRelationPastFive", true, [](SaveNew& s) { s.CountryDic.insert_or_assign(Country::MuYuan, 8); },
     [](const SaveNew& s) { EXPECT_EQ(*s.CountryDic.find(Country::MuYuan), 5); }},
    {"HeroCellOffTheMap", false,
     [](SaveNew& s) {
         // Three cells have the indexes 0 to 2, so 3 is the first index past the end and is taken
         // back to 2.
         s.MapGrids.resize(3);
         s.NowGridNumber = 3;
     },
     [](const SaveNew& s) { EXPECT_EQ(s.NowGridNumber, 2); }},
    {"StatusWithNegativeRank", false,
     [](SaveNew& s) {
         s.states = {{-4, 2, true, {3}}};
     },
     [](const SaveNew& s) { EXPECT_EQ(s.states[0].Rank, 0); }},
    {"UnknownDeckCardIsNotThere", false,
     [](SaveNew& s) { s.DeckForSave.insert(s.DeckForSave.begin(), Card{9999}); },
     [](const SaveNew& s) {
         // The unknown card was put in front of two good ones. Once it is dropped, 334 is first
         // again and the order of the rest is unchanged.
         ASSERT_EQ(s.DeckForSave.size(), 2u);
         EXPECT_EQ(s.DeckForSave[0].Number, 334);
     }},
    {"UnknownPassiveOnACard", false, [](SaveNew& s) { s.DeckForSave[1].Fix = -3; },
     [](const SaveNew& s) { EXPECT_EQ(s.DeckForSave[1].Fix, 0); }},
    {"RarityPastGold", false, [](SaveNew& s) { s.DeckForSave[0].Rare = 6; },
     [](const SaveNew& s) { EXPECT_EQ(s.DeckForSave[0].Rare, 3); }},
    {"UnknownArmyBaseCardIsAnEmptyPlace", false,
     [](SaveNew& s) {
         // Places count here, unlike in the deck: the unknown card is replaced by a default Card
         // instead of being removed, so the size stays 2 and the neighbours keep their index.
         s.CityDates.resize(1);
         s.CityDates[0].AmyBase = {Card{334, 0, 1}, Card{4000, 2, 9, 5}};
     },
     [](const SaveNew& s) {
         ASSERT_EQ(s.CityDates[0].AmyBase.size(), 2u);
         EXPECT_EQ(s.CityDates[0].AmyBase[0].Number, 334);
         EXPECT_EQ(s.CityDates[0].AmyBase[1], Card{});
     }},
    {"CopyNumberBelowOneInUse", false, [](SaveNew& s) { s.LastOnlyNumber = 0; },
     [](const SaveNew& s) { EXPECT_EQ(s.LastOnlyNumber, 2); }},
    {"EquipmentOfUnknownItemsAndTooFewSlots", false,
     [](SaveNew& s) {
         // 777 and -1 turn into 0, the empty place, and six more zeros fill the list up to nine.
         // Item 1 keeps its position.
         s.EquipItems = {1, 777, -1};
     },
     [](const SaveNew& s) {
         EXPECT_EQ(s.EquipItems, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
     }},
    {"BagPastEighteen", false, [](SaveNew& s) { s.PackItems = std::vector<int>(25, 3); },
     [](const SaveNew& s) { EXPECT_EQ(s.PackItems.size(), 18u); }},
    {"UnknownItemsInTheBagAndPool", false,
     [](SaveNew& s) {
         // The bag closes up: both the 0 and the unknown 5000 disappear, leaving just {3}, where
         // the equipment list above keeps zeros as places.
         s.PackItems = {3, 0, 5000};
         s.ArtifactItem = {201, 202};
     },
     [](const SaveNew& s) {
         EXPECT_EQ(s.PackItems, std::vector<int>{3});
         EXPECT_EQ(s.ArtifactItem, std::vector<int>{201});
     }},
    {"ScrollProgressPastItsNeed", false,
     [](SaveNew& s) {
         // The upper bound comes from the same row: the fourth value, 9, may not exceed the third,
         // 3.
         s.ScrollNumber = {{60, 4, 3, 9}};
     },
     [](const SaveNew& s) { EXPECT_EQ(s.ScrollNumber[0][3], 3); }},
    {"StartStampMonthZero", false,
     [](SaveNew& s) {
         // Each part is clamped by itself: month 0 to 1, day 40 to 31, hour 25 to 23, minute 70 to
         // 59. Nothing carries over into the next part.
         s.NowTime = {2026, 0, 40, 25, 70};
     },
     [](const SaveNew& s) {
         EXPECT_EQ(s.NowTime, (std::array<int, 5>{2026, 1, 31, 23, 59}));
     }},
    {"PlayTimeSeconds", true,
     [](SaveNew& s) {
         // Again no carry: 75 becomes 59, not one more in the first part and 15 in the second.
         s.AllTime = {-3, 75};
     },
     [](const SaveNew& s) {
         EXPECT_EQ(s.AllTime, (std::array<int, 2>{0, 59}));
     }},
};

INSTANTIATE_TEST_SUITE_P(Saves, SaveRangeTest, ::testing::ValuesIn(kRangeCases), hxtest::CaseName{});

TEST_F(LoadChecksTest, ASaveInRangeIsLeftAsItIs) {
    for (bool tower : {false, true}) {
        SaveNew s = PlainSave(tower);
        // The return value is 0 when nothing had to be changed. Comparing the whole record below
        // also catches a change that was made but not counted.
        EXPECT_EQ(LoadChecks::checkSave(s, tower, LoadChecks::tablesOf(g)), 0)
            << (tower ? "tower" : "campaign");
        EXPECT_EQ(s, PlainSave(tower));
    }
}

TEST_F(LoadChecksTest, MoneyLoadedAtIntMaxTakesTheNextGainWithoutOverflow) {
    // Under the sanitizers an overflow here stops the test: the gain must meet a clamped value.
    SaveNew stored = PlainSave(false);
    stored.Money = INT_MAX;
    stored.Food = INT_MAX;
    ASSERT_TRUE(hx::Files::writeSync(Data(SaveNew::CampaignFile), hx::toJson(stored)));
    SaveNew save;
    ASSERT_TRUE(Globle::ReadSaveFile(false, save));
    g->BeLoadGame(save);
    // 99999 + 1000 stays at the top of 99999. With INT_MAX still in place the same addition would
    // overflow a signed int, which is undefined behaviour.
    g->ChangeMoney(1000, false);
    g->ChangeFood(50, false);
    EXPECT_EQ(g->Money, 99999);
    EXPECT_EQ(g->Food, 999);
    // Spending starts from the clamped amount, 99999 - 100 = 99899, so nothing above the top was
    // kept in reserve.
    g->ChangeMoney(-100, false);
    EXPECT_EQ(g->Money, 99899);
}

TEST_F(LoadChecksTest, ProfileValuesAreTakenBackToTheRules) {
    FileDateNew p = PlayedProfile(1);
    p.FileNumber = 3;
    p.UnBlockDifficulty = 40;
    // The bounds differ by position: the first two entries are held to 0 and 1, so 5 becomes 1 and
    // -1 becomes 0, while the 2 and the 7 behind them are allowed.
    p.TeachList = {5, -1, 2, 7};
    p.UnBlockFightCountryChoice = {3, 0, 6, 12};
    p.GetCards = {334, 0, 9999};
    p.UnBlockItem = {1, 202};
    p.UnBlockJob = {22, 5000};
    p.ShortAllTime = {42, 99};
    p.MostNationEnemy[4] = -8;
    p.fileLogs.resize(305, p.fileLogs[0]);
    // Done after the resize, so that only log 0 carries the bad card and time and the 304 others
    // stay as they were.
    p.fileLogs[0].DeckForSave.push_back(Card{8888});
    p.fileLogs[0].AllTime = {5, 60};
    ChooseSlotWithText(1, hx::toJson(p));

    FileDateNew* now = g->NowProfile();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->FileNumber, 1) << "the slot it was read from";
    EXPECT_EQ(now->UnBlockDifficulty, 6);
    // The limit is held both in the profile and in Globle, and both must have the corrected value.
    EXPECT_EQ(g->UnBlockDifficulty, 6);
    EXPECT_EQ(now->TeachList, (std::array<int, 4>{1, 0, 2, 7}));
    EXPECT_EQ(now->UnBlockFightCountryChoice, (std::vector<int>{3, 6}));
    EXPECT_EQ(g->GetCardList, std::vector<int>{334});
    EXPECT_EQ(now->UnBlockItem, std::vector<int>{1});
    EXPECT_EQ(now->UnBlockJob, std::vector<int>{22});
    EXPECT_EQ(now->ShortAllTime, (std::array<int, 2>{42, 59}));
    EXPECT_EQ(now->MostNationEnemy[4], 0);
    // 305 logs are cut to 300 from the end: log 0, recognisable by its time of 5, is still first
    // below.
    EXPECT_EQ(now->fileLogs.size(), 300u);
    EXPECT_EQ(now->fileLogs[0].DeckForSave.size(), 2u);
    EXPECT_EQ(now->fileLogs[0].AllTime, (std::array<int, 2>{5, 59}));
}

TEST_F(LoadChecksTest, AChosenSlotThatDoesNotExistIsNone) {
    ASSERT_TRUE(hx::Files::writeSync(Data(FileSave::IndexFile), hx::toJson(FileSave{})));
    // Only slots 1 to 3 exist. A 7 must not be used as an index into the three-element lists, so
    // it counts as no slot chosen.
    hx::Settings::setInt("FileNumber", 7);
    g->InsFile();
    EXPECT_EQ(g->FileNumber, 0);
    EXPECT_EQ(g->NowProfile(), nullptr);
}

TEST_F(LoadChecksTest, SlotIndexGetsItsThreeSlots) {
    FileSave index;
    // The three lists start with different lengths, two, four and one, and each must come out with
    // exactly three entries: short ones are filled with empty values, the long one loses its
    // fourth. The 7 in the second place becomes 0.
    index.FileName = {"a", "b"};
    index.FileNumber = {1, 7, 3, 2};
    index.AllTime = {{2, 75}};
    EXPECT_GT(LoadChecks::checkIndex(index), 0);
    EXPECT_EQ(index.FileName, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(index.FileNumber, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(index.AllTime, (std::vector<std::array<int, 2>>{{2, 59}, {0, 0}, {0, 0}}));
    // A second pass finds nothing to change, so the corrected index satisfies its own rules and
    // would not be reported again at the next load.
    EXPECT_EQ(LoadChecks::checkIndex(index), 0);
}

} // namespace
