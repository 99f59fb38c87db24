// The settings window of the start menu, clicked through: the first start's defaults and what they ask
// of the display and the mixer, each kind of control applied at once and kept across a restart, the
// Escape path, and giving up the saved campaign from the menu.

#include "StartMenuFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/RecordFile.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/FileDateNew.h"
#include "game/frontend/SettingRules.h"

namespace frontendtest {
namespace {

class SettingsPanel : public StartMenuFixture {
protected:
    float MixerDb(const char* name) {
        float db = 0;
        EXPECT_TRUE(hx::AudioSystem::current()->mixer().getFloat(name, db)) << name;
        return db;
    }

    // The menu of a player who has a profile and skipped the tutorial, settings open.
    void OpenSettings() {
        OpenStart();
        CreateProfile(0, "设置");
        Press(Menu()->TeachButton.get());
        Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachEnd");
        Press(*Menu()->Menu, "SetButton");
        ASSERT_TRUE(Shown(Menu()->Window(StartMenuC::kSetting)));
    }

    // Picks option `index` of an open-able dropdown with two clicks.
    void Choose(hx::ui::Dropdown& d, int index) {
        Press(d.entity());
        ASSERT_TRUE(d.isShown());
        for (std::size_t i = 0; i < d.list()->childCount(); ++i) {
            if (auto* item = d.list()->child(i)->getComponentInChildren<hx::ui::DropdownItem>(true);
                item && item->index == index) {
                Press(item->entity());
                return;
            }
        }
        FAIL() << "no option " << index;
    }
};

TEST_F(SettingsPanel, TheFirstStartStoresEveryDefaultAndAppliesDisplayAndSound) {
    OpenStart();
    const std::pair<const char*, int> ints[] = {{"Dpi", 0},
                                                {"FullScreen", 1},
                                                {"Music", 50},
                                                {"Sound", 50},
                                                {"WinBig", 1},
                                                {"Fps", 2},
                                                {"VSync", 1},
                                                {"MinionCard", 1},
                                                {"EnemyCard", 1},
                                                {"ShowButton", 1},
                                                {"ShowGrid", 1},
                                                {"ShowKey", 0},
                                                {"AndroidQuickChoiceItem", 0}};
    for (const auto& [key, value] : ints) {
        ASSERT_TRUE(hx::Settings::has(key)) << key;
        EXPECT_EQ(hx::Settings::getInt(key, -1), value) << key;
    }
    EXPECT_FLOAT_EQ(hx::Settings::getFloat("ScreenSpeed", -1), 1.0f);

    const hx::ScreenMode& mode = t.backend().screenMode();
    EXPECT_EQ(mode.width, 1920);
    EXPECT_EQ(mode.height, 1080);
    EXPECT_TRUE(mode.fullScreen);
    EXPECT_EQ(mode.refreshRate, 60);
    EXPECT_FLOAT_EQ(MixerDb("MusicVolume"), -15.0f);
    EXPECT_FLOAT_EQ(MixerDb("SoundVolume"), -15.0f);
}

TEST_F(SettingsPanel, ResolutionAndFrameRateFromTheirListsAreAskedOfTheScreenAndKept) {
    OpenSettings();
    Choose(*Setting().Dpi, 9);
    EXPECT_EQ(t.backend().screenMode().width, 1024);
    EXPECT_EQ(t.backend().screenMode().height, 720);
    Choose(*Setting().Fps, 3);
    EXPECT_EQ(t.backend().screenMode().refreshRate, 30);
    EXPECT_EQ(t.backend().frameRateCap(), 30);
    Press(Setting().IsFullScreen->entity());
    EXPECT_FALSE(t.backend().screenMode().fullScreen);

    Relaunch();
    EXPECT_EQ(hx::Settings::getInt("Dpi"), 9);
    EXPECT_EQ(t.backend().screenMode().width, 1024);
    EXPECT_FALSE(t.backend().screenMode().fullScreen);
    EXPECT_EQ(Setting().Dpi->value(), 9);
    EXPECT_FALSE(Setting().IsFullScreen->isOn());
}

// A full screen on a display smaller than the stored size, a window the player dragged to a size of
// no list entry: the panel shows the window, and the store keeps the player's choice.
TEST_F(SettingsPanel, TheResolutionAndFullScreenShownAreTheWindowsOwn) {
    struct Case {
        const char* what;
        int width, height;
        bool fullScreen;
        const char* caption;
    };
    const Case cases[] = {
        {"full screen on a 1280x720 display", 1280, 720, true, "1280 × 720"},
        {"a window of no listed size", 1366, 768, false, "1366 × 768"},
        {"the stored size itself", 1920, 1080, true, "1920 × 1080"},
    };
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setting().ColseSetting();
        t.backend().applyScreenMode({c.width, c.height, c.fullScreen, 0});
        t.backend().resize(c.width, c.height);
        t.step();
        Press(*Menu()->Menu, "SetButton");
        ASSERT_TRUE(Shown(Menu()->Window(StartMenuC::kSetting)));
        EXPECT_EQ(Setting().Dpi->captionText->text, c.caption);
        EXPECT_EQ(Setting().IsFullScreen->isOn(), c.fullScreen);
        EXPECT_EQ(hx::Settings::getInt("Dpi"), 0) << "the choice stays stored";
        EXPECT_EQ(hx::Settings::getInt("FullScreen"), 1);
    }
}

TEST_F(SettingsPanel, TogglesStoreOneOrZeroAndVerticalSyncKeepsItsStateAcrossARestart) {
    OpenSettings();
    struct Case {
        hx::Handle<hx::ui::Toggle> SettingC::*toggle;
        const char* key;
        int after;
    };
    const Case cases[] = {{&SettingC::VSync, "VSync", 0},
                          {&SettingC::ShowMinionCard, "MinionCard", 0},
                          {&SettingC::ShowEnemyCard, "EnemyCard", 0},
                          {&SettingC::ShowButton, "ShowButton", 0},
                          {&SettingC::ShowGrid, "ShowGrid", 0},
                          {&SettingC::ShowKey, "ShowKey", 1}};
    for (const Case& c : cases) {
        Press((Setting().*c.toggle)->entity());
        EXPECT_EQ(hx::Settings::getInt(c.key, -1), c.after) << c.key;
    }
    EXPECT_FALSE(t.backend().vsync());

    Relaunch();
    EXPECT_FALSE(t.backend().vsync());
    EXPECT_FALSE(Setting().VSync->isOn());
    EXPECT_TRUE(Setting().ShowKey->isOn());
}

TEST_F(SettingsPanel, TheMusicSliderAtItsLeftEndSilencesTheMusic) {
    OpenSettings();
    // Dragged from the middle of the track to past its left end.
    hx::ui::Slider& music = *Setting().Music;
    const auto c = music.entity()->getComponent<hx::ui::RectTransform>()->worldCorners();
    const float y = (c[0].y + c[2].y) * 0.5f;
    t.moveMouse((c[0].x + c[2].x) * 0.5f, y);
    t.step();
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    t.moveMouse(c[0].x - 60, y);
    t.step();
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    EXPECT_EQ(hx::Settings::getInt("Music", -1), 0);
    EXPECT_FLOAT_EQ(MixerDb("MusicVolume"), -80.0f);
    EXPECT_EQ(Setting().MusicText->text, "0");
    EXPECT_FLOAT_EQ(MixerDb("SoundVolume"), -15.0f);
}

TEST_F(SettingsPanel, EscapeClosesTheGiveUpQuestionFirstThenThePanel) {
    OpenSettings();
    Setting().AreYouSureGiveUp();
    t.tapKey(hx::Key::Escape);
    t.step();
    EXPECT_FALSE(Shown(Setting().SureGiveUp.get()));
    EXPECT_TRUE(Shown(Menu()->Window(StartMenuC::kSetting)));
    t.tapKey(hx::Key::Escape);
    t.step();
    EXPECT_FALSE(Shown(Menu()->Window(StartMenuC::kSetting)));
    EXPECT_TRUE(Shown(Menu()->Menu.get()));
}

TEST_F(SettingsPanel, GivingUpFromTheMenuLogsTheSavedCampaignAndDeletesItsSave) {
    OpenSettings();
    Press(*Menu()->Window(StartMenuC::kSetting), "Close");
    // A campaign played to day 12, saved, then back at the menu: the run in memory is not that one.
    G().InsGlobleDate(heroDateBase::JobType::fighter, CardDateBase::CountryType::QiQiu, 0);
    G().Day = 12;
    G().BeSaveGame();
    OpenStart();
    const std::size_t logsBefore = G().NowProfile()->fileLogs.size();
    Press(*Menu()->Menu, "SetButton");
    ASSERT_TRUE(Shown(Setting().GiveUpButton.get()));
    Press(Setting().GiveUpButton.get());
    Press(*Setting().SureGiveUp, "Yes");
    t.step(2);
    EXPECT_FALSE(Exists(SaveNew::CampaignFile));
    hx::Files::flush();
    FileDateNew profile;
    ASSERT_EQ(hx::loadRecordFile(Data(FileDateNew::path(1)), profile), hx::LoadStatus::Ok);
    ASSERT_EQ(profile.fileLogs.size(), logsBefore + 1);
    // The given-up entry closes the saved run on its own day, not on the fresh run's day one.
    ASSERT_FALSE(profile.fileLogs.back().EventLog.empty());
    ASSERT_GE(profile.fileLogs.back().EventLog.back().size(), 3u);
    EXPECT_EQ(profile.fileLogs.back().EventLog.back()[2], 12);
    EXPECT_FALSE(Shown(Menu()->LoadButton.get()));
}

} // namespace
} // namespace frontendtest
