// The game-state object's files in a headless scene with the real content pack: the run save, the slot
// index, the chosen profile with its run log and the tower meta records.

#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/Settings.h"
#include "game/SceneNames.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/data/SaveNew.h"
#include "game/data/SaveTexts.h"
#include "game/tower/PataPointC.h"

#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Country = CardDateBase::CountryType;
using Job = heroDateBase::JobType;

namespace {

// Every run field a save carries, by the name it has in Globle.
// clang-format off
#define RUN_FIELDS(X) \
    X(NowDifficulty) \
    X(RandomSeed) \
    X(EnemyNumbersList) \
    X(NowField) \
    X(Money) \
    X(Food) \
    X(Year) \
    X(Mouth) \
    X(Day) \
    X(eventactnumber) \
    X(eventdatesave) \
    X(HaveCaptive) \
    X(ArtifactItem) \
    X(states) \
    X(MapGrids) \
    X(CityDates) \
    X(NowGridNumber) \
    X(IsSea) \
    X(MapNumber) \
    X(ActNumber) \
    X(IsBack) \
    X(GaiTeCountry) \
    X(EnemyCountry) \
    X(CountryDic) \
    X(UsedEvents) \
    X(MovedGridNumber) \
    X(TempFightTimes) \
    X(LastOnlyNumber) \
    X(AllDeck) \
    X(NowHero) \
    X(MinionState) \
    X(HeroState) \
    X(EquipItems) \
    X(PackItems) \
    X(ScrollNumber) \
    X(FileName) \
    X(FileNumber) \
    X(NowTime) \
    X(AllTime) \
    X(AllFightTimes) \
    X(EventLog) \
    X(IsActTwo) \
    X(CityFriends) \
    X(PataCountDate)
// clang-format on

struct RunSnapshot {
// Each helper defines a macro for one field, expands RUN_FIELDS with it and drops it again. The
// member types come from Globle through decltype, so a name added to the list reaches the
// snapshot, the copy, the wipe and the comparison together.
#define DECLARE_FIELD(f) decltype(Globle::f) f;
    RUN_FIELDS(DECLARE_FIELD)
#undef DECLARE_FIELD
};

// Copies the listed fields out of g, so that they can still be compared after g has been wiped and
// loaded again.
RunSnapshot Take(const Globle& g) {
    RunSnapshot s;
#define TAKE_FIELD(f) s.f = g.f;
    RUN_FIELDS(TAKE_FIELD)
#undef TAKE_FIELD
    return s;
}

// Sets each listed field to an empty value of its type, which need not be the default Globle gives
// it. FileNumber is among them, so a test that still needs its slot after a wipe must set it
// again.
void Wipe(Globle& g) {
#define WIPE_FIELD(f) g.f = decltype(Globle::f){};
    RUN_FIELDS(WIPE_FIELD)
#undef WIPE_FIELD
}

// Goes through the whole list without stopping, and #f puts the name of each field that differs
// into the failure text.
void ExpectSame(const RunSnapshot& before, const Globle& g) {
#define EXPECT_FIELD(f) EXPECT_TRUE(before.f == g.f) << "field " #f " not restored";
    RUN_FIELDS(EXPECT_FIELD)
#undef EXPECT_FIELD
}

// The file helpers used here take full paths, while the save classes give bare file names, so
// every name goes through this first.
std::string Data(std::string_view name) {
    return hx::Paths::dataPath(name);
}

// Tests prepare files or run fields, call the game-state object, and then judge it by its fields
// and by the files it leaves in the data folder.
class GloblePersistTest : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    Globle* g = nullptr;

    // Tests go on using g after opening one of these scenes, so they rely on the same object
    // outliving the change of scene. BigMap is not registered here; the test that needs it does so
    // itself.
    void SetUp() override {
        t.registerScene(SceneNames::Start, 1, [](hx::Scene&) { Globle::createForScene(); });
        t.registerScene(SceneNames::SampleScene, 3, [](hx::Scene&) { Globle::createForScene(); });
        t.registerScene(SceneNames::Tower, 4, [](hx::Scene&) { Globle::createForScene(); });
        g = Globle::createForScene();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->CardDateBase && g->HeroDateBase && g->ItemDateBase);
    }

    // A run far from any default: a changed deck, a city with an army base and prices, statuses, grids.
    void FillRun(int act) {
        // The act decides the kind of run: 0 is a tower run and any other number a campaign, which
        // also changes the date, the friends and the counters set below.
        g->ActNumber = act;
        g->NowDifficulty = 3;
        g->RandomSeed = 987654;
        g->EnemyNumbersList = {12, 40, 7};
        g->NowField = GridDateBase::GridType::Snowland;
        g->Money = 4321;
        g->Food = 77;
        g->Year = 2;
        g->Mouth = act == 0 ? 10 : 5; // a tower rank always has ten steps
        g->Day = act == 0 ? 7 : 17;
        g->eventactnumber = 3;
        g->eventdatesave = 9;
        g->HaveCaptive = false;
        g->ArtifactItem = {201, 195};
        // One status has an inner list and the other an empty one, so both shapes have to survive
        // the save.
        g->states = {{2, 7, true, {1, 30}}, {1, 10, false, {}}};
        g->MapGrids = {
            {0, GridDateBase::GridType::Forest, GridDateBase::GridBuildType::City, 4, true, Country::QiQiu,
             2},
            {1, GridDateBase::GridType::Sea, GridDateBase::GridBuildType::None, 0, false, Country::Empty, 0}};
        g->NowGridNumber = 0;
        g->IsSea = true;
        g->MapNumber = 2;
        g->IsBack = true;
        g->GaiTeCountry = 2;
        // The end entry of a won run names this country, which SaveLogMatrix expects as its last
        // number.
        g->EnemyCountry = Country::LongYa;
        g->CountryDic = {};
        g->CountryDic.insert_or_assign(Country::YiNa, 5);
        g->CountryDic.insert_or_assign(Country::GaoTa, 2);
        g->UsedEvents = {3, 8};
        g->MovedGridNumber = {1, 0};
        g->TempFightTimes = 4;
        // Cleared first, so that card 5 ends up at index 0 and card 12 at index 1. The lines below
        // and the card table test depend on those places.
        g->AllDeck.clear();
        // Joining through GetCard can also move the rarity counters and the ritual progress, so
        // PataCountDate and ScrollNumber have to be set after it.
        g->GetCard(5);
        g->GetCard(12);
        g->AllDeck[0].Level = 2;
        g->AllDeck[0].Fix = 30;
        g->AllDeck[0].NowHealth = 1;
        g->AllDeck[0].Dates = {"Buff-1"};
        g->NowHero.HeroJob = "tester";
        g->NowHero.Passives = {4, 9};
        g->NowHero.Actives = {1, 0, 3, 0};
        g->MinionState = {1, 2, 3, 4};
        g->HeroState = {5, 6, 7, 8};
        g->EquipItems = {1, 0, 0, 0, 0, 41, 0, 0, 0};
        g->PackItems = {3, 3, 9};
        g->ScrollNumber = {{60, 4, 3, 1}};
        g->FileName = "slot name";
        g->FileNumber = 1;
        g->NowTime = {2026, 12, 26, 9, 30};
        // The playing time of 42:10 is what the run log tests compare with the shortest time in a
        // profile.
        g->AllTime = {42, 10};
        g->AllFightTimes = 11;
        // The entries have four and five numbers, because an entry's length depends on its event.
        g->EventLog = {{1, 2, 3, -1}, {2, 5, 17, 6, 4}};
        g->IsActTwo = true;
        BMapC::CityDate city;
        city.CityNumber = -1;
        city.Name = "home";
        // The home city and grid 0, where NowGridNumber points, both carry QiQiu, the country
        // expected in the end entry of type 2.
        city.OverCountryType = Country::QiQiu;
        city.AmyBaseNumber = 2;
        city.AmyBase = {g->CardDateBase->CardDate[7], g->CardDateBase->CardDate[0]};
        city.MarketItems = {{12, 300}, {0, 0}};
        city.MarketItemCost = {{300, 310}, {0, 0}};
        city.Dates = {"kept"};
        g->CityDates = {city};
        // A campaign has friends and zero counters, a tower run the reverse, so the part that does
        // not belong to a kind is expected to come back empty.
        if (act != 0) {
            g->CityFriends = {Country::GaoTa, Country::QiQiu};
            g->PataCountDate = {};
        } else {
            g->CityFriends = {};
            g->PataCountDate = {};
            for (std::size_t i = 0; i < g->PataCountDate.size(); ++i) {
                // Gives each counter its own value, from -5 at index 0 to 43 at index 16, so
                // swapped or shifted counters are noticed.
                g->PataCountDate[i] = static_cast<int>(i) * 3 - 5; // negatives too
            }
        }
    }

    // Puts a profile on disk without going through g. A failed ASSERT leaves just this helper and
    // not the calling test.
    static void WriteProfile(int slot, const FileDateNew& p) {
        ASSERT_TRUE(hx::Files::writeSync(Data(FileDateNew::path(slot)), hx::toJson(p)));
    }
    // The flush comes first because the game's own write may still be queued, and reading before
    // it would give the older profile. EXPECT is used since ASSERT cannot leave a function that
    // returns a value.
    static FileDateNew ReadProfile(int slot) {
        hx::Files::flush();
        FileDateNew p;
        EXPECT_EQ(hx::loadRecordFile(Data(FileDateNew::path(slot)), p), hx::LoadStatus::Ok);
        return p;
    }
    // A chosen slot with an existing profile, loaded as the scene start would.
    void ChooseSlot(int slot, const FileDateNew& p) {
        // Slots count from 1 and the index arrays from 0, so slot 2 fills element 1. Index,
        // profile and setting must all be in place before InsFile, which picks the profile by the
        // setting and rebuilds an index it does not find.
        FileSave index;
        index.FileName[static_cast<std::size_t>(slot - 1)] = p.FileName;
        index.FileNumber[static_cast<std::size_t>(slot - 1)] = slot;
        ASSERT_TRUE(hx::Files::writeSync(Data(FileSave::IndexFile), hx::toJson(index)));
        WriteProfile(slot, p);
        hx::Settings::setInt("FileNumber", slot);
        g->InsFile();
    }
};

// ---- Run save ----

TEST_F(GloblePersistTest, SaveThenLoadGivesEveryRunFieldBack) {
    for (int act : {2, 0}) {
        SCOPED_TRACE(act == 0 ? "tower run" : "campaign");
        FillRun(act);
        // Taken before saving, so a field that BeSaveGame itself changed would be reported as
        // well.
        const RunSnapshot before = Take(*g);
        g->BeSaveGame();
        // With the fields emptied, one that is missing from the save stays empty and fails the
        // comparison instead of passing on its old value.
        Wipe(*g);
        g->PataCountDate.fill(99); // a campaign load must clear the counters, not keep old ones
        // Both flags are set to the opposite of what the load has to leave.
        g->IsFirstStart = true;
        g->BeginTiming = false;
        SaveNew save;
        // The first argument chooses the file: true reads the tower save, false the campaign save.
        ASSERT_TRUE(Globle::ReadSaveFile(act == 0, save));
        EXPECT_FALSE(save.InFight) << "saved outside the battle";
        g->BeLoadGame(save);
        ExpectSame(before, *g);
        EXPECT_FALSE(g->IsFirstStart);
        EXPECT_TRUE(g->BeginTiming);
        hx::Files::remove(Data(act == 0 ? SaveNew::TowerFile : SaveNew::CampaignFile));
    }
}

TEST_F(GloblePersistTest, LoadedDeckTakesNameAndSkillFromTheCurrentCardTable) {
    FillRun(1);
    // The first card carries a passive (Fix) and stats of its own, above its table row.
    CardDateBase::Card& mine = g->AllDeck[0];
    // These values belong to the player's copy of the card. They differ from the row as edited
    // below, so taking them from the table would show.
    mine.Rare = 3;
    mine.Health = 41;
    mine.Attack = 17;
    mine.Shield = 9;
    mine.Magic = 6;
    const CardDateBase::Card& other = g->CardDateBase->CardDate[12];
    // The save has to be written before the table row changes; otherwise the file would already
    // hold the new name and skill.
    g->BeSaveGame();
    CardDateBase::Card& row = g->CardDateBase->CardDate[5];
    row.Name = "renamed in a content update";
    row.SkillName = "new skill";
    // Tu and Tus are borrowed from card 12, so the row gets values that exist in the content.
    row.Tu = other.Tu;
    row.Tus = other.Tus;
    row.Rare = 0;
    row.Attack = 1;
    SaveNew save;
    ASSERT_TRUE(Globle::ReadSaveFile(false, save));
    g->BeLoadGame(save);
    ASSERT_EQ(g->AllDeck.size(), 2u);
    const CardDateBase::Card& card = g->AllDeck[0];
    EXPECT_EQ(card.Name, row.Name);
    EXPECT_EQ(card.SkillName, row.SkillName);
    EXPECT_EQ(card.Tu, row.Tu);
    EXPECT_EQ(card.Tus, row.Tus);
    EXPECT_EQ(card.effect, row.effect);
    EXPECT_EQ(card.Level, 2);
    EXPECT_EQ(card.Fix, 30);
    EXPECT_EQ(card.Rare, 3);
    // The 1 is the NowHealth set by FillRun. It comes back as it was beside a Health of 41, so
    // loading does not heal the card.
    EXPECT_EQ((std::array<int, 5>{card.Health, card.NowHealth, card.Attack, card.Shield, card.Magic}),
              (std::array<int, 5>{41, 1, 17, 9, 6}));
    EXPECT_EQ(card.Dates, std::vector<std::string>{"Buff-1"});
}

TEST_F(GloblePersistTest, TheActNumberChoosesTheFile) {
    struct Case {
        int act;
        std::string_view written;
        std::string_view untouched;
    };
    const Case cases[] = {{0, SaveNew::TowerFile, SaveNew::CampaignFile},
                          {1, SaveNew::CampaignFile, SaveNew::TowerFile},
                          {2, SaveNew::CampaignFile, SaveNew::TowerFile},
                          {3, SaveNew::CampaignFile, SaveNew::TowerFile}};
    for (const Case& c : cases) {
        // Both files are removed for each case, since one left by the case before would satisfy
        // the first check or fail the second.
        hx::Files::remove(Data(SaveNew::TowerFile));
        hx::Files::remove(Data(SaveNew::CampaignFile));
        FillRun(c.act);
        g->BeSaveGame();
        EXPECT_TRUE(hx::Files::exists(Data(c.written))) << "act " << c.act;
        EXPECT_FALSE(hx::Files::exists(Data(c.untouched))) << "act " << c.act;
    }
}

TEST_F(GloblePersistTest, OnlyASaveMadeInTheBattleResumesIt) {
    t.registerScene(SceneNames::BigMap, 2, [](hx::Scene&) { Globle::createForScene(); });
    struct Case {
        const char* scene;
        int act;
        bool inFight;
    };
    // The scene alone decides: the same act 1 gives true in SampleScene and false in BigMap, and
    // the tower act 0 is true in battle too.
    const Case cases[] = {{SceneNames::SampleScene, 1, true},
                          {SceneNames::SampleScene, 0, true},
                          {SceneNames::BigMap, 1, false},
                          {SceneNames::Tower, 0, false},
                          {SceneNames::Start, 1, false}};
    for (const Case& c : cases) {
        // Opened before saving, because BeSaveGame judges by the scene that is open at that
        // moment.
        t.openScene(c.scene);
        FillRun(c.act);
        g->BeSaveGame();
        SaveNew save;
        ASSERT_TRUE(Globle::ReadSaveFile(c.act == 0, save)) << c.scene;
        EXPECT_EQ(save.InFight, c.inFight) << c.scene << " act " << c.act;
    }
}

TEST_F(GloblePersistTest, UnreadableSaveIsMovedAsideAndCountsAsNone) {
    ASSERT_TRUE(hx::Files::writeSync(Data(SaveNew::CampaignFile), "{\"Money\": [broken"));
    SaveNew save;
    // A marker: a failed read must leave the caller's record as it was, so the 5 has to survive.
    save.Money = 5;
    EXPECT_FALSE(Globle::ReadSaveFile(false, save));
    EXPECT_EQ(save.Money, 5);
    EXPECT_FALSE(hx::Files::exists(Data(SaveNew::CampaignFile)));
}

// A truncated or non-JSON file of each kind: kept aside with its bytes, and read as no file at all by the
// code that found it there.
TEST_F(GloblePersistTest, UnreadableFilesOfEachKindAreKeptAsideAndReadAsMissing) {
    FillRun(1);
    // Real saves are turned into text here so that the truncated cases cut a file the game would
    // otherwise accept.
    const std::string campaign = hx::toJson(g->CreatSaveDate());
    FillRun(0);
    const std::string tower = hx::toJson(g->CreatSaveDate());
    FileDateNew profile;
    profile.FileName = "kept";
    profile.UnBlockDifficulty = 5;
    FileSave index;
    index.FileName[0] = "kept";
    index.FileNumber[0] = 1;
    // One row per kind of file. The loop writes the damaged file, calls use, flushes, and then
    // calls check, so check also sees writes that use had queued.
    struct Kind {
        const char* name;
        std::string file;
        std::string good;
        std::function<void()> use;   // the code that finds the file there
        std::function<void()> check; // and treats it as missing
    };
    const Kind kinds[] = {
        {"campaign save", std::string(SaveNew::CampaignFile), campaign, [&] { g->SaveLog(2, true); },
         [&] { EXPECT_TRUE(ReadProfile(1).fileLogs.empty()) << "no log written from it"; }},
        {"tower save", std::string(SaveNew::TowerFile), tower,
         [&] {
             t.openScene(SceneNames::Start);
             // FillRun saves 4321, so a 5 that is still there afterwards shows that nothing was
             // loaded from the tower file.
             g->Money = 5;
             g->PataCoutLog();
         },
         [&] {
             EXPECT_EQ(g->Money, 5) << "not loaded";
             EXPECT_TRUE(g->PataCoutIsOver) << "no tally opened";
         }},
        {"profile", FileDateNew::path(1), hx::toJson(profile),
         [&] {
             // The intact profile has difficulty 5, so a 0 after RefreshFile means that nothing
             // was taken from it.
             g->UnBlockDifficulty = 0;
             g->RefreshFile();
         },
         [&] { EXPECT_EQ(g->UnBlockDifficulty, 0) << "nothing loaded"; }},
        {"slot index", std::string(FileSave::IndexFile), hx::toJson(index), [&] { g->InsFile(); },
         [&] {
             // Made again from the one profile on disk (slot 1, no name), not three empty slots.
             FileSave rebuilt;
             // The name "Hero" is what a slot gets when its profile has no name. The intact index
             // says "kept", which would show here if it had been read after all.
             rebuilt.FileName[0] = "Hero";
             rebuilt.FileNumber[0] = 1;
             EXPECT_EQ(g->NowFile, rebuilt);
             FileSave fresh;
             ASSERT_EQ(hx::loadRecordFile(Data(FileSave::IndexFile), fresh), hx::LoadStatus::Ok);
             EXPECT_EQ(fresh, rebuilt);
         }},
    };
    for (const Kind& kind : kinds) {
        for (bool truncated : {true, false}) {
            SCOPED_TRACE(::testing::Message() << kind.name << (truncated ? " truncated" : " not JSON"));
            // Writes still queued from the previous round must land before the folder is emptied,
            // or they could appear among the files of this round.
            hx::Files::flush();
            std::filesystem::remove_all(hx::Paths::dataDir());
            std::filesystem::create_directories(hx::Paths::dataDir());
            // Everything else in order: a chosen slot with a readable profile and index.
            hx::Settings::setInt("FileNumber", 1);
            // Intact files are written first and the damaged one last, so for the profile and
            // index kinds it replaces the intact file of the same name.
            ASSERT_TRUE(hx::Files::writeSync(Data(FileSave::IndexFile), hx::toJson(index)));
            WriteProfile(1, FileDateNew{});
            g->FileNumber = 1;
            // True means that no tally is open. The tower check expects it to stay that way, so it
            // is set again each round.
            g->PataCoutIsOver = true;
            // Half of a JSON object lacks its closing brace and cannot be parsed, while the other
            // text does not even begin like JSON.
            const std::string bad =
                truncated ? kind.good.substr(0, kind.good.size() / 2) : "PK\x03\x04 binary";
            ASSERT_TRUE(hx::Files::writeSync(Data(kind.file), bad));
            kind.use();
            hx::Files::flush();
            kind.check();
            const std::string name = std::filesystem::path(Data(kind.file)).filename().string();
            int aside = 0;
            for (const auto& entry : std::filesystem::directory_iterator(hx::Paths::dataDir())) {
                // The copy is found by the original name followed by ".corrupt", and whatever
                // comes after that is ignored. Exactly one copy is expected, holding the same
                // bytes.
                if (entry.path().filename().string().starts_with(name + ".corrupt")) {
                    ++aside;
                    EXPECT_EQ(hx::Files::read(entry.path().string()), bad) << "kept as it was";
                }
            }
            EXPECT_EQ(aside, 1);
        }
    }
}

// ---- Slot index and profile ----

TEST_F(GloblePersistTest, FirstStartWritesAnIndexOfThreeEmptySlots) {
    hx::Settings::setInt("FileNumber", 1);
    // A marker that would change if a profile were loaded, although slot 1 is chosen and has no
    // file.
    g->UnBlockDifficulty = 4;
    g->InsFile();
    hx::Files::flush();
    FileSave index;
    // Filled beforehand, so the comparison with an empty index passes only if the load really
    // replaces the name.
    index.FileName = {"x"};
    ASSERT_EQ(hx::loadRecordFile(Data(FileSave::IndexFile), index), hx::LoadStatus::Ok);
    EXPECT_EQ(index, FileSave{});
    EXPECT_EQ(g->NowFile, FileSave{});
    EXPECT_EQ(g->UnBlockDifficulty, 4) << "no profile loaded";
}

// The index lost (gone or unreadable) beside profiles: an empty index would show every profile as gone.
// Each slot is filled from its profile file; an unreadable profile is kept aside and its slot stays empty.
TEST_F(GloblePersistTest, AnIndexLostBesideProfilesIsRebuiltFromThem) {
    for (const char* lost : {"missing", "unreadable"}) {
        SCOPED_TRACE(lost);
        hx::Files::flush();
        std::filesystem::remove_all(hx::Paths::dataDir());
        std::filesystem::create_directories(hx::Paths::dataDir());
        // The three slots cover the possible sources: a named profile, one that cannot be read,
        // and a readable one without a name.
        FileDateNew first;
        first.FileName = "一号";
        first.FileNumber = 1;
        first.UnBlockDifficulty = 2;
        first.AllTime = {0, 0};
        FileDateNew third;
        third.FileName = ""; // never named
        third.FileNumber = 3;
        third.AllTime = {1, 5};
        WriteProfile(1, first);
        ASSERT_TRUE(hx::Files::writeSync(Data(FileDateNew::path(2)), "{\"FileName\": [broken"));
        WriteProfile(3, third);
        const std::string badIndex = "\x01\x02 not an index";
        if (std::string_view(lost) == "unreadable") {
            ASSERT_TRUE(hx::Files::writeSync(Data(FileSave::IndexFile), badIndex));
        }
        hx::Settings::setInt("FileNumber", 1);
        // Reset because both rounds share g, and the 2 loaded in the first round would otherwise
        // pass for a load in the second.
        g->UnBlockDifficulty = 0;
        g->InsFile();
        hx::Files::flush();

        FileSave expected;
        // A readable profile gives its slot number and time, with "Hero" in place of an empty
        // name. The broken profile of slot 2 leaves an empty name, number 0 and time 0:0.
        expected.FileName = {"一号", "", "Hero"};
        expected.FileNumber = {1, 0, 3};
        expected.AllTime = {{0, 0}, {0, 0}, {1, 5}};
        EXPECT_EQ(g->NowFile, expected);
        FileSave onDisk;
        ASSERT_EQ(hx::loadRecordFile(Data(FileSave::IndexFile), onDisk), hx::LoadStatus::Ok);
        EXPECT_EQ(onDisk, expected) << "the rebuilt index is written";
        EXPECT_EQ(g->FileName, "一号");
        EXPECT_EQ(g->UnBlockDifficulty, 2) << "the chosen profile is loaded";
        // Rebuilding the index reads the profiles and must leave their contents as they were.
        EXPECT_EQ(ReadProfile(1).FileName, "一号");
        EXPECT_EQ(ReadProfile(3).AllTime, third.AllTime);
        int indexCopies = 0;
        int profileCopies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(hx::Paths::dataDir())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("DangAn.filedate.corrupt")) {
                ++indexCopies;
                EXPECT_EQ(hx::Files::read(entry.path().string()), badIndex) << "kept as it was";
            }
            profileCopies += name.starts_with("dangan2.filedate.corrupt") ? 1 : 0;
        }
        // A missing index has nothing to keep aside, so a copy is expected just for the unreadable
        // one.
        EXPECT_EQ(indexCopies, std::string_view(lost) == "unreadable" ? 1 : 0);
        EXPECT_EQ(profileCopies, 1) << "the unreadable profile is kept aside";
    }
}

TEST_F(GloblePersistTest, StartWithAnIndexLoadsTheChosenProfileAndAddsTowerRecords) {
    FileDateNew p;
    p.FileName = "second";
    p.FileNumber = 2;
    p.TipsList = {3, 1};
    p.TeachList = {1, 0, 0, 0};
    p.GetCards = {5};
    p.UnBlockCards = {5, 6};
    p.UnBlockItem = {2};
    p.UnBlockJob = {1};
    p.UnBlockDifficulty = 3;
    // One record has nothing to do with the tower and one is a tower record that already has a
    // value, so both keeping and adding are tested.
    p.Dates = {"SkillCount-4", SaveTexts::shopPointRecord(250)};
    ChooseSlot(2, p);
    EXPECT_EQ(g->FileNumber, 2);
    EXPECT_EQ(g->FileName, "second");
    EXPECT_EQ(g->UnBlockTips, p.TipsList);
    EXPECT_EQ(g->UnBlockTeach, p.TeachList);
    EXPECT_EQ(g->GetCardList, p.GetCards);
    EXPECT_EQ(g->UnBlockCardList, p.UnBlockCards);
    EXPECT_EQ(g->UnBlockItemList, p.UnBlockItem);
    EXPECT_EQ(g->UnBlockJobList, p.UnBlockJob);
    EXPECT_EQ(g->UnBlockDifficulty, 3);
    EXPECT_EQ(g->PataShopPoint, 250);
    const FileDateNew stored = ReadProfile(2);
    // The two existing records keep their place and value, and the three missing tower records are
    // appended with zeros: two ranks, twelve options and two job locks.
    const std::vector<std::string> expected = {"SkillCount-4", "PataShopPoint/250", "PataMaxRank/0/0",
                                               "PataShopOption/0/0/0/0/0/0/0/0/0/0/0/0",
                                               "PataShopJobLock/0/0"};
    EXPECT_EQ(stored.Dates, expected);
}

TEST_F(GloblePersistTest, UnreadableProfileIsMovedAsideAndTreatedAsAbsent) {
    FileSave index;
    index.FileNumber[0] = 1;
    ASSERT_TRUE(hx::Files::writeSync(Data(FileSave::IndexFile), hx::toJson(index)));
    const std::string path = Data(FileDateNew::path(1));
    ASSERT_TRUE(hx::Files::writeSync(path, "not a profile {"));
    hx::Settings::setInt("FileNumber", 1);
    g->InsFile();
    // Adding a card normally writes the profile. With the profile moved aside, this must not put a
    // new file in its place.
    g->AddAllCardDate(5, true);
    // Flushed before looking, so that a write still in the queue cannot be missed.
    hx::Files::flush();
    EXPECT_FALSE(hx::Files::exists(path)) << "not recreated over the player's file";
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(hx::Paths::dataDir())) {
        if (entry.path().filename().string().starts_with("dangan1.filedate.corrupt")) {
            ++asideCount;
        }
    }
    EXPECT_EQ(asideCount, 1);
    EXPECT_EQ(g->GetCardList, std::vector<int>{5}) << "the run goes on in memory";
}

TEST_F(GloblePersistTest, SeenListsAreWrittenOncePerNewEntry) {
    int item = 0;
    // The item is picked from the content instead of using a fixed number: the first row that has
    // a number and is not a scroll.
    for (const ItemDateBase::Item& row : g->ItemDateBase->ItemDate) {
        if (row.Number != 0 && row.EquipType != ItemDateBase::EquipType::Scroll) {
            item = row.Number;
            break;
        }
    }
    ASSERT_NE(item, 0);
    struct Case {
        const char* what;
        std::function<void()> add;
        std::function<bool(const FileDateNew&)> written;
    };
    // The cases run in this order on one profile, so the lists add up: the card that was got, 11,
    // is expected in UnBlockCards behind the 9 seen before it.
    const Case cases[] = {
        {"card seen", [&] { g->AddAllCardDate(9, false); },
         [](const FileDateNew& p) { return p.UnBlockCards == std::vector<int>{9} && p.GetCards.empty(); }},
        {"card got", [&] { g->AddAllCardDate(11, true); },
         [](const FileDateNew& p) {
             return p.GetCards == std::vector<int>{11} && p.UnBlockCards == std::vector<int>{9, 11};
         }},
        {"item", [&] { g->AddAllItemDate(item); },
         [&](const FileDateNew& p) { return p.UnBlockItem == std::vector<int>{item}; }},
        {"job", [&] { g->AddAllJobDate(4); },
         [](const FileDateNew& p) { return p.UnBlockJob == std::vector<int>{4}; }},
    };
    FileDateNew p;
    p.FileName = "seen";
    ChooseSlot(1, p);
    for (const Case& c : cases) {
        c.add();
        EXPECT_TRUE(c.written(ReadProfile(1))) << c.what << ": the new entry reaches the file";
        // A marker in the file shows whether the repeat writes again.
        FileDateNew marker = ReadProfile(1);
        // The predicates look at the lists and not at the name, so this change does not disturb
        // the next case.
        marker.FileName = "marker";
        WriteProfile(1, marker);
        c.add();
        EXPECT_EQ(ReadProfile(1).FileName, "marker") << c.what << ": a known entry is not written again";
    }
}

// ---- Run log ----

class RunLogTest : public GloblePersistTest {
protected:
    // The starting profile of each test, which changes or copies it before handing it to
    // ChooseSlot.
    FileDateNew profile;
    // The base SetUp must run first, since it creates g and checks that its tables are there.
    void SetUp() override {
        GloblePersistTest::SetUp();
        // Rows 2, 3 and 4 match the end codes -2, -3 and -4. The word after the dash tells which
        // argument the entry takes: the enemy, a country, or none for "lost".
        g->HeroDateBase->EventLogs.resize(5);
        g->HeroDateBase->EventLogs[2] = "won against-enemy";
        g->HeroDateBase->EventLogs[3] = "gave up at-country";
        g->HeroDateBase->EventLogs[4] = "lost";
        profile.FileName = "log";
    }
};

TEST_F(RunLogTest, LaterRewritesOfTheProfileKeepTheLogsWhole) {
    ChooseSlot(1, profile);
    FillRun(1);
    g->SaveLog(1, false);
    const FileDateNew stored = ReadProfile(1);
    ASSERT_EQ(stored.fileLogs.size(), 1u);
    // Adding a card rewrites the whole profile, so a log that did not survive being read and
    // written again would differ afterwards.
    g->AddAllCardDate(77, false);
    const FileDateNew later = ReadProfile(1);
    EXPECT_EQ(later.fileLogs, stored.fileLogs);
    EXPECT_EQ(later.UnBlockCards.back(), 77);
}

TEST_F(RunLogTest, WinsRaiseTheDifficultyAndKeepTheShortestTime) {
    struct Case {
        int difficulty;
        std::array<int, 2> shortest;
        int expectedDifficulty;
        std::array<int, 2> expectedShortest;
    };
    // The run took 42:10. A stored 0:0 means no time yet and is replaced, as are 45:0 and 42:11,
    // while 42:5 and 41:59 are shorter and stay. The difficulty rises by one, to at least 2 and at
    // most 6, so 0 becomes 2 and 6 stays 6.
    const Case cases[] = {{0, {0, 0}, 2, {42, 10}},
                          {1, {45, 0}, 2, {42, 10}},
                          {5, {42, 5}, 6, {42, 5}},
                          {6, {42, 11}, 6, {42, 10}},
                          {3, {41, 59}, 4, {41, 59}}};
    for (const Case& c : cases) {
        profile.UnBlockDifficulty = c.difficulty;
        profile.ShortAllTime = c.shortest;
        ChooseSlot(1, profile);
        // FillRun comes after ChooseSlot and sets the date 2/5/17, which is past day one, so the
        // win is recorded.
        FillRun(1);
        g->SaveLog(0, false);
        const FileDateNew stored = ReadProfile(1);
        EXPECT_EQ(stored.UnBlockDifficulty, c.expectedDifficulty) << "from " << c.difficulty;
        EXPECT_EQ(g->UnBlockDifficulty, c.expectedDifficulty);
        EXPECT_EQ(stored.ShortAllTime, c.expectedShortest)
            << "from " << c.shortest[0] << ":" << c.shortest[1];
    }
}

// Every end type, from the run in memory or from the campaign save given up for a new game, on day one
// or later, with room in the log or 300 logs stored. For a new game the day-one test is the saved run's,
// and the date in memory is the opposite of the saved one, so the test cannot be passed by accident.
TEST_F(RunLogTest, SaveLogMatrix) {
    struct End {
        int type;
        // Stored as the fourth number of the end entry, behind year, month and day.
        int code;
        bool won;
        std::vector<int> args; // what the saved run's end entry takes after its code
    };
    const End ends[] = {{0, -2, true, {static_cast<int>(Country::LongYa)}},
                        {1, -4, false, {}},
                        {2, -3, false, {static_cast<int>(Country::QiQiu)}}};
    for (const End& end : ends) {
        for (bool newGame : {false, true}) {
            for (bool dayOne : {false, true}) {
                for (bool full : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "end " << end.type << (newGame ? " new game" : "")
                                                      << (dayOne ? " day one" : "") << (full ? " full" : ""));
                    // Every combination starts from its own copy and writes slot 1 anew, so logs
                    // and difficulty from the round before do not carry over.
                    FileDateNew p = profile;
                    p.fileLogs.assign(full ? FileDateNew::MaxLogs : 2, FileLogNew{});
                    ChooseSlot(1, p);
                    FillRun(1);
                    if (dayOne) {
                        g->Year = g->Mouth = g->Day = 1;
                    }
                    // Saved in both variants, because ending the run in memory must delete the
                    // campaign file too.
                    g->BeSaveGame();
                    // The reference for the checks below, taken while the saved run is still in
                    // memory; after the wipe it could not be made.
                    const SaveNew saved = g->CreatSaveDate();
                    if (newGame) {
                        // Back at the start menu: another run in memory, on the other kind of day.
                        Wipe(*g);
                        // The wipe also cleared the slot number, and SaveLog is expected to write
                        // to profile 1.
                        g->FileNumber = 1;
                        // Differs from the saved run's LongYa, so an end entry built from memory
                        // would name the wrong enemy.
                        g->EnemyCountry = Country::YiNa;
                        g->Year = dayOne ? 3 : 1;
                        g->Mouth = dayOne ? 4 : 1;
                        g->Day = dayOne ? 5 : 1;
                    }
                    // Read after ChooseSlot, because InsFile adds tower records to the profile and
                    // those must not count as a change made by SaveLog.
                    const FileDateNew before = ReadProfile(1);
                    const auto memoryLog = g->EventLog;
                    g->SaveLog(end.type, newGame);
                    const FileDateNew after = ReadProfile(1);
                    const bool saveLeft = hx::Files::exists(Data(SaveNew::CampaignFile));

                    if (dayOne) {
                        EXPECT_EQ(after, before) << "nothing logged";
                        EXPECT_EQ(g->EventLog, memoryLog);
                        // Ending the run in memory on day one still deletes its save, although
                        // nothing is logged.
                        EXPECT_EQ(saveLeft, newGame) << "a new game leaves a day-one save alone";
                        continue;
                    }
                    EXPECT_FALSE(saveLeft);
                    // The log in memory grows by one for a new game as well, where it was empty
                    // after the wipe and now holds just the end entry.
                    ASSERT_EQ(g->EventLog.size(), memoryLog.size() + 1);
                    EXPECT_EQ(g->EventLog.back()[3], end.code) << "the end entry goes to the run in memory";
                    // Checked before the full case leaves the loop, since a win raises the
                    // difficulty and sets the time even when the log takes no more runs. From 0 a
                    // win leads to 2.
                    EXPECT_EQ(after.UnBlockDifficulty, end.won ? 2 : 0);
                    EXPECT_EQ(g->UnBlockDifficulty, after.UnBlockDifficulty);
                    EXPECT_EQ(after.ShortAllTime,
                              (end.won ? std::array<int, 2>{42, 10} : std::array<int, 2>{}));
                    if (full) {
                        EXPECT_EQ(after.fileLogs, before.fileLogs) << "a full log takes no more runs";
                        continue;
                    }
                    ASSERT_EQ(after.fileLogs.size(), before.fileLogs.size() + 1);
                    const FileLogNew& log = after.fileLogs.back();
                    EXPECT_EQ(log.Succee, end.won);
                    // Compared with the saved run: for a new game the fields in memory are wiped,
                    // so values taken from there would differ.
                    EXPECT_EQ(log.AllFightTimes, saved.AllFightTimes);
                    EXPECT_EQ(log.NowTime, saved.NowTime);
                    EXPECT_EQ(log.AllTime, saved.AllTime);
                    EXPECT_EQ(log.EquipItems, saved.EquipItems);
                    ASSERT_EQ(log.DeckForSave.size(), saved.DeckForSave.size());
                    for (const Globle::CardForSaveNew& card : log.DeckForSave) {
                        // FillRun left the first card at a NowHealth of 1, so the log must have
                        // raised it.
                        EXPECT_EQ(card.NowHealth, card.Health) << "logged at full health";
                    }
                    ASSERT_EQ(log.EventLog.size(), saved.EventLog.size() + 1);
                    // Built from the logged run: its date, its enemy, the owner of its hero's city.
                    std::vector<int> expected = {saved.Year, saved.Mouth, saved.Day, end.code};
                    // A won run gives 2, 5, 17, -2 and then the number of LongYa; a lost one ends
                    // after its code.
                    expected.insert(expected.end(), end.args.begin(), end.args.end());
                    EXPECT_EQ(log.EventLog.back(), expected);
                }
            }
        }
    }
}

// ---- Tower meta records ----

TEST_F(GloblePersistTest, TowerMetaRecordsRoundTrip) {
    ChooseSlot(1, FileDateNew{});
    g->ChangePataShopPoint(500);
    // Option 3 is bought twice and job lock 1 once, the first argument choosing between the two
    // lists. The points go 500 - 120 - 130 - 50 = 200.
    g->ChangePataShopOption(false, 3, 120);
    g->ChangePataShopOption(false, 3, 130);
    g->ChangePataShopOption(true, 1, 50);
    // Switching off keeps the rank and turns its sign, 2 to -2, so switching on again can bring
    // the 2 back.
    g->OpenPataShopOption(3, false);
    EXPECT_EQ(g->PataShopOption[3], -2);
    g->Year = 3;
    g->Day = 4;
    // Stores 3/4 as the best. The later 2/9 loses although its day is higher, because the year is
    // compared first.
    g->PataMaxDateAdd();
    g->Year = 2;
    g->Day = 9;
    g->PataMaxDateAdd(); // lower rank: the best stays
    // Cleared in memory, so the values checked below must have come from the file through
    // RefreshFile.
    g->PataShopPoint = 0;
    g->PataShopOption = {};
    g->PataShopJobLock = {};
    g->RefreshFile();
    EXPECT_EQ(g->PataShopPoint, 200);
    EXPECT_EQ(g->PataShopOption[3], -2);
    EXPECT_EQ(g->PataShopJobLock, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(g->PataMaxRank, (std::array<int, 2>{3, 4}));
    g->OpenPataShopOption(3, true);
    g->RefreshFile();
    EXPECT_EQ(g->PataShopOption[3], 2);
}

TEST_F(GloblePersistTest, TowerStepAtTheLastStepDoesNotAdvance) {
    ChooseSlot(1, FileDateNew{});
    struct Case {
        int day;
        int expectedDay;
        std::array<int, 2> expectedBest;
    };
    // A rank has ten steps here, so day 10 stays and records no best, while day 4 becomes 5 and
    // stores 1/5. The last step comes first, because a best of 1/5 would still be in the profile
    // afterwards.
    const Case cases[] = {{10, 10, {0, 0}}, {4, 5, {1, 5}}};
    for (const Case& c : cases) {
        g->ActNumber = 0;
        g->Year = 1;
        g->Mouth = 10;
        g->Day = c.day;
        g->EquipItems = {0, 0, 0, 0, 0, 41, 0, 0, 0};
        // Set again for each case, so both end at 100 + 80 = 180, also at the last step where the
        // day does not move.
        g->Money = 100;
        g->PataProgressAdd();
        EXPECT_EQ(g->Day, c.expectedDay);
        EXPECT_EQ(g->Money, 180) << "item 41 pays on every step";
        // Read from the profile on disk, so the best rank must have been written and not just
        // changed in memory.
        EXPECT_EQ(SaveTexts::readTowerRecords(ReadProfile(1).Dates).PataMaxRank, c.expectedBest);
    }
}

TEST_F(GloblePersistTest, LeftOverTowerRunIsSettledOnceAndItsSaveDeleted) {
    FillRun(0);
    g->BeSaveGame();
    t.openScene(SceneNames::Start);
    // The Start scene registered above creates nothing but the game-state object, so the panel
    // with its tag is made by hand before the tally opens.
    hx::Entity* panel = hx::Entity::create("PataPoint");
    panel->setTag("PataPoint");
    panel->addComponent<PataPointC>();
    // With the counters wiped, the 43 expected at index 16 can come from nowhere but the tower
    // save.
    Wipe(*g);
    g->PataCountDate = {};
    g->PataCoutLog();
    EXPECT_FALSE(g->PataCoutIsOver) << "the tally is open";
    EXPECT_EQ(g->PataCountDate[16], 16 * 3 - 5) << "the left-over run was loaded for the tally";
    EXPECT_FALSE(hx::Files::exists(Data(SaveNew::TowerFile)));
    // Closes the tally by hand. The first call deleted the save, so a second call has to leave
    // this flag true.
    g->PataCoutIsOver = true;
    g->PataCoutLog();
    EXPECT_TRUE(g->PataCoutIsOver) << "no save, nothing to settle";
}

} // namespace
