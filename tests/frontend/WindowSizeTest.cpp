// The game lays out for the size the window really has. A fresh start asks for full screen at 1920 x
// 1080 (the default settings); the test window keeps 1280 x 720, as a display that does not grant the
// switch does, and then takes other sizes while the game runs. At each size the start menu's buttons lie
// inside the frame and a click in the middle of one, as drawn, presses it.

#include "StartMenuFixture.h"
#include "engine/ui/Button.h"
#include "tests/support/CaseName.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace frontendtest {
namespace {

struct SizeCase {
    const char* name;
    int width, height;
};

// The game is laid out for 16:9 and wider (a narrower window cuts the sides of the world views).
const SizeCase kSizes[] = {
    {"FullHd", 1920, 1080},
    {"Small", 960, 540},
    {"Qhd", 2560, 1440},
    {"Ultrawide", 2560, 1080},
};

class WindowSize : public StartMenuFixture, public ::testing::WithParamInterface<SizeCase> {
protected:
    // Every shown button below `root`, with its drawn rectangle inside the frame.
    void ExpectShownButtonsInside(hx::Entity& root, int width, int height, int& count) {
        if (!root.activeInHierarchy()) {
            return;
        }
        if (root.getComponent<hx::ui::Button>()) {
            if (auto* rt = root.getComponent<hx::ui::RectTransform>()) {
                const auto c = rt->worldCorners();
                EXPECT_GE(c[0].x, -1) << root.name();
                EXPECT_GE(c[0].y, -1) << root.name();
                EXPECT_LE(c[2].x, width + 1) << root.name();
                EXPECT_LE(c[2].y, height + 1) << root.name();
                ++count;
            }
        }
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            ExpectShownButtonsInside(*root.child(i), width, height, count);
        }
    }

    void ExpectTheMenuInside(int width, int height) {
        int count = 0;
        hx::Entity* canvas = Menu()->Menu->parent(); // the front end's one screen canvas
        ASSERT_NE(canvas, nullptr);
        ExpectShownButtonsInside(*canvas, width, height, count);
        EXPECT_GT(count, 0) << "no buttons shown";
    }

    void Capture(const std::string& what) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            t.backend().captureFrame(std::string(dir) + "/window-" + what + ".png");
        }
    }
};

TEST_P(WindowSize, TheMenuIsLaidOutForTheWindowsRealSizeAndTakesClicksThere) {
    OpenStart();
    // Asked for full screen at 1920 x 1080; the window stayed as it was.
    EXPECT_TRUE(t.backend().screenMode().fullScreen);
    EXPECT_EQ(t.backend().screenMode().width, 1920);
    ASSERT_EQ(t.backend().width(), 1280);
    ExpectTheMenuInside(1280, 720);
    CreateProfile(0, "窗口");
    ASSERT_FALSE(Shown(Menu()->Window(StartMenuC::kProfiles))) << "the profile screen took no click";

    const SizeCase& size = GetParam();
    t.backend().resize(size.width, size.height);
    t.step(2);
    ASSERT_EQ(t.input().windowWidth(), size.width);
    ASSERT_NE(t.backend().frame(), nullptr);
    EXPECT_EQ(t.backend().frame()->width(), size.width);
    EXPECT_EQ(t.backend().frame()->height(), size.height);
    Capture(std::string("menu-") + size.name);
    ExpectTheMenuInside(size.width, size.height);

    // Through the pointer at the new size: the settings open from the menu and close on their button.
    Press(*Menu()->Menu, "SetButton");
    ASSERT_TRUE(Shown(Menu()->Window(StartMenuC::kSetting))) << "the click missed the settings button";
    Capture(std::string("settings-") + size.name);
    ExpectTheMenuInside(size.width, size.height);
    Press(*Menu()->Window(StartMenuC::kSetting), "Close");
    EXPECT_FALSE(Shown(Menu()->Window(StartMenuC::kSetting))) << "the click missed the close button";
}

INSTANTIATE_TEST_SUITE_P(Frontend, WindowSize, ::testing::ValuesIn(kSizes), hxtest::CaseName{});

} // namespace
} // namespace frontendtest
