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
