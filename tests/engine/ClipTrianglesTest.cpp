#include "engine/render/ClipTriangles.h"

#include "TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using hx::ClipBox;
using hx::DrawVertex;

DrawVertex at(float x, float y, float u, float v, std::uint8_t red = 255) {
    return {x, y, red, 0, 0, 255, u, v};
}

float area(const std::vector<DrawVertex>& tris) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const DrawVertex &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

const ClipBox kBox{0, 0, 100, 50};

TEST(ClipTriangles, ATriangleInsideIsKeptAsItIs) {
    const std::vector<DrawVertex> v = {at(10, 10, 0, 0), at(60, 10, 1, 0), at(10, 40, 0, 1)};
    const int idx[3] = {0, 1, 2};
    EXPECT_FALSE(hx::AnyVertexOutside(v, idx, 3, kBox));
    std::vector<DrawVertex> out;
    hx::ClipTriangles(v, idx, 3, kBox, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[1].x, 60);
    EXPECT_FLOAT_EQ(out[2].v, 1);
}

TEST(ClipTriangles, ATriangleWhollyOutsideGivesNothing) {
    const std::vector<DrawVertex> v = {at(-90, -10, 0, 0), at(-10, -10, 1, 0), at(-50, -80, 0, 1)};
    const int idx[3] = {0, 1, 2};
    std::vector<DrawVertex> out;
    hx::ClipTriangles(v, idx, 3, kBox, out);
    EXPECT_TRUE(out.empty());
}

// A quad a thousand times the box (as a picture zoomed far past the screen) keeps exactly the box, and
// each corner of the box gets the texture coordinate and colour the whole quad had there.
TEST(ClipTriangles, AHugeQuadIsCutToTheBoxWithItsMappingKept) {
    const float L = -50000, R = 50100, T = -50000, B = 50050; // u runs 0..1 from L to R, v from T to B
    const std::vector<DrawVertex> v = {at(L, T, 0, 0, 0), at(R, T, 1, 0, 0), at(R, B, 1, 1, 255),
                                       at(L, B, 0, 1, 255)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(hx::AnyVertexOutside(v, idx, 6, kBox));
    std::vector<DrawVertex> out;
    hx::ClipTriangles(v, idx, 6, kBox, out);
    ASSERT_FALSE(out.empty());
    EXPECT_NEAR(area(out), 100 * 50, 1);
    for (const DrawVertex& p : out) {
        EXPECT_GE(p.x, -0.01f);
        EXPECT_LE(p.x, 100.01f);
        EXPECT_GE(p.y, -0.01f);
        EXPECT_LE(p.y, 50.01f);
        EXPECT_NEAR(p.u, (p.x - L) / (R - L), 1e-4f);
        EXPECT_NEAR(p.v, (p.y - T) / (B - T), 1e-4f);
        EXPECT_NEAR(p.r, 255 * (p.y - T) / (B - T), 1.0f);
    }
}

// On the real software renderer: a sprite scaled far past the target (and one also turned) is drawn
// where it covers the target, in its colour, instead of overflowing the rasteriser.
class FarPastTheTarget : public ::testing::TestWithParam<bool> {};

TEST_P(FarPastTheTarget, AHugeSpriteFillsTheViewInItsColour) {
    hxtest::TestEngine t;
    hx::RenderSystem render;
    t.engine().addSystem(&render);
    t.backend().setBlitRects(GetParam());
    auto* cam = hx::Entity::create("Camera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<hx::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.6f;
    camera->clearColor = hx::Color::black();
    for (float turn : {0.0f, 30.0f}) {
        auto* e = hx::Entity::create("Huge");
        e->transform().setLocalScale({1500, 1500, 1}); // 150 000 px across
        e->transform().setRotation(hx::Quat::euler(0, 0, turn));
        e->addComponent<hx::SpriteRenderer>()->setSprite(
            hx::Sprite::fromImage(hx::Image::solid(100, 100, hx::Color::green())));
        t.step();
        for (auto [x, y] : {std::pair{2, 2}, std::pair{640, 360}, std::pair{1277, 717}}) {
            EXPECT_NEAR(t.backend().pixel(x, y).g, 1, 0.02f) << "turned " << turn << " at " << x << "," << y;
        }
        hx::destroyImmediate(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Blits, FarPastTheTarget, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Blitted" : "AsTriangles"; });

} // namespace
