// Frame pacing from the stored display settings, before any settings panel exists.

#include "game/frontend/FrameRate.h"

#include "TestEngine.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Table rows pair a stored fps index and a display rate with the cap expected of CapFor, and the
// parameterised suite runs one test per row. The plain tests go through Stored instead, which
// takes the vsync and fps choices from hx::Settings, so each builds its own TestEngine before it
// touches a setting.
struct CapCase {
    const char* name;
    int fps;
    int display;
    int cap;
};

class FrameRateCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(FrameRateCap, FollowsTheFpsSettingThenTheDisplay) {
    EXPECT_EQ(FrameRate::CapFor(GetParam().fps, GetParam().display), GetParam().cap);
}

// Indexes 0 to 3 fix the cap whatever the display does: fps 2 on a 144 display still gives 60.
// Outside that range the display's rate is the cap, and a display rate of 0 falls back to 60.
INSTANTIATE_TEST_SUITE_P(Settings, FrameRateCap,
                         ::testing::Values(CapCase{"Fps0Is240", 0, 60, 240}, CapCase{"Fps1Is120", 1, 60, 120},
                                           CapCase{"Fps2Is60", 2, 144, 60}, CapCase{"Fps3Is30", 3, 60, 30},
                                           CapCase{"OtherValueTakesTheDisplays", 4, 75, 75},
                                           CapCase{"NegativeTakesTheDisplays", -1, 144, 144},
                                           CapCase{"UnknownDisplayGives60", 7, 0, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// The display is given as 144 so that a cap of 60 can only come from the default. The keys are
// looked up after Stored has run, which is when a written default would show.
TEST(FrameRate, AFreshInstallationRunsWithVSyncAndSixtyFramesAndWritesNothing) {
    hxtest::TestEngine t;
    const FrameRate::Pacing p = FrameRate::Stored(144);
    EXPECT_TRUE(p.vsync);
    EXPECT_EQ(p.cap, 60);
    EXPECT_FALSE(hx::Settings::has("VSync")) << "the settings panel writes the defaults, not the pacing";
    EXPECT_FALSE(hx::Settings::has("Fps"));
}

// Fps 1 must win over the display's 60, so the expected 120 shows that the stored index was read.
TEST(FrameRate, StoredSettingsAreFollowed) {
    hxtest::TestEngine t;
    hx::Settings::setInt("VSync", 0);
    hx::Settings::setInt("Fps", 1);
    const FrameRate::Pacing p = FrameRate::Stored(60);
    EXPECT_FALSE(p.vsync);
    EXPECT_EQ(p.cap, 120);
}

} // namespace
