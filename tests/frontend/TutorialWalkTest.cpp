// The whole tutorial as a new player meets it: from the start menu's 新手教程 through the tutorial map, its
// fight and back, to the start menu with the tutorial finished. The walk reads each page as a player does:
// a reading page steps on by a key; on an action page it finds the gold frames the page draws and acts
// only there (a click, a drag from one frame to another), through the input on the headless clock. A
// page without text, an action page without a visible frame, or a page the player's action does not move
// on fails with the page's (type, number).

#include "TutorialDriver.h"
#include "game/battle/WinChooseC.h"
#include "game/map/BMCityC.h"
#include "tests/battle/FightBot.h"

namespace frontendtest {
namespace {

using Page = TeachPage;

class TutorialWalk : public TutorialDriver {
protected:
    explicit TutorialWalk(int width = 1280, int height = 720) : TutorialDriver(width, height) {}

    // The player's own fight after the guided pages, then the result panel's pages and the way back.
    void WinAndReturn() {
        // The rest is the player's own fight against the tutorial's wave, nothing weakened: the fight bot
        // plays it as a player who reads the board.
        // Nothing of it is looked at here (TutorialFightTest plays it through): undrawn, it takes the
        // 1080p walk a fraction of the time.
        t.backend().setDrawing(false);
        const battletest::FightBot::Result r = battletest::FightBot(t, 1).Play();
        t.backend().setDrawing(true);
        ASSERT_TRUE(r.ended) << r.log;
        ASSERT_TRUE(r.won) << "lost in round " << r.rounds << "\n" << r.log;
        ASSERT_TRUE(Fight().IsFightOver);
        ASSERT_GT(Fight().HeroC->NowHealth, 0) << "the tutorial's fight was lost";
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(20, 2); }, 600));
        // The page about the recruits leaves them in view.
        ASSERT_TRUE(t.runUntil([&] { return RecruitAreas().size() == 4; }, 600));
        t.step(2);
        const auto box = BoxArea();
        ASSERT_TRUE(box) << Name(Guided(20, 2)) << " shows no box";
        for (const TeachRules::Area& recruit : RecruitAreas()) {
            EXPECT_EQ(TeachRules::SharedArea(*box, recruit), 0)
                << Name(Guided(20, 2)) << ": the box covers a recruit at " << recruit.x << "," << recruit.y;
        }
        PlayUntil([&] { return Teach() == Guided(22, 1); }, "tutorial-end");
        if (HasFatalFailure()) {
            return;
        }
        TheLastPageEndsOnOnePress();
    }

    // The recruits' frames on the result panel, overlay canvas units.
    std::vector<TeachRules::Area> RecruitAreas() const {
        std::vector<TeachRules::Area> out;
        const WinChooseC* panel = Fight().WinChoose ? Fight().WinChoose->getComponent<WinChooseC>() : nullptr;
        const hx::ui::Canvas* overlay = Pages() ? Pages()->entity()->getComponent<hx::ui::Canvas>() : nullptr;
        for (std::size_t i = 0; panel && overlay && i < panel->cardDi.size(); ++i) {
            const hx::Entity* frame = panel->cardDi[i].get();
            if (auto a = frame && frame->activeInHierarchy() ? TeachHighlight::AreaOf(*frame, *overlay)
                                                             : std::nullopt) {
                out.push_back(*a);
            }
        }
        return out;
    }

    // Where a window's element shows on screen: its corners in pixels.
    static std::array<float, 4> OnScreen(const hx::Entity& e) {
        const auto c = e.getComponent<hx::ui::RectTransform>()->worldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    static hx::Vec2 Middle(const hx::Entity& e) {
        const std::array<float, 4> r = OnScreen(e);
        return {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
    }
    void ExpectAt(const hx::Entity& e, const std::array<float, 4>& at, const char* when) {
        const std::array<float, 4> now = OnScreen(e);
        for (std::size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(now[i], at[i], 1.0f) << e.name() << " moved " << when;
        }
    }

    // The city panel's 前往下一幕 stays where the player sees it when the last page lifts it; presses on the
    // panel beside it do nothing but remind; one press on it ends the tutorial.
    void TheLastPageEndsOnOnePress() {
        BMEventC* events = BMapC::Ins()->getComponent<BMEventC>();
        hx::Entity* panel = events->UiWindows[0].get();
        ASSERT_TRUE(Shown(panel)) << "the city panel is not open on " << Name(Guided(22, 1));
        BMCityC* city = panel->getComponentInChildren<BMCityC>(true);
        ASSERT_NE(city, nullptr);
        hx::Entity* next = city->Buttons.back().get();
        ASSERT_TRUE(Shown(next)) << "the taken end city offers no next act";
        const std::array<float, 4> shown = OnScreen(*next);
        hx::Entity* leave = Named(*panel, "Close");
        hx::Entity* loot = Named(*panel, "Loot");
        ASSERT_TRUE(Shown(leave) && Shown(loot));
        const hx::Vec2 atLeave = Middle(*leave);
        const hx::Vec2 atLoot = Middle(*loot);
        Shot("tutorial-end-22-1");
        Key();
        ASSERT_EQ(Teach(), Guided(23, 0));
        const std::vector<Frame> frames = AwaitFrames(Guided(23, 0));
        ASSERT_EQ(frames.size(), 1u) << Name(Guided(23, 0)) << " frames one button";
        EXPECT_EQ(frames.front().target, next);
        ExpectBoxClearOfFrames(Guided(23, 0));
        ExpectAt(*next, shown, "when the last page lifted it");
        Shot("tutorial-end-23-0");

        const int money = G().Money;
        const int day = G().Day;
        for (const hx::Vec2 beside : {atLeave, atLoot}) {
            PressAt(beside);
            t.step(5);
            EXPECT_EQ(Teach(), Guided(23, 0)) << "a press beside the framed button turned the last page";
            EXPECT_TRUE(Shown(panel)) << "a press beside the framed button closed the city panel under it";
            EXPECT_EQ(HintText(*MapPages()), "先操作金色框标出的目标")
                << "a press beside the frame says nothing";
            ExpectAt(*next, shown, "after a press beside it");
        }
        EXPECT_EQ(G().Money, money) << "the city was looted in the middle of the tutorial";
        EXPECT_EQ(G().Day, day);

        PressAt(frames.front().centre);
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }, 600))
            << "one press on the framed 前往下一幕 did not end the tutorial";
        t.step(2);
    }

    // The whole tutorial, as a new player plays it.
    void PlayItThrough();
};

class TutorialWalkAt1080p : public TutorialWalk {
protected:
    TutorialWalkAt1080p() : TutorialWalk(1920, 1080) {}
};

// A reading page turns on a press anywhere, and that press turns only the page: landing on the restore
// button under it, it does not open the city panel the next page asks the player to open.
TEST_F(TutorialWalk, APressThatTurnsAReadingPageReachesNothingUnderIt) {
    StartTheTutorial();
    ASSERT_FALSE(HasFatalFailure());
    BMEventC* events = BMapC::Ins()->getComponent<BMEventC>();
    ASSERT_TRUE(events && events->ToBigButton && events->ToBigButton->activeInHierarchy());
    ASSERT_FALSE(Shown(events->UiWindows[0].get()));
    Key(); // the map's first page
    t.step(30);
    const Page before = Teach();
    ASSERT_EQ(before[1], 1);
    // A real press: down and up a few frames apart.
    const auto c = events->ToBigButton->getComponent<hx::ui::RectTransform>()->worldCorners();
    t.moveMouse((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    t.step();
    t.input().pressMouse(hx::MouseButton::Left);
    t.step(3);
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step(2);
    EXPECT_NE(Teach(), before) << "the press turned no page";
    EXPECT_FALSE(Shown(events->UiWindows[0].get())) << "the press also opened the city panel under the page";
}

TEST_F(TutorialWalk, FromTheStartMenuToItsEnd) {
    PlayItThrough();
}

TEST_F(TutorialWalkAt1080p, FromTheStartMenuToItsEnd) {
    PlayItThrough();
}

void TutorialWalk::PlayItThrough() {
    StartTheTutorial();
    if (HasFatalFailure()) {
        return;
    }
    WalkTheMap();
    if (HasFatalFailure()) {
        return;
    }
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
} // namespace frontendtest
