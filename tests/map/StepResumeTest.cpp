// A campaign quit right after a plain step comes back where the hero last stood: on the cell he stepped
// onto, with the step's days and food spent and that cell's roll kept, whichever way the player quit (the
// settings' "back to the menu", the game state still in memory, or closing the game). A quit must neither
// lose a step nor let its cell be rolled again.

#include "../frontend/StartMenuFixture.h"
#include "engine/platform/RecordFile.h"
#include "engine/render/Camera.h"
#include "game/frontend/SettingC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"
#include "tests/support/CaseName.h"

#include <string>
#include <vector>

namespace {

// The run as the player knows it after the step.
struct Stood {
    int cell = -1;
    int cellEvent = 0;
    int year = 0, month = 0, day = 0;
    int food = 0, money = 0;
    std::vector<int> moved;      // cells left in this act
    std::vector<int> usedEvents; // events that may not come again
    friend bool operator==(const Stood&, const Stood&) = default;
};

void PrintTo(const Stood& s, std::ostream* os) {
    *os << "cell " << s.cell << " (event " << s.cellEvent << "), date " << s.year << "-" << s.month << "-"
        << s.day << ", food " << s.food << ", money " << s.money << ", " << s.moved.size() << " cells left, "
        << s.usedEvents.size() << " used events";
}

using frontendtest::kQuits;
using frontendtest::Quit;
using frontendtest::QuitCase;

class StepResume : public frontendtest::StartMenuFixture, public ::testing::WithParamInterface<QuitCase> {
protected:
    BMapC& Map() { return *BMapC::Ins(); }
    // A click on an empty neighbour drawn clear of the interface; the cell's number, -1 for none.
    int ClickAnEmptyNeighbour() {
        for (const auto& c : Map().Grids) {
            if (!c->IsNear || c->TheGrid.EventNumber != 0) {
                continue;
            }
            const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(c->transform().position());
            t.moveMouse(s.x, s.y);
            t.step();
            if (!Globle::IsPointerOverUIObject()) {
                t.click(s.x, s.y);
                t.step();
                return c->Number;
            }
        }
        return -1;
    }

    Stood StoodNow() {
        const Globle& g = G();
        Stood s;
        s.cell = Map().NowGrid->Number;
        s.cellEvent = Map().NowGrid->TheGrid.EventNumber;
        s.year = g.Year;
        s.month = g.Mouth;
        s.day = g.Day;
        s.food = g.Food;
        s.money = g.Money;
        s.moved = g.MovedGridNumber;
        s.usedEvents = g.UsedEvents;
        return s;
    }

    SaveNew RunNow() {
        SaveNew s = G().CreatSaveDate();
        s.NowTime = {};
        s.AllTime = {};
        return s;
    }
};

TEST_P(StepResume, TheResumedRunStandsWhereTheHeroLastStood) {
    t.backend().setDrawing(false);
    NewCampaignOnTheMap("行者");
    ASSERT_FALSE(HasFatalFailure());
    Globle& g = G();
    const int home = Map().NowGrid->Number;

    // A run a few steps into its act (so the step is not the act's forced first fight), the hero wearing
    // item 45, which takes the whole fight chance of a roll: the step onto an empty cell rolls nothing or
    // an event, never a fight.
    g.MovedGridNumber = {home == 0 ? 1 : 0, home};
    ASSERT_FALSE(g.EquipItems.empty());
    g.EquipItems[0] = 45;
    Map().Events()->ToSmall();
    t.step();
    const Stood before = StoodNow();
    const int target = ClickAnEmptyNeighbour();
    ASSERT_GE(target, 0) << "no empty neighbour in the clear";
    t.moveMouse(640, 360);
    ASSERT_TRUE(t.runUntil([&] { return !Map().IsOnMove; }, 600)) << "the step did not end";
    t.step(30);
    ASSERT_FALSE(Map().IsOnFight) << "item 45 worn, yet the roll gave a fight";
    const Stood stepped = StoodNow();
    ASSERT_EQ(stepped.cell, target);
    ASSERT_NE(stepped.day + 30 * stepped.month, before.day + 30 * before.month) << "the step spent no days";
    const bool rolledAnEvent = stepped.cellEvent > 0;
    const SaveNew steppedRun = RunNow();
    const std::vector<GridDateBase::Grid> cells = Map().MapGrids;

    QuitToTheMenu(GetParam().quit);
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().quit == Quit::BackToTheMenu) {
        // The game state of the quit run stays in memory: what the continue reads is the file.
        G().Food += 20;
    }
    ContinueTheRun();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(StoodNow(), stepped);
    EXPECT_EQ(Map().MapGrids, cells) << "the cells differ from those the step left";
    EXPECT_TRUE(RunNow() == steppedRun) << "the continued run differs from the stepped one";
    if (rolledAnEvent) {
        EXPECT_EQ(Map().Events()->NowWindow, BMEventC::kEvent) << "the rolled event was not met again";
    }
    EXPECT_FALSE(Map().IsOnFight);
}

INSTANTIATE_TEST_SUITE_P(Quit, StepResume, ::testing::ValuesIn(kQuits), hxtest::CaseName{});

} // namespace
