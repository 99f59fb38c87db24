// The hover panel's side: beside its unit where it covers the least of what must stay in sight, inside
// the view. Boxes in world units; the view is the battle's 19.2 x 10.8.

#include "game/battle/PanelPlacement.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using PanelPlacement::Box;
using PanelPlacement::Side;

// Boxes are filled in the order left, bottom, right, top, with y growing upwards; the case table
// below relies on that order.
constexpr Box kView{-9.6f, -5.4f, 9.6f, 5.4f};
constexpr Box kUnit{-1.0f, 0.0f, 0.7f, 2.2f}; // a card 1.7 x 2.2
// Kept between unit and panel: right of kUnit the panel starts at 0.7 + 0.15 = 0.85, left of it it
// ends at -1.0 - 0.15 = -1.15.
constexpr float kGap = 0.15f;

// The order of sides matters, since an equal cover keeps the earlier one; side and box hold the
// expected answer.
struct PlaceCase {
    const char* name;
    Box unit;
    float width;
    float height;
    std::vector<Box> keepClear;
    std::vector<Side> sides;
    Side side;
    Box box;
};

// Beside a unit the tops line up, below it the left edges do. In the lesser-cover case the right
// box hides 1.7 x 1.5 = 2.55 of the first target and the left box only 0.5 x 0.3 = 0.15 of the
// second, so left wins although it is listed later.
const PlaceCase kPlaceCases[] = {
    {"NothingToKeepClearTakesTheFirstSide",
     kUnit,
     3.0f,
     1.5f,
     {},
     {Side::Right, Side::Left},
     Side::Right,
     {0.85f, 0.7f, 3.85f, 2.2f}},
    {"TargetsOnTheRightSendItLeft",
     kUnit,
     3.0f,
     1.5f,
     {{1.2f, 0.0f, 2.9f, 2.2f}},
     {Side::Right, Side::Left},
     Side::Left,
     {-4.15f, 0.7f, -1.15f, 2.2f}},
    {"TheLesserCoverWinsWhenBothSidesCover",
     kUnit,
     3.0f,
     1.5f,
     {{1.2f, 0.0f, 2.9f, 2.2f}, {-2.0f, 1.9f, -1.5f, 2.2f}},
     {Side::Right, Side::Left},
     Side::Left,
     {-4.15f, 0.7f, -1.15f, 2.2f}},
    {"BelowWhenBothSidesAreTaken",
     kUnit,
     3.0f,
     1.5f,
     {{1.2f, 0.0f, 2.9f, 2.2f}, {-4.0f, 0.0f, -2.0f, 2.2f}},
     {Side::Right, Side::Left, Side::Below},
     Side::Below,
     {-1.0f, -1.65f, 2.0f, -0.15f}},
    {"ATieKeepsTheEarlierSide",
     kUnit,
     3.0f,
     1.5f,
     {{1.5f, 1.0f, 2.5f, 2.0f}, {-2.5f, 1.0f, -1.5f, 2.0f}},
     {Side::Left, Side::Right},
     Side::Left,
     {-4.15f, 0.7f, -1.15f, 2.2f}},
    // Pushed back inside the view on the left it would lie over its own unit: the right is clear.
    {"ALeftSideOutOfViewCoversItsUnitAndLosesToTheRight",
     {-8.5f, 0.0f, -6.8f, 2.2f},
     3.0f,
     1.5f,
     {},
     {Side::Left, Side::Right},
     Side::Right,
     {-6.65f, 0.7f, -3.65f, 2.2f}},
    {"ARightSideIsPushedBackInsideTheView",
     {6.5f, 0.0f, 8.2f, 2.2f},
     3.0f,
     1.5f,
     {},
     {Side::Right},
     Side::Right,
     {6.6f, 0.7f, 9.6f, 2.2f}},
    {"APanelReachingBelowTheViewIsLifted",
     {-1.0f, -4.0f, 0.7f, -1.8f},
     3.0f,
     4.0f,
     {},
     {Side::Right},
     Side::Right,
     {0.85f, -5.4f, 3.85f, -1.4f}},
};

class Beside : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Beside, TakesTheSideThatCoversLeast) {
    const PlaceCase& c = GetParam();
    const PanelPlacement::Placed p =
        PanelPlacement::Beside(c.unit, c.width, c.height, kGap, kView, c.keepClear, c.sides);
    EXPECT_EQ(p.side, c.side);
    // Edges are compared with a tolerance because sums such as 0.7f + 0.15f need not equal the
    // written literal exactly.
    EXPECT_NEAR(p.box.left, c.box.left, 1e-4f);
    EXPECT_NEAR(p.box.bottom, c.box.bottom, 1e-4f);
    EXPECT_NEAR(p.box.right, c.box.right, 1e-4f);
    EXPECT_NEAR(p.box.top, c.box.top, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Panels, Beside, ::testing::ValuesIn(kPlaceCases), hxtest::CaseName{});

// The second pair lies apart on both axes: width and height each come out as -1, and their
// unclamped product would be a false cover of 1. The third pair shares the square from 1 to 2.
TEST(PanelOverlap, BoxesThatOnlyTouchShareNothing) {
    EXPECT_EQ(PanelPlacement::Overlap({0, 0, 1, 1}, {1, 0, 2, 1}), 0.0f);
    EXPECT_EQ(PanelPlacement::Overlap({0, 0, 1, 1}, {2, 2, 3, 3}), 0.0f);
    EXPECT_NEAR(PanelPlacement::Overlap({0, 0, 2, 2}, {1, 1, 3, 3}), 1.0f, 1e-6f);
}

} // namespace
