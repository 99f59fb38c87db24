// The hero portrait of the map and the tower: hover highlight and the click that opens the stats window.

#include "game/hero/HeroStatsShow.h"

#include "TestEngine.h"
#include "engine/platform/Log.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"

#include <gtest/gtest.h>

namespace {

// Calls the pointer handlers of the hero portrait directly, without a mouse, and checks the
// highlight, the window request and the tutorial state. SetUp wires the portrait to a hero whose
// highlight child starts hidden, all before the first step. Opening a window shows up only as a
// logged warning, so the click tests compare the warning count before and after the click.
class HeroStatsShowTest : public ::testing::Test {
protected:
    hxtest::TestEngine t;
    Globle* g = nullptr;
    HeroC* hero = nullptr;
    HeroStatsShow* show = nullptr;

    void SetUp() override {
        g = Globle::createForScene();
        ASSERT_NE(g, nullptr);
        hx::Entity* e = hx::Entity::create("Hero");
        hero = e->addComponent<HeroC>();
        hx::Entity* choice = e->createChild("ChoiceThis");
        choice->setActive(false);
        hero->ChoiceThis = choice;
        show = e->addComponent<HeroStatsShow>();
        show->HeroC = hero;
        t.step();
    }
    int Warnings() { return hx::Log::count(hx::LogLevel::Warning); }
};

TEST_F(HeroStatsShowTest, HoverLightsThePortrait) {
    show->onPointerEnter({});
    EXPECT_TRUE(hero->ChoiceThis->activeSelf());
    show->onPointerExit({});
    EXPECT_FALSE(hero->ChoiceThis->activeSelf());
}

TEST_F(HeroStatsShowTest, ClickInATowerRunOpensTheTowersStatsWindow) {
    // ActNumber 0 together with a live PataC leads to the tower's window; the map test uses 1.
    g->ActNumber = 0;
    auto* tower = hx::Entity::create("PataC")->addComponent<PataC>();
    ASSERT_EQ(PataC::Ins(), tower);
    const int before = Warnings();
    show->onPointerClick({});
    EXPECT_EQ(Warnings(), before + 1) << "the tower's stats window (a seam) was asked for";
}

TEST_F(HeroStatsShowTest, ClickOnTheMapOpensTheMapWindowAndMovesTheTutorialOn) {
    g->ActNumber = 1;
    hx::Entity* mapObject = hx::Entity::create("BMapC");
    mapObject->addComponent<BMapC>();
    auto* events = mapObject->addComponent<BMEventC>();
    hx::Entity* teach = hx::Entity::create("Teach");
    teach->addComponent<TeachC>();
    // The click reaches the tutorial through the map's event component, so Teach must be set
    // before it.
    events->Teach = teach;
    g->UnBlockTeach = {0, 1, 6, 0};
    const int before = Warnings();
    show->onPointerClick({});
    // The window is a seam here (one warning); the tutorial moved on to the stats page.
    EXPECT_EQ(Warnings(), before + 1);
    EXPECT_EQ(g->UnBlockTeach, (std::array<int, 4>{0, 1, 6, 1}));
}

TEST_F(HeroStatsShowTest, GuidedTutorialPageOnAnotherSubjectTakesTheClick) {
    g->ActNumber = 0;
    hx::Entity::create("PataC")->addComponent<PataC>();
    // The third entry is 3 here and 6 in the map test. With 3 the click asks for no window,
    // although the tower is present just as in the tower test.
    g->UnBlockTeach = {0, 1, 3, 0};
    const int before = Warnings();
    show->onPointerClick({});
    EXPECT_EQ(Warnings(), before);
}

} // namespace
