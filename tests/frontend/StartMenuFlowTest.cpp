// The start menu as a new player meets it, clicked through: the first profile, the tutorial question,
// a new campaign onto the map, back to the menu and continuing the saved campaign, the profile screen's
// rename, choose and delete.

#include "Disk.h"
#include "StartMenuFixture.h"
#include "engine/platform/RecordFile.h"
#include "engine/ui/Text.h"
#include "game/data/FileDateNew.h"
#include "game/data/FileSave.h"

#include <filesystem>

namespace frontendtest {
namespace {

class StartMenuFlow : public StartMenuFixture {
protected:
    // A first launch: a profile made in slot 1, the tutorial skipped, the main menu up.
    void NewPlayerAtTheMenu(std::string_view name = "阿德") {
        OpenStart();
        CreateProfile(0, name);
        Press(Menu()->TeachButton.get());
        Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachEnd");
        ASSERT_TRUE(Shown(Menu()->StartGameButton.get()));
    }

    // Start game, confirm the panel's first choice, and wait for the map.
    void NewCampaign() {
        Press(Menu()->StartGameButton.get());
        Press(*Menu()->Window(StartMenuC::kNewGame), "ChoiceOk");
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap; }));
    }

    FileSave Index() {
        hx::Files::flush();
        FileSave index;
        EXPECT_EQ(hx::loadRecordFile(Data(FileSave::IndexFile), index), hx::LoadStatus::Ok);
        return index;
    }
    FileDateNew Profile(int slot) {
        hx::Files::flush();
        FileDateNew p;
        EXPECT_EQ(hx::loadRecordFile(Data(FileDateNew::path(slot)), p), hx::LoadStatus::Ok);
        return p;
    }
};

TEST_F(StartMenuFlow, FirstLaunchOpensTheProfileScreenThatCannotBeLeftWithoutAProfile) {
    OpenStart();
    EXPECT_TRUE(Shown(Menu()->Window(StartMenuC::kProfiles)));
    EXPECT_FALSE(Shown(Menu()->Title->entity())) << "the title is the menu's, not drawn behind a window";
    EXPECT_FALSE(Shown(Files().Esc.get()));
    for (int i = 0; i < FileC::kSlots; ++i) {
        EXPECT_TRUE(Shown(Files().CreateButton[static_cast<std::size_t>(i)].get())) << "slot " << i;
    }
    t.tapKey(hx::Key::Escape);
    t.step();
    EXPECT_TRUE(Shown(Menu()->Window(StartMenuC::kProfiles)));
    EXPECT_FALSE(Shown(Menu()->Menu.get()));
}

TEST_F(StartMenuFlow, AnEmptyNameMakesProfileHeroInSlotOneAndTheMenuOffersOnlyTheTutorial) {
    OpenStart();
    CreateProfile(0, "   ");
    EXPECT_EQ(Index().FileName[0], "Hero");
    EXPECT_EQ(Index().FileNumber[0], 1);
    EXPECT_EQ(Profile(1).FileName, "Hero");
    EXPECT_EQ(Profile(1).TeachList, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(hx::Settings::getInt("FileNumber"), 1);

    EXPECT_TRUE(Shown(Menu()->Menu.get()));
    EXPECT_FALSE(Shown(Menu()->Window(StartMenuC::kProfiles)));
    t.step();
    EXPECT_TRUE(Shown(Menu()->Title->entity()));
    EXPECT_EQ(Menu()->FileName->text, "Hero");
    EXPECT_TRUE(Shown(Menu()->TeachButton.get()));
    EXPECT_FALSE(Shown(Menu()->StartGameButton.get()));
    EXPECT_FALSE(Shown(Menu()->LoadButton.get()));
    EXPECT_FALSE(Shown(Menu()->PataLoadButton.get()));
}

TEST_F(StartMenuFlow, SkippingTheTutorialIsKeptInTheProfileAndOpensTheNewGameButton) {
    NewPlayerAtTheMenu();
    EXPECT_FALSE(Shown(Menu()->TeachButton.get()));
    EXPECT_EQ(Profile(1).TeachList[0], 1);
    EXPECT_EQ(G().UnBlockTeach[0], 1);
}

TEST_F(StartMenuFlow, PlayingTheTutorialSetsUpItsRunAndLoadsTheMap) {
    OpenStart();
    CreateProfile(0, "学徒");
    Press(Menu()->TeachButton.get());
    ASSERT_TRUE(Shown(Menu()->Window(StartMenuC::kTeachSure)));
    EXPECT_FALSE(Shown(Menu()->Menu.get()));
    Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachStart");
    EXPECT_TRUE(Shown(Menu()->Load.get()));
    EXPECT_EQ(G().Money, 2500); // the tutorial's own run
    EXPECT_EQ(G().NowHero.CountryType, CardDateBase::CountryType::QiQiu);
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap; }));
    EXPECT_EQ(G().UnBlockTeach[0], 0); // not finished by starting it
}

TEST_F(StartMenuFlow, ANewCampaignSetsUpTheRunAndLoadsTheMap) {
    NewPlayerAtTheMenu();
    Press(Menu()->StartGameButton.get());
    ASSERT_TRUE(Shown(Menu()->Window(StartMenuC::kNewGame)));
    EXPECT_FALSE(Shown(Menu()->Menu.get()));
    Press(*Menu()->Window(StartMenuC::kNewGame), "ChoiceOk");
    EXPECT_TRUE(Shown(Menu()->Load.get())); // the loading panel replaces the menu
    EXPECT_FALSE(Shown(Menu()->Window(StartMenuC::kNewGame)));
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap; }));
    EXPECT_EQ(G().ActNumber, 1);
    EXPECT_FALSE(G().AllDeck.empty());
    EXPECT_EQ(G().NowHero.JobType, heroDateBase::JobType::fighter);
    EXPECT_EQ(G().NowHero.CountryType,
              CardDateBase::CountryType::QiQiu); // the fighter's lowest offered country
}

TEST_F(StartMenuFlow, BackAtTheMenuTheSavedCampaignContinuesOntoTheMap) {
    NewPlayerAtTheMenu();
    NewCampaign();
    G().Money = 4321;
    G().BeSaveGame();
    ASSERT_TRUE(Exists(SaveNew::CampaignFile));

    Relaunch();
    ASSERT_TRUE(Shown(Menu()->LoadButton.get()));
    EXPECT_FALSE(Shown(Menu()->PataLoadButton.get()));
    Press(Menu()->LoadButton.get());
    EXPECT_EQ(G().LoadType, 1);
    EXPECT_EQ(G().Money, 4321);
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap; }));
}

TEST_F(StartMenuFlow, QuittingOnTheMapThenRelaunchingContinuesTheSameCampaign) {
    NewPlayerAtTheMenu();
    NewCampaign();
    // The map saves a new campaign as it starts.
    ASSERT_TRUE(t.runUntil([&] { return Exists(SaveNew::CampaignFile); }));
    const std::size_t deck = G().AllDeck.size();
    const int seed = G().RandomSeed;

    Relaunch();
    ASSERT_TRUE(Shown(Menu()->LoadButton.get()));
    Press(Menu()->LoadButton.get());
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap; }));
    EXPECT_EQ(G().AllDeck.size(), deck);
    EXPECT_EQ(G().RandomSeed, seed);
    EXPECT_EQ(G().NowHero.CountryType, CardDateBase::CountryType::QiQiu);
}

TEST_F(StartMenuFlow, ACampaignSavedAtAFightContinuesIntoTheBattle) {
    NewPlayerAtTheMenu();
    NewCampaign();
    G().BeSaveGame();
    hx::Files::flush();
    SaveNew save;
    ASSERT_TRUE(Globle::ReadSaveFile(false, save));
    save.InFight = true;
    hx::saveRecordFile(Data(SaveNew::CampaignFile), save);

    Relaunch();
    Press(Menu()->LoadButton.get());
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::SampleScene; }));
}

TEST_F(StartMenuFlow, ANewTowerRunOverASavedOneKeepsTheSeedDrawnForIt) {
    NewPlayerAtTheMenu();
    G().InsPataDate(heroDateBase::JobType::fighter, CardDateBase::CountryType::QiQiu);
    G().RandomSeed = 111;
    G().BeSaveGame(); // the old tower run, saved with its seed
    ASSERT_TRUE(Exists(SaveNew::TowerFile));
    G().ActNumber = 1;

    Press(Menu()->StartGameButton.get());
    Press(Choice().PaperButtons[1].get());
    ASSERT_EQ(Choice().NowType, 1);
    Press(*Menu()->Window(StartMenuC::kNewGame), "ChoiceOk");
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Tower; }));
    EXPECT_FALSE(Exists(SaveNew::TowerFile)); // settled
    EXPECT_EQ(G().ActNumber, 0);
    EXPECT_NE(G().RandomSeed, 111);
}

TEST_F(StartMenuFlow, RenamingKeepsThePlayTimeTheSlotGathered) {
    NewPlayerAtTheMenu("旧名");
    FileSave index = Index();
    index.AllTime[0] = {5, 12};
    hx::saveRecordFile(Data(FileSave::IndexFile), index);

    Press(*Menu()->Menu, "ChoiceFileButton");
    Press(*Files().Di[0]->entity(), "ChangeName");
    TypeName("新名字");
    EXPECT_EQ(Index().FileName[0], "新名字");
    EXPECT_EQ(Index().AllTime[0], (std::array<int, 2>{5, 12}));
    EXPECT_EQ(Profile(1).FileName, "新名字");
    EXPECT_EQ(Profile(1).TeachList[0], 1); // a rename is not a new profile
    EXPECT_EQ(G().FileName, "新名字");
    EXPECT_TRUE(Shown(Menu()->Window(StartMenuC::kProfiles))); // the player stays on the screen
    Press(Files().Esc.get());
    EXPECT_EQ(Menu()->FileName->text, "新名字");
}

TEST_F(StartMenuFlow, ChoosingAnotherSlotWhileASaveExistsAsksAndOkDeletesBothSaves) {
    NewPlayerAtTheMenu();
    hx::Files::write(Data(SaveNew::TowerFile), "{}");
    hx::Files::flush();
    Press(*Menu()->Menu, "ChoiceFileButton");
    CreateProfile(1, "二号");
    EXPECT_EQ(hx::Settings::getInt("FileNumber"), 1); // made while a save exists: not made current
    EXPECT_TRUE(Shown(Menu()->Window(StartMenuC::kProfiles)));

    Press(Files().ChoiceButton[1].get());
    ASSERT_TRUE(Shown(Files().AreYouSureChoiceNew.get()));
    Press(*Files().AreYouSureChoiceNew, "No");
    EXPECT_EQ(hx::Settings::getInt("FileNumber"), 1);
    EXPECT_TRUE(Exists(SaveNew::TowerFile));

    Press(Files().ChoiceButton[1].get());
    Press(*Files().AreYouSureChoiceNew, "Yes");
    EXPECT_EQ(hx::Settings::getInt("FileNumber"), 2);
    EXPECT_EQ(G().FileName, "二号");
    EXPECT_FALSE(Exists(SaveNew::TowerFile));
    EXPECT_FALSE(Shown(Files().ChoiceButton[1].get())); // the current slot cannot be chosen or deleted
    EXPECT_FALSE(Shown(Files().DelteButton[1].get()));
}

// The run saves are the current profile's (each names the slot it was made in): deleting another slot
// keeps them; only a save of the deleted slot goes with it.
TEST_F(StartMenuFlow, DeletingASlotAsksWithItsNameThenEmptiesItAndKeepsTheCurrentProfilesRuns) {
    NewPlayerAtTheMenu();
    SaveNew current;
    current.FileNumber = 1;
    current.Money = 1234;
    hx::saveRecordFile(Data(SaveNew::CampaignFile), current);
    SaveNew left;
    left.FileNumber = 3;
    hx::saveRecordFile(Data(SaveNew::TowerFile), left);
    hx::Files::flush();
    Press(*Menu()->Menu, "ChoiceFileButton");
    CreateProfile(2, "三号");

    Press(Files().DelteButton[2].get());
    ASSERT_TRUE(Shown(Files().AreYouSure.get()));
    EXPECT_NE(Files().SureText->text.find("三号"), std::string::npos);
    Press(*Files().AreYouSure, "Yes");
    EXPECT_FALSE(Exists(FileDateNew::path(3)));
    EXPECT_EQ(Index().FileNumber[2], 0);
    EXPECT_EQ(Index().AllTime[2], (std::array<int, 2>{0, 0}));
    SaveNew kept;
    ASSERT_TRUE(Globle::ReadSaveFile(false, kept)) << "the current profile's campaign went with another slot";
    EXPECT_EQ(kept.Money, 1234);
    EXPECT_FALSE(Exists(SaveNew::TowerFile)) << "the deleted slot's own save stays";
    EXPECT_TRUE(Shown(Files().CreateButton[2].get()));
    EXPECT_EQ(Index().FileName[0], "阿德"); // the current profile is untouched
    EXPECT_EQ(Profile(1).TeachList[0], 1);
}

// One Escape closes the open dialog of the profile screen, also after a name was typed (the name field
// must not keep its focus while hidden), and a second one leaves the screen.
TEST_F(StartMenuFlow, EscapeClosesEachProfileDialogAtOnceThenTheScreen) {
    NewPlayerAtTheMenu("阿德");
    hx::Files::write(Data(SaveNew::CampaignFile), "{}"); // slot 1 stays current
    hx::Files::flush();
    Press(*Menu()->Menu, "ChoiceFileButton");
    CreateProfile(2, "三号");
    auto escape = [&] {
        t.tapKey(hx::Key::Escape);
        t.step();
    };

    Press(Files().DelteButton[2].get());
    ASSERT_TRUE(Shown(Files().AreYouSure.get()));
    escape();
    EXPECT_FALSE(Shown(Files().AreYouSure.get()));
    EXPECT_TRUE(Exists(FileDateNew::path(3)));

    Press(*Files().Di[0]->entity(), "ChangeName");
    ASSERT_TRUE(Shown(Files().InPut.get()));
    ASSERT_TRUE(Files().InPutText->isFocused());
    escape();
    EXPECT_FALSE(Shown(Files().InPut.get())) << "one press, while typing too";
    EXPECT_EQ(Index().FileName[0], "阿德");

    // The box opens with the shown name chosen: what is typed replaces it.
    Press(*Files().CreateButton[1], "CreateButton");
    ASSERT_EQ(Files().InPutText->text(), "阿德");
    t.input().textInput("二号");
    t.step();
    EXPECT_EQ(Files().InPutText->text(), "二号");
    escape();
    EXPECT_FALSE(Shown(Files().InPut.get()));

    EXPECT_TRUE(Shown(Menu()->Window(StartMenuC::kProfiles)));
    escape();
    EXPECT_FALSE(Shown(Menu()->Window(StartMenuC::kProfiles)));
    EXPECT_TRUE(Shown(Menu()->Menu.get()));
}

// Whether a copy of `file` was moved aside next to it (its name with ".corrupt." added).
bool MovedAside(const std::string& folder, std::string_view file) {
    const std::string prefix = std::string(file.substr(1)) + ".corrupt.";
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().filename().string().rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST_F(StartMenuFlow, AnUnreadableProfileOfTheCurrentSlotIsMovedAsideAndTheSlotShownEmpty) {
    NewPlayerAtTheMenu("一号");
    hx::Files::write(Data(SaveNew::CampaignFile), "{}"); // keeps slot 1 current when slot 2 is made
    Press(*Menu()->Menu, "ChoiceFileButton");
    CreateProfile(1, "二号");
    hx::Files::flush();
    hxtest::putOnDisk(Data(FileDateNew::path(1)), "{\"FileName\": \"一号\", \x01\x02 not a record");

    Relaunch();
    EXPECT_TRUE(MovedAside(t.dataDir(), FileDateNew::path(1)));
    EXPECT_TRUE(Shown(Menu()->Window(StartMenuC::kProfiles)));
    EXPECT_TRUE(Shown(Files().CreateButton[0].get()));
    EXPECT_EQ(Index().FileNumber[0], 0);
    EXPECT_EQ(Index().FileName[1], "二号"); // the other slot is untouched
    EXPECT_EQ(Profile(2).FileName, "二号");
    EXPECT_TRUE(Shown(Files().Esc.get()));
    EXPECT_FALSE(Shown(Menu()->StartGameButton.get())); // no run is offered without a readable profile
}

TEST_F(StartMenuFlow, AnUnreadableSlotIndexIsMovedAsideAndTheSlotsComeBackFromTheProfiles) {
    NewPlayerAtTheMenu("一号");
    hx::Files::flush();
    hxtest::putOnDisk(Data(FileSave::IndexFile), std::string("\0\0garbage", 9));

    Relaunch();
    EXPECT_TRUE(MovedAside(t.dataDir(), FileSave::IndexFile));
    // The slot is back with its name and stays chosen: the menu offers the runs as before.
    EXPECT_EQ(Index().FileName[0], "一号");
    EXPECT_EQ(Index().FileNumber[0], 1);
    EXPECT_FALSE(Shown(Menu()->Window(StartMenuC::kProfiles)));
    EXPECT_TRUE(Shown(Menu()->StartGameButton.get()));
    EXPECT_EQ(Menu()->FileName->text, "一号");
    Press(*Menu()->Menu, "ChoiceFileButton");
    EXPECT_FALSE(Shown(Files().CreateButton[0].get()));
    EXPECT_EQ(Files().NameText[0]->text, "一号");
    EXPECT_TRUE(Shown(Files().CreateButton[1].get()));
    EXPECT_EQ(Profile(1).FileName, "一号"); // the profile itself is not touched
    EXPECT_EQ(Profile(1).TeachList[0], 1);
}

// An index written with the slot empty over a stored profile (as a run cut off between the two writes
// could leave): the profile is shown in its slot again, stays current, and is never created over.
TEST_F(StartMenuFlow, AProfileTheSlotIndexLeftOutIsShownAgainAndNeverCreatedOver) {
    NewPlayerAtTheMenu("一号");
    hx::Files::flush();
    hx::saveRecordFile(Data(FileSave::IndexFile), FileSave{});
    hx::Files::flush();

    Relaunch();
    EXPECT_FALSE(Shown(Menu()->Window(StartMenuC::kProfiles)));
    EXPECT_TRUE(Shown(Menu()->StartGameButton.get()));
    EXPECT_EQ(Menu()->FileName->text, "一号");
    EXPECT_EQ(Index().FileNumber[0], 1) << "the index is mended";
    EXPECT_EQ(Index().FileName[0], "一号");
    Press(*Menu()->Menu, "ChoiceFileButton");
    EXPECT_FALSE(Shown(Files().CreateButton[0].get()));
    EXPECT_EQ(Files().NameText[0]->text, "一号");

    // A screen drawn before the mend would still offer creating there: the profile stays as it is.
    Files().CreatFile(0);
    TypeName("覆盖");
    EXPECT_EQ(Profile(1).FileName, "一号");
    EXPECT_EQ(Profile(1).TeachList[0], 1);
    EXPECT_EQ(Index().FileName[0], "一号");
}

} // namespace
} // namespace frontendtest
