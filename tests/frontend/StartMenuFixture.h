#pragma once

// Scene "Start" as the game opens it (the real scenes, the content pack, the engine's services) on the
// headless clock, played through the pointer: a press is a click at the middle of the object's rectangle
// on screen. While the game has no "tower" of its own a stand-in scene of that name takes its runs.

#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/GameScenes.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/data/SaveNew.h"
#include "game/frontend/FileC.h"
#include "game/frontend/SettingC.h"
#include "game/frontend/StartChoice.h"
#include "game/frontend/StartMenuC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

namespace frontendtest {

// The two ways a player leaves a campaign on the map: the settings' "back to the menu" (the run's state
// stays in memory) and closing the game (a new process reads the files).
enum class Quit { BackToTheMenu, CloseTheGame };
struct QuitCase {
    const char* name;
    Quit quit;
};
inline constexpr QuitCase kQuits[] = {
    {"BackToTheMenu", Quit::BackToTheMenu},
    {"CloseTheGame", Quit::CloseTheGame},
};
inline void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class StartMenuFixture : public ::testing::Test {
protected:
    explicit StartMenuFixture(int width = 1280, int height = 720)
        : t(hxtest::TestEngine::Options{.systems = true, .width = width, .height = height}) {}

    hxtest::TestEngine t;

    void SetUp() override {
        hexmarch::registerGameScenes(t.scenes());
        // The tower scene is not built yet: a stand-in takes its runs.
        if (!t.scenes().hasScene(SceneNames::Tower)) {
            t.registerScene(SceneNames::Tower, 4, [](hx::Scene&) { Globle::createForScene(); });
        }
    }

    // Opens "Start" and lets its first frames run.
    void OpenStart() {
        t.openScene(SceneNames::Start);
        t.step(2);
        ASSERT_NE(Menu(), nullptr);
    }

    // The game quits and starts again in the same data folder: pending writes done, the settings read
    // back from their file, a fresh game state, and "Start" opened.
    void Relaunch() {
        hx::Settings::save();
        hx::Files::flush();
        hx::Settings::reset();
        if (Globle* g = Globle::Ins()) {
            hx::destroyImmediate(g->entity());
        }
        ASSERT_EQ(Globle::Ins(), nullptr);
        OpenStart();
    }

    StartMenuC* Menu() const { return t.findComponent<StartMenuC>(); }
    FileC& Files() const { return *Menu()->Window(StartMenuC::kProfiles)->getComponent<FileC>(); }
    SettingC& Setting() const { return *Menu()->Window(StartMenuC::kSetting)->getComponent<SettingC>(); }
    StartChoice& Choice() const { return *Menu()->Window(StartMenuC::kNewGame)->getComponent<StartChoice>(); }
    Globle& G() const { return *Globle::Ins(); }

    // The first object named `name` below `root` (depth first, hidden ones too).
    static hx::Entity* Named(hx::Entity& root, std::string_view name) {
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            hx::Entity* c = root.child(i);
            if (c->name() == name) {
                return c;
            }
            if (hx::Entity* found = Named(*c, name)) {
                return found;
            }
        }
        return nullptr;
    }

    static bool Shown(const hx::Entity* e) { return e && e->activeInHierarchy(); }

    // A click of the left button in the middle of the object as drawn, then one frame.
    void Press(hx::Entity* e) {
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->activeInHierarchy()) << e->name() << " is not on screen";
        auto* rt = e->getComponent<hx::ui::RectTransform>();
        ASSERT_NE(rt, nullptr) << e->name();
        const auto c = rt->worldCorners();
        t.click((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
        t.step();
    }
    void Press(hx::Entity& root, std::string_view name) {
        hx::Entity* e = Named(root, name);
        ASSERT_NE(e, nullptr) << "no " << name;
        Press(e);
    }

    // Clicks the name box, types `text` and presses its OK button.
    void TypeName(std::string_view text) {
        FileC& f = Files();
        ASSERT_TRUE(Shown(f.InPut.get()));
        Press(f.InPutText->entity());
        f.InPutText->setText("");
        t.input().textInput(std::string(text));
        t.step();
        Press(*f.InPut, "Yes");
    }

    // A new profile in slot position `index` named `name`, through the profile screen.
    void CreateProfile(int index, std::string_view name) {
        Press(*Files().CreateButton[static_cast<std::size_t>(index)], "CreateButton");
        TypeName(name);
    }

    // The map of a campaign under way, its hero on his cell and the deck choice behind him.
    bool OnMap() {
        return t.scenes().activeName() == SceneNames::BigMap && BMapC::Ins() && BMapC::Ins()->NowGrid &&
               !G().IsFirstStart;
    }
    // The starting deck's choice window while it shows.
    BMChoicDeckC* ChoiceShown() const {
        BMapC* map = BMapC::Ins();
        hx::Entity* w = map ? map->Events()->UiWindows[BMEventC::kChoiceDeck].get() : nullptr;
        return w && w->activeInHierarchy() ? w->getComponentInChildren<BMChoicDeckC>(true) : nullptr;
    }

    // A new campaign of a new profile named `profile` in the first slot, the tutorial skipped and the
    // starting deck taken as offered, on the map.
    void NewCampaignOnTheMap(std::string_view profile) {
        OpenStart();
        CreateProfile(0, profile);
        Press(Menu()->TeachButton.get());
        Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachEnd");
        Press(Menu()->StartGameButton.get());
        Press(*Menu()->Window(StartMenuC::kNewGame), "ChoiceOk");
        ASSERT_TRUE(
            t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap && BMapC::Ins(); }));
        for (int page = 0; page < 3 && G().IsFirstStart; ++page) {
            ASSERT_TRUE(t.runUntil([&] { return ChoiceShown() != nullptr; }, 60));
            BMChoicDeckC* choice = ChoiceShown();
            for (std::size_t i = 0; i < choice->Cards.size() && !choice->IsFull(); ++i) {
                choice->Cards[i]->getComponent<CardEvents>()->clickevent();
            }
            choice->YesButton->click();
            t.step(2);
        }
        ASSERT_TRUE(t.runUntil([&] { return OnMap(); }));
        t.step(2);
    }

    // Leaves the map for the start menu the way `quit` says.
    void QuitToTheMenu(Quit quit) {
        if (quit == Quit::BackToTheMenu) {
            SettingC* panel = SettingC::InScene();
            ASSERT_NE(panel, nullptr);
            panel->OpenSetting();
            t.step();
            Press(panel->BackStartButton.get());
            ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }));
            t.step(2);
        } else {
            Relaunch();
        }
    }
    // The start menu's continue, back onto the map of the saved run.
    void ContinueTheRun() {
        ASSERT_TRUE(Shown(Menu()->LoadButton.get()));
        Press(Menu()->LoadButton.get());
        ASSERT_TRUE(t.runUntil([&] { return OnMap(); }));
        t.step(30);
    }

    static std::string Data(std::string_view file) { return hx::Paths::dataPath(std::string(file)); }
    static bool Exists(std::string_view file) {
        hx::Files::flush();
        return hx::Files::exists(Data(file));
    }
};

} // namespace frontendtest
