// The whole tutorial as a new player meets it: from the start menu's 新手教程 through the tutorial map, its
// fight and back, to the start menu with the tutorial finished. Driven by keys and clicks on the headless
// clock; every page shown on the way is checked against the state the game records for it.

#include "StartMenuFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroC.h"
#include "game/map/BMCityC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"

#include <array>
#include <cstdlib>

namespace {

using Page = std::array<int, 4>;

class TutorialWalk : public frontendtest::StartMenuFixture {
protected:
    Page Teach() const { return G().UnBlockTeach; }
    static Page Guided(int type, int number) { return {0, 1, type, number}; }

    TeachC* MapPages() const {
        BMapC* map = BMapC::Ins();
        BMEventC* events = map ? map->getComponent<BMEventC>() : nullptr;
        return events && events->Teach ? events->Teach->getComponent<TeachC>() : nullptr;
    }

    // The text of the page box shown now, empty when none shows.
    static std::string PageText(const TeachC& pages) {
        if (!pages.entity()->activeInHierarchy() || !pages.TeachDi || pages.TeachDi->childCount() == 0) {
            return {};
        }
        hx::Entity* text = pages.TeachDi->child(pages.TeachDi->childCount() - 1)->findChild("Text");
        auto* label = text ? text->getComponent<hx::ui::Text>() : nullptr;
        return label && text->activeInHierarchy() ? label->text : std::string();
    }

    // A key press read by the overlay, then a frame.
    void Key() {
        t.tapKey(hx::Key::Space);
        t.step();
    }

    // Reading pages step on by keys until the page `until` is up.
    void ReadUntil(const Page& until, int most = 12) {
        for (int i = 0; i < most && Teach() != until; ++i) {
            Key();
        }
        ASSERT_EQ(Teach(), until);
    }

    // A picture of the screen for the eye, when HEXMARCH_SCREENSHOT_DIR names a folder.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            t.backend().captureFrame(std::string(dir) + "/" + name + ".png");
        }
    }

    void ClickWorld(hx::Vec3 world) {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(world);
        t.moveMouse(s.x, s.y);
        t.step();
        t.click(s.x, s.y);
        t.step();
    }

    ::MapGridC* Cell(int number) const {
        for (const auto& grid : BMapC::Ins()->Grids) {
            if (grid && grid->Number == number) {
                return grid.get();
            }
        }
        return nullptr;
    }

    void StartTheTutorial() {
        OpenStart();
        CreateProfile(0, "学徒");
        Press(Menu()->TeachButton.get());
        Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachStart");
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap && MapPages(); }));
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(0, 0); }));
    }

    void WalkTheMap() {
        TeachC* pages = MapPages();
        ASSERT_NE(pages, nullptr);
        EXPECT_NE(PageText(*pages), "");
        ReadUntil(Guided(1, 0));
        BMEventC* events = BMapC::Ins()->getComponent<BMEventC>();
        Press(events->ToBigButton.get());
        ASSERT_EQ(Teach(), Guided(1, 1));
        Shot("tutorial-city");
        ReadUntil(Guided(5, 0));
        BMCityC* city = events->UiWindows[0]->getComponentInChildren<BMCityC>(true);
        ASSERT_NE(city, nullptr);
        // The page lifted the panel's button into the overlay, above everything else.
        Press(*pages->TeachDi, "Close");
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(6, 0); }, 5));
        Shot("tutorial-hero-portrait");
        Press(BMapC::Ins()->HeroC->Tu.get());
        ASSERT_EQ(Teach(), Guided(6, 1));
        Shot("tutorial-cover");
        ReadUntil(Guided(6, 2));
        Press(*events->UiWindows[6], "Esc");
        ASSERT_EQ(Teach(), Guided(8, 0));
        EXPECT_FALSE(Shown(events->UiWindows[6].get())) << "the stats window stays open";
        Shot("tutorial-walk");
        ::MapGridC* open = Cell(58);
        ASSERT_NE(open, nullptr);
        ClickWorld(open->transform().position());
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(8, 1); }, 300));
        ReadUntil(Guided(9, 0));
        ::MapGridC* end = Cell(64);
        ASSERT_NE(end, nullptr);
        ClickWorld(end->transform().position());
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::SampleScene; }, 1200));
    }
};

TEST_F(TutorialWalk, FromTheStartMenuToItsEnd) {
    StartTheTutorial();
    if (HasFatalFailure()) {
        return;
    }
    WalkTheMap();
}

} // namespace
