// The whole tutorial as a new player meets it: from the start menu's 新手教程 through the tutorial map, its
// fight and back, to the start menu with the tutorial finished. Driven by keys and clicks on the headless
// clock; every page shown on the way is checked against the state the game records for it.

#include "TutorialDriver.h"
#include "engine/platform/Random.h"
#include "game/battle/WinChooseC.h"
#include "tests/battle/FightBot.h"

#include <cstdint>

namespace {

using Page = frontendtest::TeachPage;

class TutorialWalk : public frontendtest::TutorialDriver {
protected:
    static constexpr std::uint32_t kFightSeed = 1;

    // The player's own fight after the guided pages, the result panel's pages and the way back.
    void WinAndReturn() {
        // The sensible machine player fights on from where the pages leave off, with nothing weakened (the
        // fight's seed is set before its guided pages: TutorialFightTest has more of them).
        battletest::FightBot bot(t, kFightSeed);
        const battletest::FightBot::Result fight = bot.Play();
        ASSERT_TRUE(fight.ended) << fight.log;
        ASSERT_TRUE(fight.won) << "the tutorial's fight was lost in round " << fight.rounds << "\n"
                               << fight.log;
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(20, 2); }, 600));
        Shot("tutorial-won");
        ReadUntil(Guided(21, 0));
        WinChooseC* panel = Fight().WinChoose->getComponent<WinChooseC>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(Shown(panel->CardChoose.get())) << "the tutorial's fight offers recruits";
        Shot("tutorial-recruit");
        for (const auto& offer : panel->cardCs) {
            if (offer && offer->entity()->activeInHierarchy()) {
                EXPECT_NE(offer->TheCard.Name, "未定") << "card " << offer->TheCard.Number << " has no row";
            }
        }
        Press(panel->cardCs[0]->entity());
        ASSERT_EQ(Teach(), Guided(22, 0));
        Press(*panel->WinMenu, "Button"); // 继续
        ASSERT_TRUE(
            t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap && MapPages(); }, 1200));
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(22, 1); }, 300));
        Shot("tutorial-back-on-the-map");
        ReadUntil(Guided(23, 0));
        Shot("tutorial-next-act");
        Press(*MapPages()->TeachDi, "GoNextAct");
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }, 600));
        t.step(2);
    }
};

TEST_F(TutorialWalk, FromTheStartMenuToItsEnd) {
    StartTheTutorial();
    if (HasFatalFailure()) {
        return;
    }
    WalkTheMap();
    if (HasFatalFailure()) {
        return;
    }
    hx::Random::initState(static_cast<int>(kFightSeed));
    GuidedFight();
    if (HasFatalFailure()) {
        return;
    }
    WinAndReturn();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(Teach(), (Page{1, 0, 0, 0}));
    EXPECT_TRUE(Shown(Menu()->StartGameButton.get())) << "a finished tutorial offers the campaign";
    EXPECT_FALSE(Shown(Menu()->TeachButton.get()));
    EXPECT_FALSE(Exists(SaveNew::CampaignFile)) << "the tutorial's run is not kept";
}

} // namespace
