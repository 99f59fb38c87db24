// A player's campaign from the start menu through the real scenes: a new profile and campaign open the
// map and the starting deck is chosen, the game is quit and continued on the map, a click walks the hero into
// his first fight, the machine player fights it through the battle's input path, the result panel leads back
// to the map, the game is quit and the saved campaign continues on the map where it was left. A lost fight
// ends the run instead: the start menu offers nothing to continue, also after a relaunch.

#include "../frontend/StartMenuFixture.h"
#include "engine/render/Camera.h"
#include "game/battle/GameFightC.h"
#include "game/battle/WinChooseC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"
#include "tests/battle/FightBot.h"

#include <string>
#include <vector>

namespace {

class MapJourney : public frontendtest::StartMenuFixture {
protected:
    BMapC& Map() { return *BMapC::Ins(); }

    bool OnMap() {
        return t.scenes().activeName() == SceneNames::BigMap && BMapC::Ins() && Map().NowGrid &&
               !G().IsFirstStart;
    }

    // The starting-deck choice of a new campaign: the first offers picked until the picks are full, then
    // Yes, page after page, until the choice has closed.
    void ChooseTheStartingDeck() {
        ASSERT_TRUE(t.runUntil(
            [&] { return t.scenes().activeName() == SceneNames::BigMap && BMapC::Ins() && Map().NowGrid; }));
        for (int page = 0; page < 3 && G().IsFirstStart; ++page) {
            hx::Entity* window = Map().Events()->UiWindows[BMEventC::kChoiceDeck].get();
            BMChoicDeckC* choice = window ? window->getComponentInChildren<BMChoicDeckC>(true) : nullptr;
            ASSERT_NE(choice, nullptr);
            for (std::size_t i = 0; i < choice->Cards.size() && !choice->IsFull(); ++i) {
                choice->Cards[i]->getComponent<CardEvents>()->clickevent();
            }
            choice->YesButton->click();
            t.step(2);
        }
        ASSERT_FALSE(G().IsFirstStart) << "the deck choice did not close";
    }

    // From a new profile's new campaign onto the map, the deck chosen, then a click on an empty neighbour
    // in the clear; the act's first fight meets him there and the battle opens. Returns the cell.
    int IntoTheFirstFight() {
        int target = -1;
        [&] {
            OpenStart();
            CreateProfile(0, "阿德");
            Press(Menu()->TeachButton.get());
            Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachEnd");
            Press(Menu()->StartGameButton.get());
            Press(*Menu()->Window(StartMenuC::kNewGame), "ChoiceOk");
            ChooseTheStartingDeck();
            ASSERT_TRUE(t.runUntil([&] { return OnMap(); }));
            t.step();
            EXPECT_EQ(Map().NowGrid->TheGrid.GridBuildType, TableEnums::GridBuildType::MainCity);
            ASSERT_TRUE(Map().BMHero);

            // Quit and continue: the same map, the hero on his main city, the choice not asked again.
            const std::vector<GridDateBase::Grid> cells = Map().MapGrids;
            const int home = Map().NowGrid->Number;
            Relaunch();
            ASSERT_TRUE(Shown(Menu()->LoadButton.get()));
            Press(Menu()->LoadButton.get());
            ASSERT_TRUE(t.runUntil([&] { return OnMap(); }));
            t.step();
            EXPECT_EQ(Map().NowGrid->Number, home);
            EXPECT_EQ(Map().MapGrids, cells);

            // The main city's panel is up: the player puts it away, then steps onto an empty cell he can see
            // clear of the interface; the act's first fight meets him there.
            Map().Events()->ToSmall();
            t.step();
            for (const auto& c : Map().Grids) {
                if (!c->IsNear || c->TheGrid.EventNumber != 0) {
                    continue;
                }
                const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(c->transform().position());
                t.moveMouse(s.x, s.y);
                t.step();
                if (!Globle::IsPointerOverUIObject()) {
                    target = c->Number;
                    t.click(s.x, s.y);
                    t.step();
                    break;
                }
            }
            ASSERT_GE(target, 0) << "no empty neighbour in the clear";
            t.moveMouse(640, 360);
            ASSERT_TRUE(Map().IsOnMove) << "the click started no step";
            ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::SampleScene; }, 900));
            ASSERT_NE(GameFightC::Ins(), nullptr);
            EXPECT_FALSE(G().EnemyNumbersList.empty());
        }();
        return target;
    }

    // The result panel's menu of the fight's outcome, shown, and its button pressed.
    void LeaveTheResult(bool won) {
        WinChooseC* panel = GameFightC::Ins()->WinChoose->getComponent<WinChooseC>();
        hx::Entity* menu = won ? panel->WinMenu.get() : panel->LoseMenu.get();
        ASSERT_TRUE(t.runUntil([&] { return Shown(menu); }, 600)) << "no result menu";
        Press(*menu, "Button");
    }

    // A lost campaign fight: the run is over and the start menu has nothing to continue.
    void ExpectTheRunOver() {
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }));
        t.step(2);
        EXPECT_FALSE(Shown(Menu()->LoadButton.get()));
        Relaunch();
        EXPECT_FALSE(Shown(Menu()->LoadButton.get())) << "the lost run's save is gone";
    }
};

TEST_F(MapJourney, FromTheMenuOntoTheMapIntoAFightBackAndOnAfterAQuit) {
    t.backend().setDrawing(false); // thousands of frames, no picture looked at
    const int target = IntoTheFirstFight();
    ASSERT_FALSE(HasFatalFailure());

    // The machine player fights it; the result panel's button leads on.
    battletest::FightBot bot(t, 20241227);
    const battletest::FightBot::Result fought = bot.Play();
    ASSERT_TRUE(fought.ended) << fought.log;
    LeaveTheResult(fought.won);
    ASSERT_FALSE(HasFatalFailure());
    if (!fought.won) {
        ExpectTheRunOver();
        return;
    }
    // Won: the battle opens the map again.
    ASSERT_TRUE(t.runUntil([&] { return OnMap(); }, 600));
    t.step();
    EXPECT_EQ(Map().NowGrid->Number, target);
    const std::vector<GridDateBase::Grid> cells = Map().MapGrids;

    // Quit and continue.
    Relaunch();
    ASSERT_TRUE(Shown(Menu()->LoadButton.get()));
    Press(Menu()->LoadButton.get());
    ASSERT_TRUE(t.runUntil([&] { return OnMap(); }));
    t.step();
    EXPECT_EQ(Map().NowGrid->Number, target) << "the return from the fight was saved";
    EXPECT_EQ(Map().MapGrids, cells);
    EXPECT_EQ(G().LoadType, 0);
    EXPECT_EQ(G().TempFightTimes, 1);
}

} // namespace
