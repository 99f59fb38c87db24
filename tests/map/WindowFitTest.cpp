// A window enlarged by the "WinBig" setting stays on screen: its scale about the pivot stops where an
// edge would pass the parent's edge (or the top bar's strip).

#include "game/battle/WinBigC.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct FitCase {
    const char* name;
    hx::ui::UiRect window;
    float topMargin;
    float wanted;
    float expected;
};

constexpr hx::ui::UiRect kScreen{0, 0, 1920, 1080};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, TheScaleStopsAtTheFirstEdge) {
    const FitCase& c = GetParam();
    EXPECT_NEAR(WinBigC::FitScale(c.window, {0.5f, 0.5f}, kScreen, c.topMargin, c.wanted), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFit,
    ::testing::Values(
        // 800 x 500 in the middle: 1.3 fits.
        FitCase{"SmallWindowTakesTheWholeScale", {560, 290, 800, 500}, 80, 1.3f, 1.3f},
        // 1500 x 700 in the middle: the sides allow 1920 / 1500 = 1.28.
        FitCase{"WideWindowStopsAtTheSides", {210, 190, 1500, 700}, 0, 1.3f, 1.28f},
        // 900 high with its centre 30 below the middle: the top allows (1080 - 80 - 510) / 450.
        FitCase{"TallWindowStopsUnderTheBar", {510, 60, 900, 900}, 80, 1.3f, (1000.0f - 510.0f) / 450.0f},
        // Already past the bar at scale 1: it keeps its authored size.
        FitCase{"OverflowingWindowIsNotShrunk", {0, 0, 1920, 1080}, 80, 1.2f, 1.0f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace

#include "MapPanelsFixture.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/map/BMMapC.h"
#include "game/map/BMStatsC.h"

namespace {

// The largest windows at the largest "WinBig" setting, at 1280x720: every corner on screen, the top
// under the bar.
class BigWindowsOnScreen : public MapPanelsFixture {};

TEST_F(BigWindowsOnScreen, TheStatsAndMiniMapWindowsStayOnScreenAtTheLargestSetting) {
    hx::Settings::setInt("WinBig", 2);
    const float barPixels = TopC::kBarHeight * 720.0f / 1080.0f;
    for (hx::Entity* w : {Window<BMStatsC>(6)->entity(), Window<BMMapC>(8)->entity()}) {
        w->setActive(true);
        t.step();
        EXPECT_GT(w->transform().localScale().x, 1.0f) << w->name() << " still grows a little";
        const auto c = w->getComponent<hx::ui::RectTransform>()->worldCorners();
        EXPECT_GE(c[0].x, -0.5f) << w->name();
        EXPECT_GE(c[0].y, -0.5f) << w->name();
        EXPECT_LE(c[2].x, 1280.5f) << w->name();
        EXPECT_LE(c[2].y, 720.5f - barPixels) << w->name() << " reaches under the top bar";
        w->setActive(false);
    }
}

} // namespace
