#include "TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using hx::Color;
using hx::Vec3;

// A picture whose left and right halves differ, and whose top and bottom rows differ, so a wrong flip
// or a wrong source rectangle shows.
std::shared_ptr<hx::Image> quadrants(int size, float alpha) {
    auto image = std::make_shared<hx::Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image->setPixel(x, y, {x < size / 2 ? 1.0f : 0.1f, y < size / 2 ? 0.9f : 0.2f, 0.4f, alpha});
        }
    }
    return image;
}

// Orthographic camera at 100 pixels per unit on the 1280 x 720 target: world (0, 0) is pixel (640, 360).
class RenderFastPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine().addSystem(&render);
        auto* cam = hx::Entity::create("Camera");
        cam->transform().setPosition({0, 0, -10});
        camera = cam->addComponent<hx::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 3.6f;
        camera->clearColor = {0.1f, 0.1f, 0.15f, 1};
    }
    hx::SpriteRenderer* sprite(Vec3 at, std::shared_ptr<hx::Image> image, int order = 0) {
        auto* e = hx::Entity::create("Sprite");
        e->transform().setPosition(at);
        auto* r = e->addComponent<hx::SpriteRenderer>();
        r->setSprite(hx::Sprite::fromImage(std::move(image)));
        r->sortingOrder = order;
        return r;
    }
    // Draws a frame with rect blits on or off and returns it.
    std::shared_ptr<hx::Image> frame(bool blits) {
        t.backend().setBlitRects(blits);
        t.step();
        return t.backend().frame();
    }

    hxtest::TestEngine t;
    hx::RenderSystem render;
    hx::Camera* camera = nullptr;
};

struct FrameDiff {
    int differing = 0; // pixels more than the tolerance apart (in any channel)
    int worst = 0;     // largest channel difference of those, 0..255
};

int channelDistance(const hx::Image& a, int ax, int ay, const hx::Image& b, int bx, int by) {
    if (bx < 0 || by < 0 || bx >= b.width() || by >= b.height()) {
        return 255;
    }
    const std::uint8_t* p = &a.pixels()[(static_cast<std::size_t>(ay) * a.width() + ax) * 4];
    const std::uint8_t* q = &b.pixels()[(static_cast<std::size_t>(by) * b.width() + bx) * 4];
    int worst = 0;
    for (int c = 0; c < 4; ++c) {
        worst = std::max(worst, std::abs(int(p[c]) - int(q[c])));
    }
    return worst;
}

// Pixels of `a` that `b` does not show within `tolerance`, at the same place or, with `shift`, one
// pixel away (diagonals included): the rasteriser places a texel boundary or an edge that falls near a pixel
// centre a pixel off now and then, and its blending rounds differently from the blitter's by a few levels.
FrameDiff compare(const hx::Image& a, const hx::Image& b, int tolerance = 6, bool shift = false) {
    FrameDiff d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            int best = channelDistance(a, x, y, b, x, y);
            for (int k = 0; shift && best > tolerance && k < 9; ++k) {
                best = std::min(best, channelDistance(a, x, y, b, x + k % 3 - 1, y + k / 3 - 1));
            }
            if (best > tolerance) {
                ++d.differing;
                d.worst = std::max(d.worst, best);
                if (std::getenv("FP_DEBUG")) {
                    std::printf("diff at %d,%d: %d (r %d vs %d)\n", x, y, best,
                                a.pixels()[(static_cast<std::size_t>(y) * a.width() + x) * 4],
                                b.pixels()[(static_cast<std::size_t>(y) * b.width() + x) * 4]);
                }
            }
        }
    }
    return d;
}

TEST_F(RenderFastPathTest, BlittedFrameMatchesTheRasterisedOne) {
    // Upright sprites at whole and half pixels, tinted, translucent, flipped both ways, overlapping
    // (opaque ones hiding others), a label and particles: everything an axis-aligned scene has.
    for (int i = 0; i < 24; ++i) {
        auto* r = sprite({-5.0f + (i % 8) * 0.33f, -2.0f + (i / 8) * 0.27f + (i % 3) * 0.005f, 0},
                         quadrants(40, i % 3 == 0 ? 1.0f : 0.6f), i % 5);
        r->color = {1, i % 2 ? 0.5f : 1.0f, 1, i % 4 == 1 ? 0.8f : 1.0f};
        r->flipX = i % 6 == 2;
        r->flipY = i % 7 == 3;
    }
    auto* scaled = sprite({2.0f, 1.0f, 0}, quadrants(16, 1));
    scaled->transform().setLocalScale({3, 2, 1});
    auto* label = hx::Entity::create("Label")->addComponent<hx::TextRenderer>();
    label->entity()->transform().setPosition({1, -2, 0});
    label->text = "Fast path 123";
    label->fontSize = 24;
    auto* fx = hx::Entity::create("Particles")->addComponent<hx::ParticleSystem>();
    fx->entity()->transform().setPosition({3, 0, 0});
    fx->seed = 5;
    fx->rateOverTime = 0;
    fx->startSpeed = 1;
    fx->startLifetime = 100;
    fx->emit(60);

    auto geometry = frame(false);
    ASSERT_EQ(t.backend().lastSubmit().blits, 0);
    auto blitted = frame(true);
    EXPECT_GT(t.backend().lastSubmit().blits, 80);
    EXPECT_GT(t.backend().lastSubmit().hidden + t.backend().lastSubmit().trimmed, 0);
    ASSERT_TRUE(geometry && blitted);

    // Particles move between the two frames; compare a frame without them too.
    fx->clear();
    auto geometryStill = frame(false);
    auto blittedStill = frame(true);
    // The rasteriser picks a texel one off at some texel boundaries of mirrored and scaled pictures (its
    // texture stepping is approximate; the blit's is exact), so a few edge columns differ.
    const FrameDiff d = compare(*geometryStill, *blittedStill, 6, true);
    int drawn = 0;
    for (std::size_t i = 0; i < geometryStill->pixels().size(); i += 4) {
        drawn += geometryStill->pixels()[i] != geometryStill->pixels()[0] ? 1 : 0;
    }
    EXPECT_GT(drawn, 15000);
    EXPECT_LT(d.differing, drawn / 50) << "worst channel difference " << d.worst;
    if (std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        const std::string dir = std::getenv("HEXMARCH_SCREENSHOT_DIR");
        t.backend().captureFrame(dir + "/fast_path_blitted.png");
    }
}

TEST_F(RenderFastPathTest, TurnedSpritesDrawnAsRotatedCopiesMatchTheRasterisedOnes) {
    // Turned at many angles, tinted, translucent and opaque, overlapping: what projectiles in flight are.
    for (int i = 0; i < 18; ++i) {
        auto* r = sprite({-5.0f + (i % 6) * 1.8f, -2.2f + (i / 6) * 1.9f, 0},
                         quadrants(48, i % 2 ? 1.0f : 0.7f), i);
        r->transform().setLocalScale({i % 3 == 0 ? 2.0f : 1.0f, 1, 1});
        r->transform().setEulerAngles({0, 0, -170.0f + 23.0f * static_cast<float>(i)});
        r->color = {1, i % 4 == 1 ? 0.5f : 1.0f, 1, i % 5 == 2 ? 0.6f : 1.0f};
    }
    auto geometry = frame(false);
    ASSERT_EQ(t.backend().lastSubmit().turnedCopies, 0);
    auto turned = frame(true);
    EXPECT_EQ(t.backend().lastSubmit().turnedCopies, 18);
    ASSERT_TRUE(geometry && turned);
    // The two samplers pick the texel across a boundary differently now and then, and edges fall a pixel
    // apart where they cross a pixel centre.
    const FrameDiff d = compare(*geometry, *turned, 8, true);
    int drawn = 0;
    for (std::size_t i = 0; i < geometry->pixels().size(); i += 4) {
        drawn += geometry->pixels()[i] != geometry->pixels()[0] ? 1 : 0;
    }
    EXPECT_GT(drawn, 20000);
    EXPECT_LT(d.differing, drawn / 50) << "worst channel difference " << d.worst;
}

// Kept copies (resized, mirrored, turned pictures drawn 1:1) are made the second frame running a blit
// comes in; these draw twice and compare the second frame.
std::shared_ptr<hx::Image> keptFrame(hxtest::TestEngine& t, bool kept) {
    t.backend().setBlitRects(true);
    t.backend().setKeptCopies(kept);
    t.step();
    t.step();
    return t.backend().frame();
}

TEST_F(RenderFastPathTest, KeptCopiesOfScaledAndMirroredBlitsShowTheSamePixels) {
    // Shrunk (a 1920 x 1080 layout at 1280 x 720), grown, squeezed one way, mirrored, tinted,
    // translucent, overlapping, and one cut by the target's left edge.
    const float scales[][2] = {{0.66f, 0.66f}, {1.5f, 1.5f}, {0.37f, 0.8f}, {2.3f, 1.1f}, {1, 1}, {0.5f, 2}};
    for (int i = 0; i < 18; ++i) {
        auto* r = sprite({-5.5f + (i % 6) * 1.9f, -2.4f + (i / 6) * 1.7f, 0},
                         quadrants(40, i % 3 == 0 ? 1.0f : 0.6f), i % 4);
        r->transform().setLocalScale({scales[i % 6][0], scales[i % 6][1], 1});
        r->color = {1, i % 2 ? 0.5f : 1.0f, 1, i % 4 == 1 ? 0.8f : 1.0f};
        r->flipX = i % 5 == 2 || i % 6 == 4;
        r->flipY = i % 7 == 3;
    }
    sprite({-6.35f, 0, 0}, quadrants(40, 1))->transform().setLocalScale({1.7f, 1.7f, 1});
    auto scaledAsDrawn = keptFrame(t, false);
    EXPECT_EQ(t.backend().lastSubmit().fromKeptCopies, 0);
    auto fromCopies = keptFrame(t, true);
    const auto& drawn = t.backend().lastSubmit();
    EXPECT_GE(drawn.scaledBlits, 15);
    EXPECT_GT(drawn.flippedBlits, 3);
    EXPECT_EQ(drawn.fromKeptCopies, drawn.blits); // every one is scaled or mirrored
    ASSERT_TRUE(scaledAsDrawn && fromCopies);
    const FrameDiff d = compare(*scaledAsDrawn, *fromCopies, 2);
    EXPECT_EQ(d.differing, 0) << "worst channel difference " << d.worst;
}

TEST_F(RenderFastPathTest, KeptTurnedCopiesMatchTheRasterisedOnes) {
    for (int i = 0; i < 18; ++i) {
        auto* r = sprite({-5.0f + (i % 6) * 1.8f, -2.2f + (i / 6) * 1.9f, 0},
                         quadrants(48, i % 2 ? 1.0f : 0.7f), i);
        r->transform().setLocalScale({i % 3 == 0 ? 2.0f : 1.0f, i % 4 == 0 ? 0.6f : 1.0f, 1});
        r->transform().setEulerAngles({0, 0, -170.0f + 23.0f * static_cast<float>(i)});
        r->color = {1, i % 4 == 1 ? 0.5f : 1.0f, 1, i % 5 == 2 ? 0.6f : 1.0f};
    }
    auto geometry = frame(false);
    auto kept = keptFrame(t, true);
    EXPECT_EQ(t.backend().lastSubmit().turnedCopies, 18);
    EXPECT_EQ(t.backend().lastSubmit().fromKeptCopies, 18);
    ASSERT_TRUE(geometry && kept);
    const FrameDiff d = compare(*geometry, *kept, 8, true);
    int drawn = 0;
    for (std::size_t i = 0; i < geometry->pixels().size(); i += 4) {
        drawn += geometry->pixels()[i] != geometry->pixels()[0] ? 1 : 0;
    }
    EXPECT_GT(drawn, 20000);
    EXPECT_LT(d.differing, drawn / 50) << "worst channel difference " << d.worst;
}

TEST_F(RenderFastPathTest, ABlitChangingEveryFrameIsNotKeptAndUnusedCopiesGo) {
    t.backend().setKeptCopies(true);
    auto* growing = sprite({0, 0, 0}, quadrants(40, 0.8f));
    for (int i = 0; i < 10; ++i) {
        growing->transform().setLocalScale({0.5f + 0.1f * static_cast<float>(i), 0.7f, 1});
        t.step();
        EXPECT_EQ(t.backend().lastSubmit().scaledBlits, 1);
        EXPECT_EQ(t.backend().lastSubmit().fromKeptCopies, 0) << "frame " << i;
    }
    t.step();
    EXPECT_EQ(t.backend().lastSubmit().fromKeptCopies, 1);
    EXPECT_EQ(t.backend().keptCopyCount(), 1u);
    hx::destroyImmediate(growing->entity());
    for (int i = 0; i < 300; ++i) {
        t.step();
    }
    EXPECT_EQ(t.backend().keptCopyCount(), 0u);
}

TEST_F(RenderFastPathTest, SpritesAtWholePixelsMatchExactly) {
    for (int i = 0; i < 12; ++i) {
        auto* r = sprite({-3.0f + i * 0.31f, (i % 3) * 0.23f, 0}, quadrants(32, i % 2 ? 1.0f : 0.5f), i % 4);
        r->color = {1, 1, i % 3 ? 1.0f : 0.3f, i % 5 == 0 ? 0.6f : 1.0f};
        r->flipX = i % 4 == 1;
        r->flipY = i % 3 == 2;
    }
    const FrameDiff d = compare(*frame(false), *frame(true), 6, true);
    EXPECT_EQ(d.differing, 0) << "worst channel difference " << d.worst;
}

TEST_F(RenderFastPathTest, OnlyOpaqueBlitsHideWhatIsBelow) {
    sprite({0, 0, 0}, hx::Image::solid(40, 40, {1, 0, 0, 1}), 0);                 // under an opaque one
    sprite({0, 0, 0}, hx::Image::solid(60, 60, {0, 1, 0, 1}), 1);                 // opaque
    sprite({3, 0, 0}, hx::Image::solid(40, 40, {1, 0, 0, 1}), 0);                 // under a translucent one
    sprite({3, 0, 0}, hx::Image::solid(60, 60, {0, 0, 1, 0.5f}), 1);              // translucent
    auto* tinted = sprite({-3, 0, 0}, hx::Image::solid(40, 40, {1, 0, 0, 1}), 0); // under a faded one
    sprite({-3, 0, 0}, hx::Image::solid(60, 60, {0, 1, 0, 1}), 1)->color.a = 0.5f;
    (void)tinted;
    t.step();
    EXPECT_EQ(t.backend().lastSubmit().hidden, 1);
    EXPECT_EQ(t.backend().lastSubmit().blits, 5);
    EXPECT_NEAR(t.backend().pixel(640, 360).g, 1.0f, 0.01f);
    // Red shows through the translucent squares.
    EXPECT_GT(t.backend().pixel(940, 360).r, 0.4f);
    EXPECT_GT(t.backend().pixel(340, 360).r, 0.4f);
}

TEST_F(RenderFastPathTest, PartlyCoveredBlitKeepsItsVisiblePixelsInPlace) {
    // A picture whose every pixel is different, its right half under an opaque square, flipped or not.
    auto ramp = std::make_shared<hx::Image>(40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            ramp->setPixel(x, y, {x / 40.0f, y / 40.0f, 0.5f, 0.75f});
        }
    }
    for (bool flip : {false, true}) {
        auto* below = sprite({0, 0, 0}, ramp, 0);
        below->flipX = below->flipY = flip;
        auto* cover = sprite({0.3f, 0, 0}, hx::Image::solid(40, 60, {0, 0, 0, 1}), 1);
        auto geometry = frame(false);
        auto blitted = frame(true);
        EXPECT_EQ(t.backend().lastSubmit().trimmed, 1) << "flip " << flip;
        const FrameDiff d = compare(*geometry, *blitted);
        EXPECT_EQ(d.differing, 0) << "flip " << flip << ", worst " << d.worst;
        hx::destroyImmediate(below->entity());
        hx::destroyImmediate(cover->entity());
    }
}

TEST_F(RenderFastPathTest, GeometryAfterATintedBlitOfTheSameImageIsNotTinted) {
    auto image = hx::Image::solid(40, 40, Color::white());
    sprite({-2, 0, 0}, image)->color = {1, 0, 0, 1}; // blitted with a red modulation
    auto* pie = sprite({2, 0, 0}, image, 1);         // the same texture through SDL_RenderGeometry
    pie->fill = hx::SpriteFill::Radial;
    pie->fillAmount = 0.75f;
    t.step();
    EXPECT_EQ(t.backend().lastSubmit().blits, 1);
    EXPECT_EQ(t.backend().lastSubmit().geometryCalls, 1);
    const Color c = t.backend().pixel(840 - 10, 360 - 10); // the pie's lower left quarter (filled)
    EXPECT_NEAR(c.g, 1.0f, 0.01f);
    EXPECT_NEAR(t.backend().pixel(440, 360).g, 0.0f, 0.01f);
}

// Which quads become blits or rotated copies: (rotation about z in degrees, camera tilt, uv inset in
// pixels, flip).
struct RectCase {
    const char* name;
    float rotationZ;
    bool perspective;
    float uvInset;
    bool flipX;
    bool expectRect;
    bool expectFlipX = false, expectFlipY = false;
    bool expectTurned = false; // drawn as a rotated copy instead
};

class DrawListRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(DrawListRectTest, QuadBecomesARectOnlyWhenUprightOnWholePixels) {
    const RectCase& c = GetParam();
    hx::ViewProjection view;
    view.orthographic = !c.perspective;
    view.pixelsPerUnit = 100;
    view.centre = {640, 360};
    view.eye = {0, 0, -10};
    if (c.perspective) {
        // Tilted like the campaign map, looking at the origin from below.
        view.forward = Vec3(0, 0.3f, 1).normalized();
        view.up = {0, view.forward.z, -view.forward.y};
        view.eye = {0, -3, -10};
        view.pixelsPerUnit = 1000;
    }
    hx::DrawList list;
    list.setView(view, 1280, 720);
    auto image = hx::Image::solid(64, 32, Color::white());
    const float a = c.rotationZ * hx::kPi / 180.0f;
    auto corner = [&](float x, float y) {
        return Vec3(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), 0);
    };
    const Vec3 corners[4] = {corner(-0.2f, -0.1f), corner(0.2f, -0.1f), corner(0.2f, 0.1f),
                             corner(-0.2f, 0.1f)};
    const float inset = c.uvInset / 64.0f;
    hx::Vec2 uvBL{16 / 64.0f + inset, 1}, uvTR{48 / 64.0f, 0};
    if (c.flipX) {
        std::swap(uvBL.x, uvTR.x);
    }
    ASSERT_TRUE(list.addQuad(image, corners, uvBL, uvTR, {1, 0.5f, 1, 0.25f}));
    ASSERT_EQ(list.batches().size(), 1u);
    const hx::DrawBatch& b = list.batches()[0];
    EXPECT_EQ(b.isRect, c.expectRect);
    EXPECT_EQ(list.triangleCount(), 2u); // the triangles are there either way
    if (c.expectRect) {
        EXPECT_EQ(b.rect.x, 620);
        EXPECT_EQ(b.rect.y, 350);
        EXPECT_EQ(b.rect.w, 40);
        EXPECT_EQ(b.rect.h, 20);
        EXPECT_EQ(b.rect.srcX, 16);
        EXPECT_EQ(b.rect.srcW, 32);
        EXPECT_EQ(b.rect.srcH, 32);
        EXPECT_EQ(b.rect.flipX, c.expectFlipX);
        EXPECT_EQ(b.rect.flipY, c.expectFlipY);
        EXPECT_EQ(b.rect.g, 128);
        EXPECT_EQ(b.rect.a, 64);
    }
    EXPECT_EQ(b.isTurned, c.expectTurned);
    if (c.expectTurned) {
        // The quad before turning, about its centre at the target's middle; clockwise on the target.
        EXPECT_NEAR(b.turned.x, 620, 0.01f);
        EXPECT_NEAR(b.turned.y, 350, 0.01f);
        EXPECT_NEAR(b.turned.w, 40, 0.01f);
        EXPECT_NEAR(b.turned.h, 20, 0.01f);
        EXPECT_NEAR(b.turned.angle, -c.rotationZ, 0.01);
        EXPECT_EQ(b.turned.srcX, 16);
        EXPECT_EQ(b.turned.srcY, 0);
        EXPECT_EQ(b.turned.srcW, 32);
        EXPECT_EQ(b.turned.srcH, 32);
        EXPECT_EQ(b.turned.g, 128);
        EXPECT_EQ(b.turned.a, 64);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawListRectTest,
                         ::testing::Values(RectCase{"Upright", 0, false, 0, false, true},
                                           RectCase{"Flipped", 0, false, 0, true, true, true, false},
                                           RectCase{"HalfTurn", 180, false, 0, false, true, true, true},
                                           RectCase{"Tilted", 30, false, 0, false, false, false, false, true},
                                           RectCase{"TiltedBack", -115, false, 0, false, false, false, false,
                                                    true},
                                           RectCase{"TiltedMirrored", 30, false, 0, true, false},
                                           RectCase{"TiltedSubPixelUv", 30, false, 0.5f, false, false},
                                           RectCase{"Perspective", 0, true, 0, false, false},
                                           RectCase{"SubPixelUv", 0, false, 0.5f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawListRect, RectsAndTrianglesOfOneImageStayInOrder) {
    hx::DrawList list;
    list.setPixelSpace(200, 200);
    auto image = hx::Image::solid(10, 10, Color::white());
    const Vec3 quad[4] = {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}};
    const Vec3 tri[3] = {{30, 30, 0}, {40, 30, 0}, {35, 40, 0}};
    const hx::Vec2 uv[3] = {{0, 0}, {1, 0}, {0.5f, 1}};
    const Color white = Color::white();
    const int idx[3] = {0, 1, 2};
    list.addTriangles(image, tri, uv, std::span<const Color>(&white, 1), idx);
    list.addQuad(image, quad, {0, 1}, {1, 0}, white);
    list.addTriangles(image, tri, uv, std::span<const Color>(&white, 1), idx);
    list.addTriangles(image, tri, uv, std::span<const Color>(&white, 1), idx);
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_FALSE(list.batches()[0].isRect);
    EXPECT_TRUE(list.batches()[1].isRect);
    EXPECT_FALSE(list.batches()[2].isRect);
    EXPECT_EQ(list.batches()[2].indexCount, 6); // the two trailing triangles share one batch
    EXPECT_EQ(list.batches()[2].firstIndex, 9);
}

} // namespace
