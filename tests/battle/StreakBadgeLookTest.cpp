// The three streak badges of the battle, all shown at once with their record tags and the clear badge's
// speech, at the two screen sizes the game is laid out for: every picture and number lies on the screen,
// clear of the top bar, of the enemy-queue badge and of the other badges (streak-<size>.png in the
// screenshot folder).

#include "CaseName.h"
#include "FightFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/UIC.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace battletest {
namespace {

// Drives a fight until the three streak badges show together, then compares rectangles in screen
// pixels. RectOf measures UI elements by their corners and SpriteRect projects a world sprite
// through the fixture's Pixel; both give a ScreenRect, so UI and world objects can be tested
// against each other. The test first requires each badge and its tag to be active, then checks its
// graphics one by one, and last compares the badges' joined rectangles in pairs. The window size
// is the test parameter, so the whole test runs once per size.
struct ScreenRect {
    // Starts inside out, so the first Add sets both corners, and a rectangle that was given no
    // point overlaps nothing.
    hx::Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    void Add(hx::Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool Overlaps(const ScreenRect& o) const {
        // The comparisons are strict: a rectangle ending at x = 100 and one starting at x = 100
        // touch but do not overlap.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

ScreenRect RectOf(const hx::Entity& e) {
    const auto c = e.getComponent<hx::ui::RectTransform>()->worldCorners();
    ScreenRect r;
    // Two opposite corners are enough for an unrotated element; Add sorts them into min and max.
    r.Add({c[0].x, c[0].y});
    r.Add({c[2].x, c[2].y});
    return r;
}

struct Size {
    std::string name;
    int width;
    int height;
    // GoogleTest finds this by argument-dependent lookup and prints the name for a parameter
    // instead of its raw bytes.
    friend void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }
};

class StreakBadgeLook : public FightFixture, public ::testing::WithParamInterface<Size> {
protected:
    StreakBadgeLook() : FightFixture(GetParam().width, GetParam().height) {}

    // The screen rectangle of a world sprite drawn about its object.
    ScreenRect SpriteRect(const hx::Entity& e) {
        const auto* spr = e.getComponent<hx::SpriteRenderer>();
        const auto sprite = spr ? spr->sprite() : nullptr;
        ScreenRect r;
        if (!sprite) {
            return r;
        }
        // The extent is taken evenly about the position and ignores rotation: a sprite 2 units
        // wide at scale 1.5 reaches 1.5 units to each side.
        const hx::Vec2 half = sprite->worldSize() * 0.5f;
        const hx::Vec3 at = e.transform().position();
        const hx::Vec3 scale = e.transform().lossyScale();
        r.Add(Pixel({at.x - half.x * scale.x, at.y - half.y * scale.y, 0}));
        r.Add(Pixel({at.x + half.x * scale.x, at.y + half.y * scale.y, 0}));
        return r;
    }
};

TEST_P(StreakBadgeLook, EveryBadgeFitsUnderTheTopBarAndClearOfItsNeighbours) {
    Open();
    UIC& ui = *Fight().UIC;
    ui.AllCount = {0, 0, 0}; // every streak beats its record: the tags show
    for (int i = 0; i < 3; ++i) {
        ui.SkillCountEvent();
    }
    ui.DamageCountEvent(154);
    for (int i = 0; i < 12; ++i) {
        ui.ClearCountEvent(); // from 10 on the clear badge speaks
    }
    t.stepSeconds(0.6);

    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    hx::Entity* bar = t.find("Top/Bar");
    ASSERT_NE(bar, nullptr);
    const ScreenRect barRect = RectOf(*bar);
    hx::Entity* queue = Fight().MoreEnemy.get();
    ASSERT_NE(queue, nullptr);
    ASSERT_TRUE(queue->activeInHierarchy()) << "the test queue has enemies waiting";
    const ScreenRect queueRect = SpriteRect(*queue);

    std::vector<ScreenRect> badges;
    for (hx::Entity* badge : {ui.SkillCountGo.get(), ui.DamageCountGo.get(), ui.ClearCountGo.get()}) {
        ASSERT_TRUE(badge->activeInHierarchy()) << badge->name();
        ASSERT_TRUE(badge->findChild("New")->activeSelf()) << badge->name();
        // Grows to enclose each graphic checked below, so that badges can later be compared as
        // wholes.
        ScreenRect whole;
        for (const hx::ui::RectTransform* rt : badge->getComponentsInChildren<hx::ui::RectTransform>()) {
            const hx::Entity* e = rt->entity();
            // Only active elements that draw something count; a bare layout container may reach
            // further than its pictures.
            if (!e->activeInHierarchy() || !e->getComponent<hx::ui::Graphic>()) {
                continue;
            }
            const ScreenRect r = RectOf(*e);
            const std::string what = badge->name() + "/" + e->name();
            // One pixel of slack on each side: at width 1280 a right edge at 1281 still passes.
            EXPECT_GE(r.min.x, -1.0f) << what;
            EXPECT_GE(r.min.y, -1.0f) << what;
            EXPECT_LE(r.max.x, w + 1) << what;
            EXPECT_LE(r.max.y, h + 1) << what;
            EXPECT_FALSE(r.Overlaps(barRect)) << what << " is under the top bar";
            EXPECT_FALSE(r.Overlaps(queueRect)) << what << " covers the enemy-queue badge";
            whole.Add(r.min);
            whole.Add(r.max);
        }
        badges.push_back(whole);
    }
    ASSERT_TRUE(ui.ClearCountGo->findChild("Talk")->activeSelf());
    for (std::size_t i = 0; i < badges.size(); ++i) {
        // Starting at i + 1 compares each pair once, 0-1, 0-2 and 1-2, and never a badge with
        // itself.
        for (std::size_t j = i + 1; j < badges.size(); ++j) {
            EXPECT_FALSE(badges[i].Overlaps(badges[j])) << "badges " << i << " and " << j;
        }
    }
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/streak-" + GetParam().name + ".png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StreakBadgeLook,
                         ::testing::Values(Size{"At1280", 1280, 720}, Size{"At1920", 1920, 1080}),
                         hxtest::CaseName{});

} // namespace
} // namespace battletest
