// Where a tutorial page's box stands: inside the view and clear of what the page points at, whenever the
// view has room for it; the windows of 1280x720 and 1920x1080 both show 1920x1080 canvas units.

#include "CaseName.h"
#include "game/frontend/TeachRules.h"

#include <gtest/gtest.h>

namespace {

using TeachRules::Area;

constexpr float kBoxW = 760;
constexpr float kBoxH = 230;

float Covered(const Area& box, const std::vector<Area>& keep) {
    float sum = 0;
    for (const Area& k : keep) {
        sum += TeachRules::SharedArea(box, k);
    }
    return sum;
}

bool Inside(const Area& box, const Area& view) {
    return box.x >= view.x && box.y >= view.y && box.right() <= view.right() && box.top() <= view.top();
}

struct PlaceCase {
    const char* name;
    float pixelsW, pixelsH; // the window
    float wantedX, wantedY; // the box's centre the table asks for, canvas units from the bottom left
    std::vector<Area> keepClear;
};

class TeachBoxPlacement : public ::testing::TestWithParam<PlaceCase> {
protected:
    // The overlay's canvas matches 1920x1080 to the window half by width, half by height.
    static Area ViewOf(const PlaceCase& c) {
        const float scale = std::sqrt((c.pixelsW / 1920) * (c.pixelsH / 1080));
        return {0, 0, c.pixelsW / scale, c.pixelsH / scale};
    }
};

TEST_P(TeachBoxPlacement, LiesInsideTheViewAndCoversNothingItMustLeaveInView) {
    const PlaceCase& c = GetParam();
    const Area view = ViewOf(c);
    const Area box = TeachRules::PlaceBox(view, kBoxW, kBoxH, c.wantedX, c.wantedY, c.keepClear);
    EXPECT_FLOAT_EQ(box.w, kBoxW);
    EXPECT_FLOAT_EQ(box.h, kBoxH);
    EXPECT_TRUE(Inside(box, view)) << box.x << "," << box.y;
    EXPECT_EQ(Covered(box, c.keepClear), 0) << "box at " << box.x << "," << box.y;
}

// The battle's layout in canvas units: hero block on the left, the slots, the enemies with their count-downs,
// the board on the right and the hand along the bottom.
const Area kHeroBlock{110, 560, 180, 440};
const Area kSlotFrontTop{390, 640, 160, 210};
const Area kSlotBackTop{590, 640, 160, 210};
const Area kSlotFrontLow{390, 360, 160, 210};
const Area kSlotBackLow{590, 360, 160, 210};
const Area kEnemiesTop{780, 640, 380, 290};
const Area kEnemiesLow{780, 360, 380, 290};
const Area kBoard{1140, 290, 680, 680};
const Area kHand{560, 0, 560, 120};
// The map's hero on its main city in the middle of the view, and the cell it is to walk to.
const Area kMapHero{880, 460, 160, 180};
const Area kNextCell{1030, 560, 150, 130};

const std::vector<PlaceCase> kCases = {
    {"FreeSpotKeptAt720p", 1280, 720, 960, 210, {kMapHero}},
    {"MapHeroUnderTheWantedSpot", 1280, 720, 960, 540, {kMapHero, kNextCell}},
    {"MapHeroUnderTheWantedSpotAt1080p", 1920, 1080, 960, 540, {kMapHero, kNextCell}},
    {"BattleFieldLeftFree",
     1280,
     720,
     430,
     870,
     {kHeroBlock, kSlotFrontTop, kSlotBackTop, kSlotFrontLow, kSlotBackLow, kEnemiesTop, kEnemiesLow}},
    {"BoardPiecesTopLeftUnderTheBox", 1920, 1080, 1400, 870, {kBoard}},
    {"WantedOffTheView", 1280, 720, -400, 2000, {}},
    {"WideWindow", 2560, 1080, 960, 540, {kMapHero}},
    {"HandAndSlots", 1280, 720, 430, 210, {kHand, kSlotFrontTop, kSlotBackTop, kSlotFrontLow, kSlotBackLow}},
};

INSTANTIATE_TEST_SUITE_P(Pages, TeachBoxPlacement, ::testing::ValuesIn(kCases), hxtest::CaseName{});

TEST(TeachBoxPlacementRule, AFreeWantedSpotIsKeptExactly) {
    const Area view{0, 0, 1920, 1080};
    const Area box = TeachRules::PlaceBox(view, kBoxW, kBoxH, 960, 210, {kMapHero});
    EXPECT_FLOAT_EQ(box.x + box.w / 2, 960);
    EXPECT_FLOAT_EQ(box.y + box.h / 2, 210);
}

TEST(TeachBoxPlacementRule, AMovedBoxStaysNearTheWantedSpot) {
    // Only a thin target under the wanted spot: the box steps aside, it does not cross the view.
    const Area view{0, 0, 1920, 1080};
    const Area target{940, 190, 40, 40};
    const Area box = TeachRules::PlaceBox(view, kBoxW, kBoxH, 960, 210, {target});
    EXPECT_EQ(TeachRules::SharedArea(box, target), 0);
    const float dx = box.x + box.w / 2 - 960;
    const float dy = box.y + box.h / 2 - 210;
    EXPECT_LT(std::hypot(dx, dy), 500) << "moved to " << box.x << "," << box.y;
}

TEST(TeachBoxPlacementRule, WithNoRoomTheBoxCoversTheLeast) {
    // Targets over the whole view but a band at the top: the box goes into that band.
    const Area view{0, 0, 1920, 1080};
    const std::vector<Area> keep = {{0, 0, 1920, 800}};
    const Area box = TeachRules::PlaceBox(view, kBoxW, 400, 960, 200, keep);
    EXPECT_TRUE(Inside(box, view));
    EXPECT_NEAR(box.top(), 1080 - 12, 0.5f) << "the box sits at the top, over as little as it can";
}

} // namespace
