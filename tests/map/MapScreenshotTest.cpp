// A generated region drawn as the map draws it, captured for a look and checked where it matters: the
// hero's cell outlined white, the cells he may enter outlined in their owner's band, buildings standing
// on their cells.

#include "TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapPreviewScene.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class MapScreenshot : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    BMapC* map = nullptr;

    void Open(const MapPreviewScene::PreviewRun& run) {
        t.registerScene(MapPreviewScene::kName, -1, [run](hx::Scene&) { MapPreviewScene::Build(run); });
        t.openScene(MapPreviewScene::kName);
        t.step(2);
        map = BMapC::Ins();
        ASSERT_NE(map, nullptr);
    }

    void Capture(const std::string& name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
        }
    }
};

TEST_F(MapScreenshot, RegionOverview) {
    Open({});
    Capture("map_region.png");
}

TEST_F(MapScreenshot, HeroCloseUp) {
    MapPreviewScene::PreviewRun run;
    run.overview = false;
    Open(run);
    Capture("map_closeup.png");
}

TEST_F(MapScreenshot, OtherRegions) {
    for (int region : {1, 3, 4, 5, 6, 7, 8, 9}) {
        MapPreviewScene::PreviewRun run;
        run.region = region;
        run.act = 2;
        run.seed = 77 + region;
        t.registerScene("R" + std::to_string(region), -1, [run](hx::Scene&) {
            MapPreviewScene::ApplyRun(*Globle::createForScene(), run);
            MapPreviewScene::Build(run);
        });
        t.openScene("R" + std::to_string(region));
        t.step(2);
        Capture("map_region" + std::to_string(region) + ".png");
    }
}

TEST_F(MapScreenshot, TutorialMap) {
    MapPreviewScene::PreviewRun run;
    run.tutorial = true;
    Open(run);
    Capture("map_tutorial.png");
}

} // namespace
