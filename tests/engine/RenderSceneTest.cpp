/*
 * Builds one scene of sprites, a mask, a line, particles and text under a tilted perspective
 * camera, steps it, then checks the frame by colour. The helpers paint the board, card and mask
 * pictures pixel by pixel, so every sampled sprite colour is known in advance. After the steps the
 * frame is saved as a PNG and decoded to check its size, while the colour checks read the
 * backend's pixels at projected world points. Those points are hand-picked from the sprites' sizes
 * and positions, so moving or resizing an object means revisiting its samples.
 */
#include "TestEngine.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using hx::Color;
using hx::Vec3;

// An unset variable and an empty one both fall back to the temporary directory. The path is only
// composed here, not created.
std::string screenshotDir() {
    const char* d = std::getenv("HEXMARCH_SCREENSHOT_DIR");
    return d && *d ? d : (std::filesystem::temp_directory_path() / "hexmarch-screenshots").string();
}

// A card-like picture: a rounded panel of `fill` with a lighter rim, made in code (no content pack).
std::shared_ptr<hx::Image> card(int w, int h, Color fill) {
    auto img = std::make_shared<hx::Image>(w, h);
    const float r = 12;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // dx and dy measure how far the pixel lies outside the rectangle inset by r. With w =
            // 160, x = 0 gives 12, x from 12 to 147 gives 0, and x = 159 gives 12. Only corners
            // can exceed r: pixel (0, 0) has d of about 17 and is skipped.
            float dx = std::fmax(0.0f, std::fmax(r - x, x - (w - 1 - r)));
            float dy = std::fmax(0.0f, std::fmax(r - y, y - (h - 1 - r)));
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) {
                continue;
            }
            // The rim is 4 pixels wide: at x = 3 on a straight side d is 9, above r - 4 = 8, while
            // x = 4 gives exactly 8 and keeps the fill.
            bool rim = d > r - 4 || x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            Color c = rim ? Color::lerp(fill, Color::white(), 0.5f) : fill;
            // Alpha falls from 1 at d = 11.5 to 0.5 at d = 12, which softens the edge.
            img->setPixel(x, y, {c.r, c.g, c.b, hx::clamp01(r - d + 0.5f)});
        }
    }
    return img;
}

std::shared_ptr<hx::Image> disc(int n) {
    auto img = std::make_shared<hx::Image>(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Measured from pixel centres, which keeps the disc symmetric for an even n.
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            if (dx * dx + dy * dy <= n * n / 4.0f) {
                img->setPixel(x, y, Color::white());
            }
        }
    }
    return img;
}

// The map's board: a checker of two dark greens.
std::shared_ptr<hx::Image> board(int w, int h) {
    auto img = std::make_shared<hx::Image>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Integer division makes 50-pixel squares. Green leads by 0.10 or 0.12 in either
            // shade, so the board checks hold whichever square is hit.
            bool odd = ((x / 50) + (y / 50)) % 2;
            img->setPixel(x, y, odd ? Color{0.16f, 0.30f, 0.20f} : Color{0.20f, 0.36f, 0.24f});
        }
    }
    return img;
}

hx::SpriteRenderer* place(const char* name, std::shared_ptr<hx::Image> image, Vec3 at, const char* layer,
                          int order) {
    auto* e = hx::Entity::create(name);
    e->transform().setPosition(at);
    auto* r = e->addComponent<hx::SpriteRenderer>();
    r->setSprite(hx::Sprite::fromImage(std::move(image)));
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// How far the channel exceeds the stronger of the other two; negative when another one leads. Only
// 'r', 'g' and 'b' are valid.
float dominance(Color c, char channel) {
    float v = channel == 'r' ? c.r : channel == 'g' ? c.g : c.b;
    return v - std::fmax(channel == 'r' ? c.g : c.r, channel == 'b' ? c.g : c.b);
}

TEST(RenderSceneTest, TiltedMapSceneIsDrawnAndCaptured) {
    hxtest::TestEngine t;
    hx::RenderSystem render;
    t.engine().addSystem(&render);

    auto* camE = hx::Entity::create("MainCamera");
    camE->setTag("MainCamera");
    camE->transform().setPosition({0, -10, -10});
    camE->transform().lookAt({0, 0, 0});
    auto* cam = camE->addComponent<hx::Camera>();
    cam->fieldOfView = 60;
    cam->clearColor = {0.05f, 0.06f, 0.10f};

    place("Board", board(1400, 900), {0, 0, 0.01f}, "Background", 0);
    // Three cards in three orders, created top order first so only sorting can put them right.
    place("Blue", card(160, 220, {0.15f, 0.35f, 0.9f}), {-2.0f, 0.6f, 0}, "Units", 3);
    // Cards are 1.6 units wide, so green spans x -3.6 to -2.0. It overlaps red up to -2.8 and blue
    // from there on, hence the samples at -3.2 and -2.4.
    place("Green", card(160, 220, {0.2f, 0.75f, 0.3f}), {-2.8f, 0.3f, 0}, "Units", 2);
    place("Red", card(160, 220, {0.9f, 0.2f, 0.2f}), {-3.6f, 0.0f, 0}, "Units", 1);

    // A yellow card seen through a round mask.
    auto* masked = place("Masked", card(200, 200, {0.95f, 0.8f, 0.1f}), {0.6f, 0.4f, 0}, "Units", 1);
    masked->maskInteraction = hx::MaskInteraction::VisibleInsideMask;
    auto* maskE = hx::Entity::create("Mask");
    maskE->transform().setPosition({0.6f, 0.4f, 0});
    // The disc's radius is 0.8 units against the card's half width of 1, so the card's corners
    // fall outside it.
    maskE->addComponent<hx::SpriteMask>()->setSprite(hx::Sprite::fromImage(disc(160)));

    // A cooldown pie, three quarters full.
    auto* pie = place("Pie", card(180, 180, {0.9f, 0.5f, 0.9f}), {3.2f, 0.4f, 0}, "Units", 1);
    pie->fill = hx::SpriteFill::Radial;
    pie->fillAmount = 0.75f;

    auto* lineE = hx::Entity::create("Path");
    auto* line = lineE->addComponent<hx::LineRenderer>();
    line->points = {{-4.5f, -1.6f, 0}, {-1.5f, -1.0f, 0}, {1.5f, -1.8f, 0}, {4.5f, -1.2f, 0}};
    line->width = 0.12f;
    line->startColor = {1, 0.9f, 0.2f};
    line->endColor = {1, 0.3f, 0.1f};
    line->sortingLayerName = "Units";

    auto* fxE = hx::Entity::create("Sparks");
    fxE->transform().setPosition({3.2f, 2.6f, 0});
    auto* fx = fxE->addComponent<hx::ParticleSystem>();
    fx->seed = 7;
    // At 60 per second and a 1.2 s life the population heads towards 72; the final check needs
    // more than 20 of them after the 45 steps.
    fx->rateOverTime = 60;
    fx->startSpeed = 1.5f;
    fx->startSize = 0.22f;
    fx->startLifetime = 1.2f;
    fx->startColor = {1.0f, 0.75f, 0.3f, 0.9f};
    fx->endAlpha = 0.2f;
    fx->gravityModifier = 0.05f;
    fx->sortingLayerName = "UI";

    auto* labelE = hx::Entity::create("Title");
    labelE->transform().setPosition({0, 2.4f, 0});
    auto* label = labelE->addComponent<hx::TextRenderer>();
    label->text = "六角行军 · 第一章";
    label->fontSize = 56;
    label->color = {1, 0.95f, 0.8f};
    label->sortingLayerName = "UI";

    t.step(45);
    const std::string path = screenshotDir() + "/engine-render.png";
    ASSERT_TRUE(t.backend().captureFrame(path));
    ASSERT_TRUE(std::filesystem::exists(path));
    // The PNG reads back as the frame.
    auto bytes = hx::Files::read(path);
    // Fatal, because the next line dereferences the result; the same goes for png below.
    ASSERT_TRUE(bytes);
    auto png = hx::Image::decode(*bytes);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 1280);
    EXPECT_EQ(png->height(), 720);

    // Projecting through the camera spares working out pixels by hand for the tilted view.
    auto at = [&](Vec3 world) {
        Vec3 s = cam->worldToScreenPoint(world);
        return t.backend().pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // Not blank: the board fills the middle of the view.
    EXPECT_GT(dominance(at({0, -2.5f, 0}), 'g'), 0.05f);
    // The overlap of red and green shows green, green and blue shows blue.
    EXPECT_GT(dominance(at({-3.2f, 0.2f, 0}), 'g'), 0.3f);
    EXPECT_GT(dominance(at({-2.4f, 0.5f, 0}), 'b'), 0.3f);
    EXPECT_GT(dominance(at({-4.2f, 0.0f, 0}), 'r'), 0.3f);
    // Masked card: yellow inside the disc, board at the card's corner outside the disc.
    Color inside = at({0.6f, 0.4f, 0});
    // The yellow fill scores 0.95 + 0.8 - 0.2 = 1.55, the board at most 0.12.
    EXPECT_GT(inside.r + inside.g - 2 * inside.b, 1.0f);
    EXPECT_GT(dominance(at({1.55f, 1.3f, 0}), 'g'), 0.02f);
    // The pie: lit at its top right, the board in its missing top-left quarter.
    EXPECT_GT(at({3.6f, 0.8f, 0}).r, 0.7f);
    EXPECT_GT(dominance(at({2.8f, 0.8f, 0}), 'g'), 0.02f);
    // The path's line.
    Color onLine = at({-1.5f, -1.0f, 0});
    // Both line colours have red 1, so the gradient doesn't matter here; the board's red is 0.20
    // at most.
    EXPECT_GT(onLine.r, 0.8f);
    EXPECT_GT(render.lastTriangleCount(), 100u);
    EXPECT_GT(fx->particleCount(), 20u);
}

} // namespace
