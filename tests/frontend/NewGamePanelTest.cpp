// The new-game panel clicked through: the countries each job offers and the one it starts on, the lock
// marker and its texts, the difficulty entry kept across profiles, the two-act option into the run.

#include "StartMenuFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace frontendtest {
namespace {

// Real button presses drive the start menu, and the checks read the panel's fields, the visible
// entities, the stored settings and the run's global state. The fixture leaves every test at the
// menu with a new profile in slot 0. A test that needs an unlock or a stored difficulty sets it
// before OpenPanel, because the panel takes its first choices from that state when it opens. From
// there the tests switch jobs, tabs and countries, and the last one confirms and follows the run
// to the map.
class NewGamePanel : public StartMenuFixture {
protected:
    // The base set-up has to run first, since the presses below need its engine and menu. TeachEnd
    // is pressed inside the kTeachSure window that TeachButton brings up, so that question is
    // already answered when a test starts.
    void SetUp() override {
        StartMenuFixture::SetUp();
        OpenStart();
        CreateProfile(0, "新兵");
        Press(Menu()->TeachButton.get());
        Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachEnd");
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void OpenPanel() {
        Press(Menu()->StartGameButton.get());
        ASSERT_TRUE(Shown(Menu()->Window(StartMenuC::kNewGame)));
    }

    int Country() { return static_cast<int>(Choice().ThisCountry); }
    // Countries are numbered from 1 and their buttons from 0, so country 7 is the button at index
    // 6. Checks below that index CountryChoice directly use the shifted number.
    bool Offered(int country) {
        return Shown(Choice().CountryChoice[static_cast<std::size_t>(country - 1)]->entity());
    }
    bool Marker() { return Shown(Choice().BlockCountryButton[0].get()); }
    void PressCountry(int country) {
        Press(Choice().CountryChoice[static_cast<std::size_t>(country - 1)]->entity());
    }
    // Looked up anew on each call, and null if there is no such child or it has no Dropdown; the
    // test that uses it asserts this first.
    hx::ui::Dropdown* Diff() {
        hx::Entity* e = Named(*Choice().Difficulty, "Diff");
        return e ? e->getComponent<hx::ui::Dropdown>() : nullptr;
    }
    const CardDateBase& Cards() { return *G().CardDateBase; }
    // The chosen look: a gold ring drawn over the button.
    static bool Ringed(const hx::ui::Button& b) { return Shown(b.entity()->findChild("Chosen")); }
};

TEST_F(NewGamePanel, ANewProfileOffersEachJobItsCountriesAndMarksTheLockedOne) {
    OpenPanel();
    EXPECT_EQ(Choice().ThisJob, heroDateBase::JobType::fighter);
    EXPECT_EQ(Country(), 3);
    EXPECT_TRUE(Offered(3));
    EXPECT_TRUE(Offered(6));
    EXPECT_FALSE(Offered(1));
    EXPECT_TRUE(Marker());
    for (int job : {2, 3, 4}) {
        EXPECT_FALSE(Shown(Choice().JobChoice[static_cast<std::size_t>(job)]->entity())) << "job " << job;
    }

    // Changing the job replaces the offer: 7 appears, the fighter's 3 goes, and the choice moves
    // from 3 to 1 because 3 is no longer available.
    Press(Choice().JobChoice[1]->entity());
    EXPECT_EQ(Choice().ThisJob, heroDateBase::JobType::Wizard);
    EXPECT_EQ(Country(), 1);
    EXPECT_TRUE(Offered(7));
    EXPECT_FALSE(Offered(3));
    EXPECT_TRUE(Marker());
    EXPECT_FALSE(Choice().JobChoice[1]->interactable); // the chosen job shows as chosen
    EXPECT_TRUE(Ringed(*Choice().JobChoice[1]));
    EXPECT_FALSE(Ringed(*Choice().JobChoice[0]));

    // The button just chosen stops being interactable and the one chosen before, index 0 for
    // country 1, must become so again, or the player could not go back to it.
    PressCountry(7);
    EXPECT_EQ(Country(), 7);
    EXPECT_FALSE(Choice().CountryChoice[6]->interactable);
    EXPECT_TRUE(Choice().CountryChoice[0]->interactable);
    EXPECT_TRUE(Ringed(*Choice().CountryChoice[6]));
    EXPECT_FALSE(Ringed(*Choice().CountryChoice[0])) << "the ring moves with the choice";
    EXPECT_NE(Choice().NowJobTxt->text.find("·"), std::string::npos);
    EXPECT_NE(Choice().NowJobTalkTxt->text.find("故乡龙牙"), std::string::npos);
}

// Country 7 is not the one the mage starts on, so finding it after the tab change shows that the
// choice was carried over and not reset to the first offer.
TEST_F(NewGamePanel, TheTabsKeepTheChosenJobAndACountryBothOffer) {
    OpenPanel();
    Press(Choice().JobChoice[1]->entity());
    PressCountry(7);
    ASSERT_EQ(Choice().ThisJob, heroDateBase::JobType::Wizard);

    Press(Choice().PaperButtons[1].get()); // 塔楼
    EXPECT_EQ(Choice().NowType, 1);
    EXPECT_EQ(Choice().ThisJob, heroDateBase::JobType::Wizard);
    EXPECT_TRUE(Ringed(*Choice().JobChoice[1]));
    EXPECT_FALSE(Ringed(*Choice().JobChoice[0]));
    EXPECT_EQ(Country(), 7) << "the tower offers the mage's country too";
    EXPECT_TRUE(Ringed(*Choice().CountryChoice[6]));

    // Choosing 1 while on the tower tab makes the way back a test of its own: a tab that
    // remembered its own last country would return to 7.
    PressCountry(1);
    Press(Choice().PaperButtons[0].get()); // back on 征途
    EXPECT_EQ(Choice().NowType, 0);
    EXPECT_EQ(Choice().ThisJob, heroDateBase::JobType::Wizard);
    EXPECT_TRUE(Ringed(*Choice().JobChoice[1]));
    EXPECT_EQ(Country(), 1) << "the country chosen on the tower tab is offered here too";
    EXPECT_TRUE(Ringed(*Choice().CountryChoice[0]));
}

// The unlock goes into the loaded profile before the panel opens. The start moves from 3, as with
// a new profile, to 1.
TEST_F(NewGamePanel, AfterAFighterWinTheFighterStartsOnItsUnlockedCountryWithoutTheMarker) {
    Menu()->NowFile.UnBlockFightCountryChoice = {3, 6, 1};
    OpenPanel();
    EXPECT_EQ(Country(), 1);
    EXPECT_TRUE(Offered(1));
    EXPECT_FALSE(Marker());
}

// Both texts are copied before the press because the lock texts overwrite the same labels. The
// steps add up to 1.1 seconds: at 0.5 the lock text must still stand, and after a full second the
// old texts must be back.
TEST_F(NewGamePanel, TheLockMarkerShowsTheLockTextsForASecond) {
    OpenPanel();
    const std::string heading = Choice().NowJobTxt->text;
    const std::string talk = Choice().NowJobTalkTxt->text;
    Press(Choice().BlockCountryButton[0].get());
    EXPECT_EQ(Choice().NowJobTxt->text, Cards().BlockInfo[0]);
    EXPECT_EQ(Choice().NowJobTalkTxt->text, Cards().BlockInfo[1]);
    t.stepSeconds(0.5);
    EXPECT_EQ(Choice().NowJobTxt->text, Cards().BlockInfo[0]);
    t.stepSeconds(0.6);
    EXPECT_EQ(Choice().NowJobTxt->text, heading);
    EXPECT_EQ(Choice().NowJobTalkTxt->text, talk);
}

// The stored 3 is overwritten with 0 as well as ignored, so the setting agrees with the run even
// though no dropdown is shown.
TEST_F(NewGamePanel, WithoutAnUnlockedDifficultyThereIsNoChoiceAndTheRunIsAtZero) {
    hx::Settings::setInt("Difficulty", 3);
    OpenPanel();
    EXPECT_FALSE(Shown(Choice().Difficulty.get()));
    EXPECT_EQ(Choice().NowDifficulty, 0);
    EXPECT_EQ(hx::Settings::getInt("Difficulty", -1), 0);
}

// Two unlocked difficulties give two options, indexes 0 and 1, so the stored 5 becomes 1. Picking
// entry 0 afterwards must change the panel, the setting and the description together.
TEST_F(NewGamePanel, AStoredDifficultyBeyondTheOfferedOnesTakesTheLastAndAChoiceIsStored) {
    G().UnBlockDifficulty = 2;
    hx::Settings::setInt("Difficulty", 5); // chosen with another profile
    OpenPanel();
    ASSERT_TRUE(Shown(Choice().Difficulty.get()));
    ASSERT_NE(Diff(), nullptr);
    EXPECT_EQ(Diff()->options.size(), 2u);
    EXPECT_EQ(Diff()->value(), 1);
    EXPECT_EQ(Choice().NowDifficulty, 1);

    Press(Diff()->entity());
    ASSERT_TRUE(Diff()->isShown());
    // The list may hold children without a DropdownItem, so the entry is found by its index field
    // and not by its position. The loop ends right after the press, so the list is not walked
    // further once the choice is made.
    for (std::size_t i = 0; i < Diff()->list()->childCount(); ++i) {
        auto* item = Diff()->list()->child(i)->getComponentInChildren<hx::ui::DropdownItem>(true);
        if (item && item->index == 0) {
            Press(item->entity());
            break;
        }
    }
    EXPECT_EQ(Choice().NowDifficulty, 0);
    EXPECT_EQ(hx::Settings::getInt("Difficulty", -1), 0);
    EXPECT_EQ(Named(*Choice().Difficulty, "Text")->getComponent<hx::ui::Text>()->text,
              Cards().DifficultyTalk[0]);
}

// The act flag and the country are checked straight after ChoiceOk, before the engine runs on, so
// they must be in the global state by the time the map scene loads.
TEST_F(NewGamePanel, TheTwoActOptionGoesIntoTheRun) {
    OpenPanel();
    Press(Choice().IsActII->entity());
    ASSERT_TRUE(Choice().IsActII->isOn());
    PressCountry(6);
    Press(*Menu()->Window(StartMenuC::kNewGame), "ChoiceOk");
    EXPECT_TRUE(G().IsActTwo);
    EXPECT_EQ(G().NowHero.CountryType, CardDateBase::CountryType::ShengJiao);
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap; }));
}

} // namespace
} // namespace frontendtest
