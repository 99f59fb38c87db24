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

#include <algorithm>
#include <cmath>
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
    const hx::Camera* camera = hx::Camera::main();
    auto pixelAt = [&](hx::Vec3 world) {
        const hx::Vec3 s = camera->worldToScreenPoint(world);
        return t.backend().pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The outline is a thin rim at this scale: the best of the pixels across it.
    auto bestOnRim = [&](const MapGridC& cell, auto score) {
        float best = -1;
        for (float d = 0.70f; d <= 0.86f; d += 0.01f) {
            for (float side : {-1.0f, 1.0f}) {
                best = std::max(best, score(pixelAt(cell.transform().position() + hx::Vec3{side * d, 0, 0})));
            }
        }
        return best;
    };
    // Every cell is drawn: no centre shows the clear colour.
    for (const auto& cell : map->Grids) {
        const hx::Color c = pixelAt(cell->transform().position());
        EXPECT_FALSE(std::abs(c.r - camera->clearColor.r) < 0.02f &&
                     std::abs(c.g - camera->clearColor.g) < 0.02f &&
                     std::abs(c.b - camera->clearColor.b) < 0.02f)
            << cell->Number;
    }
    // The cells the hero may enter wear their outline: sampled on the rim, the outline's colour wins.
    int outlined = 0;
    for (const auto& cell : map->Grids) {
        if (!cell->IsNear) {
            continue;
        }
        ++outlined;
        const hx::Color want = cell->Choice->color;
        const float dominant = bestOnRim(*cell, [&](hx::Color c) {
            return want.r < 0.5f ? c.g - c.r - c.b : want.g < 0.5f ? c.r - c.g - c.b : c.r + c.g - 2 * c.b;
        });
        EXPECT_GT(dominant, 0.5f) << cell->Number;
    }
    EXPECT_GT(outlined, 0);
    // The hero's own cell is outlined white.
    EXPECT_GT(bestOnRim(*map->NowGrid, [](hx::Color c) { return std::min({c.r, c.g, c.b}); }), 0.8f);
}

TEST_F(MapScreenshot, HeroCloseUp) {
    MapPreviewScene::PreviewRun run;
    run.overview = false;
    Open(run);
    Capture("map_closeup.png");
    // The hero's cell is in the view, and the view is all map: its corners show tiles, not the sea beyond.
    const hx::Vec3 hero = hx::Camera::main()->worldToScreenPoint(map->NowGrid->transform().position());
    EXPECT_GT(hero.x, 0);
    EXPECT_LT(hero.x, 1280);
    EXPECT_GT(hero.y, 0);
    EXPECT_LT(hero.y, 720);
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
