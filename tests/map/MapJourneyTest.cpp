// A player's campaign from the start menu through the real scenes: a new profile and campaign open the
// map and the starting deck is chosen, a click walks the hero into his first fight, the battle opens, the map
// comes back from the won fight, the game is quit and the saved campaign continues on the map where it was
// left.

#include "../frontend/StartMenuFixture.h"
#include "engine/render/Camera.h"
#include "game/battle/GameFightC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"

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
};

TEST_F(MapJourney, FromTheMenuOntoTheMapIntoAFightBackAndOnAfterAQuit) {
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

    // The main city's panel is up: the player puts it away, then steps onto an empty cell he can see
    // clear of the interface; the act's first fight meets him there.
    Map().Events()->ToSmall();
    t.step();
    int target = -1;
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

    // Won: the battle opens the map again.
    G().LoadType = 0;
    t.scenes().load(SceneNames::BigMap);
    ASSERT_TRUE(t.runUntil([&] { return OnMap(); }));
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
