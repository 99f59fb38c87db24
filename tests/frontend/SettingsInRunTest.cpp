// The settings panel in the campaign map: opened from the top bar, back to the start menu and on with
// the saved campaign, giving the run up, and Escape closing it.

#include "StartMenuFixture.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "game/data/FileDateNew.h"
#include "game/frontend/SettingCLayout.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/TopC.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"

#include <cstdlib>

namespace frontendtest {
namespace {

class SettingsInRun : public StartMenuFixture {
protected:
    // A new player's first campaign, on the map, with the map's panel open.
    void OnTheMapWithSettingsOpen() {
        OpenStart();
        CreateProfile(0, "行者");
        Press(Menu()->TeachButton.get());
        Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachEnd");
        Press(Menu()->StartGameButton.get());
        Press(*Menu()->Window(StartMenuC::kNewGame), "ChoiceOk");
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap; }));
        TakeTheStartingDeck();
        ASSERT_NE(Panel(), nullptr);
        EXPECT_FALSE(Shown(Panel()->entity()));
        // Through the top bar's settings button, as a player opens it.
        TopC* top = t.findComponent<TopC>();
        ASSERT_NE(top, nullptr);
        Press(top->Setting->entity());
        ASSERT_TRUE(Shown(Panel()->entity()));
    }

    SettingC* Panel() const { return SettingC::InScene(); }

    // A new campaign opens on the choice of the starting cards: the first offers, confirmed.
    void TakeTheStartingDeck() {
        auto open = [] {
            BMapC* map = BMapC::Ins();
            hx::Entity* w = map ? map->Events()->UiWindows[BMEventC::kChoiceDeck].get() : nullptr;
            return w && w->activeInHierarchy() ? w->getComponent<BMChoicDeckC>() : nullptr;
        };
        ASSERT_TRUE(t.runUntil([&] { return open() || (BMapC::Ins() && !G().IsFirstStart); }, 30));
        if (BMChoicDeckC* choice = open()) {
            for (const auto& face : choice->Cards) {
                if (face->entity()->activeInHierarchy() && !choice->IsFull()) {
                    face->getComponent<CardEvents>()->clickevent();
                }
            }
            choice->YesButton->click();
        }
        ASSERT_TRUE(t.runUntil([&] { return !open() && !G().IsFirstStart; }, 30));
        t.step(2);
    }
};

TEST_F(SettingsInRun, BackToTheMenuAndTheSavedCampaignGoesOn) {
    OnTheMapWithSettingsOpen();
    G().Money = 777;
    G().BeSaveGame(); // a save point of the map
    Press(Panel()->BackStartButton.get());
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }));
    t.step(2);
    ASSERT_TRUE(Shown(Menu()->LoadButton.get()));
    G().Money = 0;
    Press(Menu()->LoadButton.get());
    EXPECT_EQ(G().Money, 777);
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap; }));
}

TEST_F(SettingsInRun, GivingUpLogsTheRunDeletesItsSaveAndReturnsToTheMenu) {
    OnTheMapWithSettingsOpen();
    G().Day = 9;
    G().BeSaveGame();
    Panel()->MakeUISameWithDate();
    ASSERT_TRUE(Shown(Panel()->GiveUpButton.get()));
    Press(Panel()->GiveUpButton.get());
    Press(*Panel()->SureGiveUp, "Yes");
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }));
    t.step(2);
    EXPECT_FALSE(Exists(SaveNew::CampaignFile));
    EXPECT_FALSE(Shown(Menu()->LoadButton.get()));
    hx::Files::flush();
    FileDateNew profile;
    ASSERT_EQ(hx::loadRecordFile(Data(FileDateNew::path(1)), profile), hx::LoadStatus::Ok);
    ASSERT_FALSE(profile.fileLogs.empty());
    EXPECT_FALSE(profile.fileLogs.back().Succee);
}

TEST_F(SettingsInRun, EscapeClosesThePanelOnTheMap) {
    OnTheMapWithSettingsOpen();
    t.step();
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/bigmap-settings.png"));
    }
    t.tapKey(hx::Key::Escape);
    t.step();
    EXPECT_FALSE(Shown(Panel()->entity()));
    EXPECT_EQ(t.scenes().activeName(), SceneNames::BigMap);
}

TEST_F(SettingsInRun, TheTopBarsPressClosesTheInnermostPartThenOpensAgain) {
    OnTheMapWithSettingsOpen();
    // One press a frame, as a player's.
    Panel()->AreYouSureGiveUp();
    Panel()->Toggle();
    EXPECT_FALSE(Shown(Panel()->SureGiveUp.get()));
    EXPECT_TRUE(Shown(Panel()->entity()));
    t.step();
    Panel()->Toggle();
    EXPECT_FALSE(Shown(Panel()->entity()));
    t.step();
    Panel()->Toggle();
    EXPECT_TRUE(Shown(Panel()->entity()));
    Panel()->Toggle(); // a second press in the frame that opened it closes it again
    EXPECT_FALSE(Shown(Panel()->entity()));
}

// A player's Escape: one key press, one frame. A new campaign shows its first city's panel; the deck view
// opens over it and the settings panel over both.
TEST_F(SettingsInRun, OneEscapeClosesOnlyTheInnermostOpenThingOnTheMap) {
    OnTheMapWithSettingsOpen();
    TopC* top = t.findComponent<TopC>();
    auto escape = [&] {
        t.tapKey(hx::Key::Escape);
        t.step();
    };
    const auto& windows = BMapC::Ins()->Events()->UiWindows;
    hx::Entity* city = windows[BMEventC::kCity].get();
    hx::Entity* deck = windows[BMEventC::kDeckShow].get();
    ASSERT_TRUE(Shown(city));

    escape();
    ASSERT_FALSE(Shown(Panel()->entity()));
    Press(*top->entity(), "Deck");
    ASSERT_TRUE(Shown(deck));
    Press(top->Setting->entity());
    ASSERT_TRUE(Shown(Panel()->entity()));
    const std::vector<std::pair<const char*, std::array<bool, 3>>> steps = {
        {"the panel closes", {true, true, false}},
        {"the deck view closes", {true, false, false}},
        {"the city panel closes", {false, false, false}},
        {"nothing open: the key opens the panel", {false, false, true}},
    };
    for (const auto& [what, shown] : steps) {
        escape();
        EXPECT_EQ(Shown(city), shown[0]) << what;
        EXPECT_EQ(Shown(deck), shown[1]) << what;
        EXPECT_EQ(Shown(Panel()->entity()), shown[2]) << what;
    }

    // Inside the panel: an open list, then the give-up question, each before the panel itself.
    hx::ui::Dropdown* dpi = Panel()->Dpi.get();
    ASSERT_NE(dpi, nullptr);
    Press(dpi->entity());
    ASSERT_TRUE(dpi->isShown());
    escape();
    EXPECT_FALSE(dpi->isShown());
    EXPECT_TRUE(Shown(Panel()->entity()));
    Panel()->AreYouSureGiveUp();
    ASSERT_TRUE(Shown(Panel()->SureGiveUp.get()));
    escape();
    EXPECT_FALSE(Shown(Panel()->SureGiveUp.get()));
    EXPECT_TRUE(Shown(Panel()->entity()));
    escape();
    EXPECT_FALSE(Shown(Panel()->entity()));
    EXPECT_EQ(t.scenes().activeName(), SceneNames::BigMap);
}

// The same panel in a campaign's fight: opened from the battle's top bar, a setting changed and kept,
// Escape back to the fight, the latest save reloaded into the fight, the run given up.
TEST_F(SettingsInRun, InAFightThePanelReloadsTheFightAndGivesTheCampaignUp) {
    OpenStart();
    CreateProfile(0, "行者");
    Press(Menu()->TeachButton.get());
    Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachEnd");
    Press(Menu()->StartGameButton.get());
    Press(*Menu()->Window(StartMenuC::kNewGame), "ChoiceOk");
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap; }));
    G().Day = 9; // a run that has begun: giving it up is logged
    G().BeSaveGame();
    hx::Files::flush();
    SaveNew save;
    ASSERT_TRUE(Globle::ReadSaveFile(false, save));
    save.InFight = true; // saved as a fight begins
    hx::saveRecordFile(Data(SaveNew::CampaignFile), save);
    auto intoTheFight = [&] {
        ASSERT_TRUE(t.runUntil([&] {
            return t.scenes().activeName() == SceneNames::SampleScene && t.findComponent<TopC>() && Panel();
        }));
        t.step(3);
    };
    auto escape = [&] {
        t.tapKey(hx::Key::Escape);
        t.step();
    };
    Relaunch();
    Press(Menu()->LoadButton.get());
    intoTheFight();

    Press(t.findComponent<TopC>()->Setting->entity());
    ASSERT_TRUE(Shown(Panel()->entity()));
    EXPECT_TRUE(Shown(Panel()->LoadButton.get())) << "the campaign's save is there";
    EXPECT_TRUE(Shown(Panel()->GiveUpButton.get()));
    ASSERT_FALSE(Panel()->ShowKey->isOn()) << "off by default";
    Press(Panel()->ShowKey->entity());
    EXPECT_EQ(hx::Settings::getInt("ShowKey"), 1);
    escape();
    EXPECT_FALSE(Shown(Panel()->entity()));
    EXPECT_EQ(t.scenes().activeName(), SceneNames::SampleScene);

    Press(t.findComponent<TopC>()->Setting->entity());
    Press(Panel()->LoadButton.get());
    intoTheFight(); // through the start menu, which resumes a save made in a fight into the battle
    EXPECT_EQ(hx::Settings::getInt("ShowKey"), 1);

    Press(t.findComponent<TopC>()->Setting->entity());
    Press(Panel()->GiveUpButton.get());
    ASSERT_TRUE(Shown(Panel()->SureGiveUp.get()));
    escape();
    EXPECT_FALSE(Shown(Panel()->SureGiveUp.get())) << "Escape takes the question back first";
    EXPECT_TRUE(Shown(Panel()->entity()));
    Press(Panel()->GiveUpButton.get());
    Press(*Panel()->SureGiveUp, "Yes");
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }));
    t.step(2);
    EXPECT_FALSE(Exists(SaveNew::CampaignFile));
    EXPECT_FALSE(Shown(Menu()->LoadButton.get()));
    hx::Files::flush();
    FileDateNew profile;
    ASSERT_EQ(hx::loadRecordFile(Data(FileDateNew::path(1)), profile), hx::LoadStatus::Ok);
    ASSERT_EQ(profile.fileLogs.size(), 1u);
    EXPECT_FALSE(profile.fileLogs.back().Succee);
}

} // namespace
} // namespace frontendtest
