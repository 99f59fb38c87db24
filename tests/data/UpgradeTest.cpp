// The upgrade of files written by older versions: the conversions, telling the forms apart, and the pass
// over the data folder.

#include "CaseName.h"
#include "Disk.h"
#include "TestEngine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/RecordJson.h"
#include "engine/platform/Settings.h"
#include "game/data/SaveUpgrade.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

using Country = TableEnums::CountryType;
using Form = SaveUpgrade::Form;

// Sets every field the old and the new save share (same names in both) to a value of its own.
template <class S> void fillCommonSave(S& s) {
    // The old and the new form are filled by the same code, so a conversion that drops a field
    // leaves its default there and fails the comparison. A field added to both forms belongs here
    // as well, or its loss would go unnoticed.
    s.Difficulty = 2;
    s.RandomSeed = 99182;
    s.EnemyNumbersList = {5, 6};
    s.NowField = GridDateBase::GridType::Dust;
    s.InFight = true;
    s.Money = 4321;
    s.Food = 55;
    s.Year = 3;
    s.Mouth = 4;
    s.Day = 5;
    s.eventactnumber = 6;
    s.eventdatesave = 7;
    s.HaveCaptive = true;
    s.ArtifactItem = {201};
    s.states = {{2, 5, true, {1}}};
    GridDateBase::Grid grid;
    grid.GridNumber = 9;
    grid.countryType = Country::WanLin;
    s.MapGrids = {grid};
    s.NowGridNumber = 9;
    s.IsSea = true;
    s.MapNumber = 1;
    s.ActNumber = 3;
    s.IsBack = true;
    s.GaiTeCountry = 4;
    s.EnemyCountry = Country::ShenYun;
    // insert_or_assign sets the value whether or not the key is already present, so the result
    // does not depend on what a new save starts with.
    s.CountryDic.insert_or_assign(Country::QiQiu, 3);
    s.CountryDic.insert_or_assign(Country::GaoTa, 8);
    s.UsedEvents = {4};
    s.MovedGridNumber = {8, 9};
    s.FightTimes = 2;
    s.LastOnlyNumber = 17;
    s.NowHero.HeroJob = "游侠";
    s.NowHero.Level = 6;
    s.NowHero.Passives = {3};
    s.MinionState = {1, 2, 3, 4};
    s.HeroState = {4, 3, 2, 1};
    s.EquipItems = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.PackItems = {10};
    s.ScrollNumber = {{301, 2, 10, 3}};
    s.FileName = "老存档";
    s.FileNumber = 1;
    s.NowTime = {2019, 5, 6, 7, 8};
    s.AllTime = {300, 59};
    s.AllFightTimes = 31;
    s.EventLog = {{1, 1, 3, 12}};
}

template <class P> void fillCommonProfile(P& p) {
    // Works like fillCommonSave, for the fields that both profile forms share. Logs and tips are
    // left out because they differ between the forms; the callers add them.
    p.FileName = "旧档案";
    p.FileNumber = 1;
    p.TeachList = {1, 0, 0, 0};
    p.UnBlockFightCountryChoice = {3, 6, 1};
    p.UnBlockWizardCountryChoice = {};
    p.UnBlockPastorCountryChoice = {5};
    p.UnBlockArchersCountryChoice = {8};
    p.UnBlockThiefCountryChoice = {9};
    p.GetCards = {1, 2};
    p.UnBlockCards = {1, 2, 3};
    p.UnBlockItem = {4};
    p.UnBlockJob = {1};
    p.UnBlockDifficulty = 5;
    p.AllTime = {1, 2};
    p.AllClearCount = {1, 2, 3, 4, 5, 6};
    p.MostClearCount = {6, 5, 4, 3, 2, 1};
    p.ShortAllTime = {44, 0};
    p.ShortFightRound = 2;
    p.MostCountryEnemy[11] = 3;
    p.MostNationEnemy[0] = 4;
    p.MostHeroDamage = 900;
    p.MostHeroAttack = 80;
}

// Both cards are filled by position, so the order of the fields in the structs matters here. The
// new one repeats the nine old values and ends in two more, a 0 and an empty list, which is what
// the conversion has to supply.
const Globle::CardForSave kOldCard{23, 2, 7, 40, 12, 9, 3, 5, 2};
const Globle::CardForSaveNew kNewCard{23, 2, 7, 40, 12, 9, 3, 5, 2, 0, {}};

CityDateForSave oldCity() {
    CityDateForSave c;
    c.CityNumber = 12;
    c.GridNumber = 12;
    c.Name = "木原镇";
    c.OverCountryType = Country::MuYuan;
    c.TrueCountryType = Country::MuYuan;
    c.GridBuildType = GridDateBase::GridBuildType::Town;
    c.functions = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    c.FoodForYear = 1;
    c.NowFood = 2;
    c.MoneyForYear = 3;
    c.NowMoney = 4;
    c.FoodCost = 5;
    c.AmyBaseNumber = 1;
    // The garrison holds an old-form card, so converting a city has to convert its cards too.
    c.AmyBase = {kOldCard};
    c.UpdateTimes = 6;
    c.MarketItemRank = 7;
    c.MarketItems = {{3, 30}};
    c.MarketAmyRank = 8;
    c.MarketAmy = {9};
    c.HealthTrain = {1, 0};
    c.SheildTrain = {0, 1};
    c.AttackTrain = {2, 2};
    c.MagicTrain = {3, 3};
    c.EnemyDate = {{70, 80}, {90, 100}};
    c.MassageNumber = {2, 6};
    c.PosNumber = 13;
    c.IsUsed = true;
    return c;
}

Save oldSave() {
    Save s;
    fillCommonSave(s);
    s.CityDates = {oldCity()};
    // Two different cards, so that a lost card or a changed order shows in the converted deck.
    s.DeckForSave = {kOldCard, {5, 0, 8, 10, 10, 1, 1, 1, 0}};
    return s;
}

// There is no tip list to fill in the old form: the tips come from a separate bit set that is
// handed to FileDateUp. Two logs are stored so that a conversion that stops after the first one is
// noticed.
FileDate oldProfile() {
    FileDate p;
    fillCommonProfile(p);
    FileLog log;
    log.NowTime = {2019, 1, 2, 3, 4};
    log.AllTime = {61, 1};
    log.AllFightTimes = 20;
    log.Succee = true;
    log.NowHero.HeroJob = "战士";
    log.EquipItems = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    log.DeckForSave = {kOldCard};
    log.EventLog = {{1, 1, 1, -2}};
    p.fileLogs = {log, log};
    return p;
}

TEST(UpgradeConversions, CardGetsNoPassiveAndNoTexts) {
    EXPECT_EQ(SaveUpgrade::CardDateUp(kOldCard), kNewCard);
}

// The expected city is written out field by field instead of being derived from oldCity(), so a
// field that the conversion forgets cannot be forgotten on both sides.
TEST(UpgradeConversions, CityKeepsItsPriceTableWhereTheLoaderReadsIt) {
    CityDateForSaveNew city = SaveUpgrade::CityDateUp(oldCity());
    CityDateForSaveNew expected;
    expected.CityNumber = 12;
    expected.GridNumber = 12;
    expected.Name = "木原镇";
    expected.OverCountryType = Country::MuYuan;
    expected.TrueCountryType = Country::MuYuan;
    expected.GridBuildType = GridDateBase::GridBuildType::Town;
    expected.functions = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    expected.FoodForYear = 1;
    expected.NowFood = 2;
    expected.MoneyForYear = 3;
    expected.NowMoney = 4;
    expected.FoodCost = 5;
    expected.AmyBaseNumber = 1;
    expected.AmyBase = {kNewCard};
    expected.UpdateTimes = 6;
    expected.MarketItemRank = 7;
    expected.MarketItems = {{3, 30}};
    // The new cost field stays unset, while the pair {3, 30} in MarketItems is carried over
    // unchanged.
    expected.MarketItemCost = std::nullopt;
    expected.MarketAmyRank = 8;
    expected.MarketAmy = {9};
    expected.HealthTrain = {1, 0};
    expected.SheildTrain = {0, 1};
    expected.AttackTrain = {2, 2};
    expected.MagicTrain = {3, 3};
    expected.EnemyDate = {{70, 80}, {90, 100}};
    expected.MassageNumber = {2, 6};
    expected.PosNumber = 13;
    expected.IsUsed = true;
    EXPECT_EQ(city, expected);
}

TEST(UpgradeConversions, SaveBecomesAThreeActCampaignWithEveryFieldKept) {
    SaveNew expected;
    fillCommonSave(expected);
    // The city conversion has its own test above, so its result can serve as the expected value
    // here.
    expected.CityDates = {SaveUpgrade::CityDateUp(oldCity())};
    expected.DeckForSave = {kNewCard, {5, 0, 8, 10, 10, 1, 1, 1, 0, 0, {}}};
    // The old form has no text records to take over. An empty list holds no "ActII" entry, and
    // SaveTexts::isActII answers false for it.
    expected.Dates = {};
    EXPECT_EQ(SaveUpgrade::SaveDateUp(oldSave()), expected);
}

TEST(UpgradeConversions, ProfileKeepsEveryFieldAndLogAndGetsItsTipsFromTheBitSet) {
    FileDateNew expected;
    fillCommonProfile(expected);
    FileLogNew log;
    log.NowTime = {2019, 1, 2, 3, 4};
    log.AllTime = {61, 1};
    log.AllFightTimes = 20;
    log.Succee = true;
    log.NowHero.HeroJob = "战士";
    log.EquipItems = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    log.DeckForSave = {kNewCard};
    log.EventLog = {{1, 1, 1, -2}};
    expected.fileLogs = {log, log};
    // The bit set 10 passed below is binary 1010: bits 3 and 1 are set, and the higher one comes
    // first.
    expected.TipsList = {3, 1};
    EXPECT_EQ(SaveUpgrade::FileDateUp(oldProfile(), 10), expected);
    EXPECT_EQ(SaveUpgrade::FileLogUp(oldProfile().fileLogs[0]), log);
}

// Each set bit becomes the tip with that bit's number. The sign bit counts like the others:
// INT32_MIN has just bit 31 set and gives {31}, and -1 has all 32 bits set.
TEST(UpgradeConversions, TipsFromTheOldBitSetHighestFirst) {
    struct Case {
        int bits;
        std::vector<int> tips;
    };
    // The expected tips for -1, from 31 down to 0.
    std::vector<int> all;
    for (int bit = 31; bit >= 0; --bit) {
        all.push_back(bit);
    }
    const Case cases[] = {
        {0, {}}, {10, {3, 1}}, {1, {0}}, {(1 << 20) | (1 << 2), {20, 2}}, {INT32_MIN, {31}}, {-1, all},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveUpgrade::tipsFromBits(c.bits), c.tips) << c.bits;
    }
}

// Each text goes through both detectors. An old save is Unknown to the profile detector and the
// other way round, but a current file of either kind is Current to both, so Current does not tell
// a save from a profile. Unknown is for a JSON object without a recognised form, Unreadable for
// text that is not a complete JSON object.
TEST(UpgradeDetection, FormsAreToldApart) {
    struct Case {
        const char* name;
        std::string json;
        Form save;
        Form profile;
    };
    const Case cases[] = {
        {"current save", hx::toJson(SaveNew{}), Form::Current, Form::Current},
        {"old save", hx::toJson(oldSave()), Form::Old, Form::Unknown},
        {"current profile", hx::toJson(FileDateNew{}), Form::Current, Form::Current},
        {"old profile", hx::toJson(oldProfile()), Form::Unknown, Form::Old},
        {"slot index", hx::toJson(FileSave{}), Form::Unknown, Form::Unknown},
        {"empty object", "{}", Form::Unknown, Form::Unknown},
        {"not JSON", "PK\x03\x04 binary", Form::Unreadable, Form::Unreadable},
        {"an array", "[1,2]", Form::Unreadable, Form::Unreadable},
        {"truncated", hx::toJson(oldSave()).substr(0, 40), Form::Unreadable, Form::Unreadable},
        {"empty file", "", Form::Unreadable, Form::Unreadable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveUpgrade::detectSave(c.json), c.save) << c.name;
        EXPECT_EQ(SaveUpgrade::detectProfile(c.json), c.profile) << c.name;
    }
}

// Fixture for the pass over real files: the helpers take a file's name and resolve it in the data
// folder.
class UpgradePass : public ::testing::Test {
protected:
    static std::string path(std::string_view name) { return hx::Paths::dataPath(name); }
    static void put(std::string_view name, const std::string& bytes) {
        // Written synchronously, so the file is in place before the upgrade looks for it.
        hx::Files::writeSync(path(name), bytes);
    }
    static std::string bytes(std::string_view name) {
        // A file that does not exist yields a marker text, so a comparison with expected content
        // fails with a readable message.
        return hx::Files::read(path(name)).value_or("<missing>");
    }
    int corruptFiles() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(engine_.dataDir())) {
            // The comparison adds 1 or 0, so this counts the files whose name carries the mark of
            // having been moved aside.
            count += entry.path().filename().string().find(".corrupt.") != std::string::npos;
        }
        return count;
    }

    // GoogleTest builds a new fixture object for each test, so each test starts with its own
    // engine.
    hxtest::TestEngine engine_;
};

TEST_F(UpgradePass, OldFilesAreConvertedAndCurrentOnesLeftUntouched) {
    const std::string oldSaveJson = hx::toJson(oldSave());
    FileDateNew current;
    current.FileName = "新档案";
    current.TipsList = {9};
    // Indented on purpose: saving the profile again in compact form would change the bytes, even
    // with equal content.
    const std::string currentJson = hx::toJson(current, {.pretty = true});
    put(SaveNew::CampaignFile, oldSaveJson);
    put(SaveNew::TowerFile, oldSaveJson); // the tower save is not part of the upgrade
    put(FileDateNew::path(1), hx::toJson(oldProfile()));
    put(FileDateNew::path(2), currentJson);
    put(FileSave::IndexFile, hx::toJson(FileSave{}));
    hx::Settings::setInt("BigTips", 10);
    // Slot 2 is the chosen profile and is already current; slot 1 must be converted all the same.
    hx::Settings::setInt("FileNumber", 2);

    SaveUpgrade::Report report = SaveUpgrade::VersionUp();
    // Writes still in the queue have to be finished before the files are read back.
    hx::Files::flush();

    EXPECT_TRUE(report.campaign.converted);
    SaveNew save;
    ASSERT_EQ(hx::loadRecordFile(path(SaveNew::CampaignFile), save), hx::LoadStatus::Ok);
    EXPECT_EQ(save, SaveUpgrade::SaveDateUp(oldSave()));
    EXPECT_EQ(SaveUpgrade::detectSave(bytes(SaveNew::CampaignFile)), Form::Current);

    // The report counts profiles from 0 and the files count slots from 1, so profiles[0] belongs
    // to path(1).
    EXPECT_EQ(report.profiles[0].form, Form::Old);
    EXPECT_TRUE(report.profiles[0].converted);
    FileDateNew first;
    ASSERT_EQ(hx::loadRecordFile(path(FileDateNew::path(1)), first), hx::LoadStatus::Ok);
    EXPECT_EQ(first, SaveUpgrade::FileDateUp(oldProfile(), 10));
    EXPECT_EQ(first.TipsList, (std::vector<int>{3, 1}));

    EXPECT_EQ(report.profiles[1].form, Form::Current);
    EXPECT_FALSE(report.profiles[1].converted);
    EXPECT_EQ(bytes(FileDateNew::path(2)), currentJson); // not even re-serialised
    EXPECT_EQ(report.profiles[2].form, Form::Missing);
    EXPECT_FALSE(hx::Files::exists(path(FileDateNew::path(3))));

    EXPECT_EQ(bytes(SaveNew::TowerFile), oldSaveJson);
    EXPECT_EQ(bytes(FileSave::IndexFile), hx::toJson(FileSave{}));
    EXPECT_EQ(corruptFiles(), 0);

    // A second pass finds nothing old.
    const std::string converted = bytes(SaveNew::CampaignFile);
    // The converted files are now detected as current, so running the pass again must change
    // nothing.
    SaveUpgrade::Report again = SaveUpgrade::VersionUp();
    EXPECT_FALSE(again.campaign.converted);
    EXPECT_FALSE(again.profiles[0].converted);
    EXPECT_EQ(bytes(SaveNew::CampaignFile), converted);
}

TEST_F(UpgradePass, ProfilesAreConvertedOnlyOnceAProfileIsChosen) {
    // "BigTips" missing: converted profiles get no tips. Every slot whose file exists is converted, not
    // only the chosen one; the campaign save is converted in every case.
    struct Case {
        const char* name;
        std::optional<int> fileNumber;
        bool converted;
    };
    const Case cases[] = {
        {"no FileNumber", std::nullopt, false}, {"FileNumber 0", 0, false}, {"FileNumber 2", 2, true}};
    const std::string oldJson = hx::toJson(oldProfile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the value left by the case before; otherwise "no FileNumber" would depend on the
        // order of the cases.
        hx::Settings::remove("FileNumber");
        if (c.fileNumber) {
            hx::Settings::setInt("FileNumber", *c.fileNumber);
        }
        // The old files are put back for each case, because the previous round has already
        // converted the campaign save.
        put(SaveNew::CampaignFile, hx::toJson(oldSave()));
        put(FileDateNew::path(1), oldJson);
        put(FileDateNew::path(3), oldJson);
        // Slot 2 has no file in any case, so in the last one the chosen profile itself does not
        // exist and the pass must not create it.
        hx::Files::remove(path(FileDateNew::path(2)));
        SaveUpgrade::Report report = SaveUpgrade::VersionUp();
        hx::Files::flush();
        EXPECT_TRUE(report.campaign.converted);
        EXPECT_FALSE(report.profiles[1].converted) << "slot 2 has no file";
        for (int slot : {1, 3}) {
            EXPECT_EQ(report.profiles[static_cast<std::size_t>(slot - 1)].converted, c.converted);
            if (!c.converted) {
                EXPECT_EQ(bytes(FileDateNew::path(slot)), oldJson) << "slot " << slot;
                // An unconverted slot has been checked byte by byte, and its old content is not
                // meant to load as the new form.
                continue;
            }
            FileDateNew upgraded;
            ASSERT_EQ(hx::loadRecordFile(path(FileDateNew::path(slot)), upgraded), hx::LoadStatus::Ok);
            EXPECT_TRUE(upgraded.TipsList.empty());
            EXPECT_EQ(upgraded.fileLogs.size(), 2u);
        }
        EXPECT_FALSE(hx::Files::exists(path(FileDateNew::path(2))));
    }
}

TEST_F(UpgradePass, UnreadableFilesAreMovedAsideAndNotConverted) {
    // Cut after 100 bytes, the text is no longer complete JSON.
    const std::string half = hx::toJson(oldSave()).substr(0, 100);
    put(SaveNew::CampaignFile, half);
    // Detected as old, but the old form does not fit (a deck that is not a list).
    put(FileDateNew::path(1), R"({"fileLogs":[],"GetCards":"many"})");
    // Profiles are left alone until one is chosen; without this setting the damaged profile would
    // not be touched.
    hx::Settings::setInt("FileNumber", 1);

    SaveUpgrade::Report report = SaveUpgrade::VersionUp();
    hx::Files::flush();
    EXPECT_EQ(report.campaign.form, Form::Unreadable);
    EXPECT_FALSE(report.campaign.converted);
    EXPECT_FALSE(hx::Files::exists(path(SaveNew::CampaignFile)));
    // The report names the final outcome: the text looks old at first, but once loading it as the
    // old form fails, the form is Unreadable.
    EXPECT_EQ(report.profiles[0].form, Form::Unreadable);
    EXPECT_FALSE(hx::Files::exists(path(FileDateNew::path(1))));
    EXPECT_EQ(corruptFiles(), 2);
    // The moved-aside bytes are the original ones.
    for (const auto& entry : std::filesystem::directory_iterator(engine_.dataDir())) {
        if (entry.path().filename().string().starts_with("ZheShiCunDang.cundang.corrupt.")) {
            EXPECT_EQ(hx::Files::read(entry.path().string()), half);
        }
    }
}

// What stands where the campaign save should be, and that no reader takes. The upgrade is the first to
// look at the file in a start: it moves it aside there, as any later load would.
struct Impostor {
    const char* name;
    // Creates the impostor at the given path. A plain function pointer is enough because the
    // lambdas below capture nothing.
    void (*make)(const std::string& path);
};

// Opening a named pipe for reading normally blocks until a writer appears, so the pass would hang
// on the first case if it simply opened whatever it found.
const Impostor kImpostors[] = {
    {"NamedPipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    // Sparse: over the read cap by its size alone, without the disk space.
    {"OverTheReadCap",
     [](const std::string& p) {
         // resize_file needs an existing file, so an empty one is created first and then grown to
         // one byte over the cap.
         hxtest::putOnDisk(p, "");
         std::filesystem::resize_file(p, hx::Files::kDefaultMaxRead + 1);
     }},
};

// UpgradePass already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class UpgradeImpostor : public UpgradePass, public ::testing::WithParamInterface<Impostor> {};

TEST_P(UpgradeImpostor, IsMovedAsideAndNothingIsConverted) {
    GetParam().make(path(SaveNew::CampaignFile));
    SaveUpgrade::Report report = SaveUpgrade::VersionUp();
    hx::Files::flush();
    EXPECT_EQ(report.campaign.form, Form::Unreadable);
    EXPECT_FALSE(report.campaign.converted);
    // symlink_status looks at the name itself and follows no link, so this holds only if nothing
    // of any kind is left at the path.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path(SaveNew::CampaignFile))));
    EXPECT_EQ(corruptFiles(), 1);
}

INSTANTIATE_TEST_SUITE_P(CampaignSave, UpgradeImpostor, ::testing::ValuesIn(kImpostors), hxtest::CaseName{});

// The "Version" setting decides whether the pass runs, not the state of the files. With no version
// stored it is needed, and a run stores 0.1.
TEST_F(UpgradePass, RunsOnceByTheVersionSetting) {
    put(SaveNew::CampaignFile, hx::toJson(oldSave()));
    ASSERT_TRUE(SaveUpgrade::isNeeded());
    std::optional<SaveUpgrade::Report> first = SaveUpgrade::runIfNeeded();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->campaign.converted);
    EXPECT_FLOAT_EQ(hx::Settings::getFloat("Version"), 0.1f);
    EXPECT_FALSE(SaveUpgrade::isNeeded());

    // An old save is put back after the run. It must stay old, because the stored version already
    // says that the upgrade is done.
    put(SaveNew::CampaignFile, hx::toJson(oldSave()));
    EXPECT_FALSE(SaveUpgrade::runIfNeeded());
    EXPECT_EQ(SaveUpgrade::detectSave(bytes(SaveNew::CampaignFile)), Form::Old);

    // A stored version below 0.1 makes the upgrade necessary again.
    hx::Settings::setFloat("Version", 0.05f);
    EXPECT_TRUE(SaveUpgrade::isNeeded());
}

} // namespace
