/*
 * Checks the centred 16:9 frame computed for a window against a table of sizes; the expected
 * letterboxed answer is derived from the same row.
 */
#include "engine/backend/FrameFit.h"

#include <gtest/gtest.h>
#include <ostream>

namespace hx {
// GoogleTest finds this through argument-dependent lookup, so it has to sit in the namespace of
// FrameRect; failed comparisons then print readable numbers.
void PrintTo(const FrameRect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}
} // namespace hx

namespace {

struct Case {
    const char* name;
    int width, height;
    hx::FrameRect frame;
};

class FrameFitTest : public ::testing::TestWithParam<Case> {};

TEST_P(FrameFitTest, TheFrameIsTheLargestCentred16By9) {
    const Case& c = GetParam();
    EXPECT_EQ(hx::FrameFit::fit(c.width, c.height), c.frame);
    EXPECT_EQ(hx::FrameFit::letterboxed(c.width, c.height),
              c.frame.width != c.width || c.frame.height != c.height);
}

// 1280x1024 gives a height of 1280 * 9 / 16 = 720 and a top offset of (1024 - 720) / 2 = 152.
// 1366x768 misses 16:9 by under a pixel and counts as a full fit.
INSTANTIATE_TEST_SUITE_P(Windows, FrameFitTest,
                         ::testing::Values(Case{"Full1080p", 1920, 1080, {0, 0, 1920, 1080}},
                                           Case{"Full720p", 1280, 720, {0, 0, 1280, 720}},
                                           Case{"NearlySixteenByNine1366x768", 1366, 768, {0, 0, 1366, 768}},
                                           Case{"FiveByFour1280x1024", 1280, 1024, {0, 152, 1280, 720}},
                                           Case{"SixteenByTen1280x800", 1280, 800, {0, 40, 1280, 720}},
                                           Case{"FourByThree1024x768", 1024, 768, {0, 96, 1024, 576}},
                                           Case{"UltraWide2560x1080", 2560, 1080, {320, 0, 1920, 1080}},
                                           Case{"NoSizeYet", 0, 0, {0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
