// The act change as a player meets it on a new campaign's map, at 1280 x 720 and 1920 x 1080: the banner
// naming the new act lies whole on the screen with its words inside it, no step can start while it runs,
// Escape opens and closes the settings over it as anywhere on the map, and the banner goes when it is over.
// Frames go to the screenshot folder (act-change-*.png).

#include "StartMenuFixture.h"
#include "engine/ui/Text.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/GotoNextActC.h"
#include "game/map/MapGridC.h"
#include "tests/support/CaseName.h"

#include <cstdlib>
#include <string>

namespace frontendtest {
namespace {

struct LookCase {
    const char* name;
    int width, height;
};

const LookCase kSizes[] = {{"720p", 1280, 720}, {"1080p", 1920, 1080}};

class ActChangeLook : public StartMenuFixture, public ::testing::WithParamInterface<LookCase> {
protected:
    ActChangeLook() : StartMenuFixture(GetParam().width, GetParam().height) {}

    BMapC& Map() { return *BMapC::Ins(); }

    void Capture(const std::string& what) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            t.backend().captureFrame(std::string(dir) + "/act-change-" + what + "-" + GetParam().name +
                                     ".png");
        }
    }

    // The banner's words drawn inside the banner, and the banner inside the screen.
    void ExpectTheBannerWhole(GotoNextActC& banner) {
        ASSERT_TRUE(banner.Title);
        hx::ui::Text& title = *banner.Title;
        EXPECT_FALSE(title.text.empty());
        auto* box = title.entity()->getComponent<hx::ui::RectTransform>();
        ASSERT_NE(box, nullptr);
        const hx::ui::UiRect r = box->rect();
        EXPECT_LE(title.preferredSize(0), r.w + 1) << title.text;
        EXPECT_LE(title.preferredSize(1), r.h + 1) << title.text;
        const auto c = box->worldCorners();
        EXPECT_GE(c[0].x, 0) << "the banner's words run off the left edge";
        EXPECT_GE(c[0].y, 0);
        EXPECT_LE(c[2].x, static_cast<float>(GetParam().width))
            << "the banner's words run off the right edge";
        EXPECT_LE(c[2].y, static_cast<float>(GetParam().height)) << "the banner's words run off the top";
    }
};

TEST_P(ActChangeLook, TheBannerShowsWholeAndGoesWhenTheNewRegionIsBuilt) {
    NewCampaignOnTheMap("换幕");
    ASSERT_FALSE(HasFatalFailure());
    Map().Events()->ToClose();
    t.step();
    GotoNextActC* banner = Map().GotoNextActC.get();
    ASSERT_NE(banner, nullptr);
    const int act = G().ActNumber;

    Map().GotoNextAct();
    EXPECT_EQ(G().ActNumber, act + 1);
    t.step(20);
    ASSERT_TRUE(banner->entity()->activeInHierarchy());
    Capture("banner");
    ExpectTheBannerWhole(*banner);

    // Escape while the act changes opens the settings as anywhere on the map, a second one closes them,
    // and the change goes on under them.
    SettingC* settings = SettingC::InScene();
    ASSERT_NE(settings, nullptr);
    t.tapKey(hx::Key::Escape);
    t.step();
    EXPECT_TRUE(Shown(settings->entity()));
    Capture("settings");
    t.tapKey(hx::Key::Escape);
    t.step();
    EXPECT_FALSE(Shown(settings->entity()));
    EXPECT_TRUE(Map().IsOnEvent) << "no step while the act changes";

    // The new region is built under the banner, which goes two seconds later with the save.
    ASSERT_TRUE(t.runUntil([&] { return !Shown(banner->entity()); }, 1200)) << "the banner stays";
    EXPECT_FALSE(Map().IsOnEvent);
    t.step(30);
    Capture("after");
}

INSTANTIATE_TEST_SUITE_P(Frontend, ActChangeLook, ::testing::ValuesIn(kSizes), hxtest::CaseName{});

} // namespace
} // namespace frontendtest
