#include "TestEngine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShatter.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using hx::Color;
using hx::Vec3;

bool lit(Color c) {
    return c.r + c.g + c.b > 0.6f;
}

// Orthographic camera at 100 pixels per unit on the 1280 x 720 target: world (0, 0) is pixel (640, 360).
class RenderPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine().addSystem(&render);
        auto* cam = hx::Entity::create("Camera");
        cam->transform().setPosition({0, 0, -10});
        camera = cam->addComponent<hx::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 3.6f;
        camera->clearColor = Color::black();
    }
    hx::SpriteRenderer* square(Vec3 at, int pixels, Color c) {
        auto* e = hx::Entity::create("Square");
        e->transform().setPosition(at);
        auto* r = e->addComponent<hx::SpriteRenderer>();
        r->setSprite(hx::Sprite::fromImage(hx::Image::solid(pixels, pixels, c)));
        return r;
    }
    Color px(int x, int y) { return t.backend().pixel(x, y); }

    hxtest::TestEngine t;
    hx::RenderSystem render;
    hx::Camera* camera = nullptr;
};

TEST_F(RenderPixelTest, SpriteIsDrawnAtItsPlaceInItsColourAndAlpha) {
    hx::SpriteRenderer* r = square({1, 0.5f, 0}, 100, Color::white());
    r->color = {0, 1, 0, 0.5f};
    t.step();
    Color c = px(740, 410); // centre of the square
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
    EXPECT_NEAR(c.r, 0, 0.02f);
    EXPECT_FALSE(lit(px(740, 470))); // just above its top edge
    EXPECT_FALSE(lit(px(640, 360))); // the middle of the view
}

TEST_F(RenderPixelTest, InterfaceRectangleWithoutPictureBlendsByItsAlpha) {
    square({0, 0, 0}, 200, Color::white());
    auto* e = hx::Entity::create("Shade");
    e->addComponent<hx::ui::RectTransform>();
    e->addComponent<hx::ui::Canvas>();
    auto* shade = e->createChild("Dim");
    shade->addComponent<hx::ui::RectTransform>()->stretch(0, 0, 0, 0);
    shade->addComponent<hx::ui::Image>()->color = {0, 0, 0, 0.5f};
    t.step();
    EXPECT_NEAR(px(640, 360).r, 0.5f, 0.03f); // the white square, half dimmed
    EXPECT_NEAR(px(100, 100).r, 0.0f, 0.03f);
}

TEST_F(RenderPixelTest, MaskedSpriteShowsOnlyInsideOrOutsideTheMask) {
    // A 2 x 2 unit red square; the mask covers its left half only.
    hx::SpriteRenderer* inside = square({0, 0, 0}, 200, Color::red());
    inside->maskInteraction = hx::MaskInteraction::VisibleInsideMask;
    hx::SpriteRenderer* outside = square({0, 2.5f, 0}, 100, Color::blue());
    outside->maskInteraction = hx::MaskInteraction::VisibleOutsideMask;
    auto* maskE = hx::Entity::create("Mask");
    maskE->transform().setPosition({-0.5f, 0, 0});
    auto* mask = maskE->addComponent<hx::SpriteMask>();
    mask->setSprite(hx::Sprite::fromImage(hx::Image::solid(100, 200, Color::white())));
    t.step();
    EXPECT_NEAR(px(590, 360).r, 1, 0.02f);
    EXPECT_FALSE(lit(px(690, 360)));
    // The mask does not reach up to the blue square, which shows outside masks: all of it shows.
    EXPECT_NEAR(px(640, 610).b, 1, 0.02f);

    // Move the mask over the blue square's right half: the composite follows.
    maskE->transform().setPosition({0.5f, 2.5f, 0});
    t.step();
    EXPECT_NEAR(px(615, 610).b, 1, 0.02f);
    EXPECT_FALSE(lit(px(665, 610)));
    EXPECT_FALSE(lit(px(590, 360))); // the red one lost its mask
}

TEST_F(RenderPixelTest, CustomRangeLimitsWhichRenderersAMaskAffects) {
    hx::SpriteRenderer* r = square({0, 0, 0}, 200, Color::red());
    r->maskInteraction = hx::MaskInteraction::VisibleInsideMask;
    r->sortingOrder = 5;
    auto* mask = hx::Entity::create("Mask")->addComponent<hx::SpriteMask>();
    mask->setSprite(hx::Sprite::fromImage(hx::Image::solid(400, 400, Color::white())));
    mask->customRange = true;
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 4;
    t.step();
    EXPECT_FALSE(lit(px(640, 360)));
    mask->frontSortingOrder = 5;
    t.step();
    EXPECT_TRUE(lit(px(640, 360)));
}

TEST_F(RenderPixelTest, RadialFillAtAQuarterLightsTheTopRightQuadrant) {
    hx::SpriteRenderer* r = square({0, 0, 0}, 200, Color::white());
    r->fill = hx::SpriteFill::Radial;
    r->fillAmount = 0.25f;
    t.step();
    EXPECT_TRUE(lit(px(690, 410)));  // top right
    EXPECT_FALSE(lit(px(590, 410))); // top left
    EXPECT_FALSE(lit(px(690, 310))); // bottom right
    EXPECT_FALSE(lit(px(590, 310))); // bottom left
    r->fillAmount = 0.6f;            // 216 degrees: through the bottom, just past straight down
    t.step();
    EXPECT_TRUE(lit(px(690, 310)));
    EXPECT_TRUE(lit(px(620, 280)));  // 194 degrees
    EXPECT_FALSE(lit(px(560, 320))); // 243 degrees
    EXPECT_FALSE(lit(px(590, 410)));
}

TEST_F(RenderPixelTest, OutlineSurroundsTheOpaquePixels) {
    hx::SpriteRenderer* r = square({0, 0, 0}, 100, Color::red());
    r->material = hx::SpriteMaterial::Outline;
    r->outlineColor = Color::green();
    r->outlineWidth = 4;
    t.step();
    EXPECT_NEAR(px(640, 360).r, 1, 0.02f);
    EXPECT_NEAR(px(692, 360).g, 1, 0.02f); // 2 pixels outside the right edge
    EXPECT_FALSE(lit(px(700, 360)));
}

// Game code that steers live particles every frame.
struct Steer : hx::Component {
    HX_COMPONENT(Steer)
public:
    hx::ParticleSystem* system = nullptr;
    Vec3 to;
    bool once = true;
    void update() override {
        if (once && !system->particles().empty()) {
            system->particles()[0].position = to;
            system->particles()[0].velocity = {1, 0, 0};
            once = false;
        }
    }
};

hx::ParticleSystem* quietSystem(hx::Entity* e) {
    auto* ps = e->addComponent<hx::ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startLifetime = 10;
    ps->startSize = 0.3f;
    ps->simulationSpace = hx::SimulationSpace::World;
    return ps;
}

TEST_F(RenderPixelTest, ParticlesMovedByGameCodeAreDrawnAndSimulatedFromThere) {
    auto* e = hx::Entity::create("Sparks");
    auto* steer = e->addComponent<Steer>();
    hx::ParticleSystem* ps = quietSystem(e);
    steer->system = ps;
    steer->to = {2, 1, 0};
    ps->emit(1);
    t.step(1, 0.1);
    ASSERT_EQ(ps->particleCount(), 1u);
    // Moved in update, then simulated 0.1 s at 1 unit/s from there (or moved after the step: still there).
    const float x = ps->particles()[0].position.x;
    EXPECT_NEAR(ps->particles()[0].position.y, 1, 1e-4f);
    EXPECT_TRUE(x >= 2 - 1e-4f && x <= 2.1f + 1e-4f);
    t.step(5, 0.1);
    EXPECT_NEAR(ps->particles()[0].position.x, x + 0.5f, 1e-3f);
    const int sx = static_cast<int>(640 + ps->particles()[0].position.x * 100);
    EXPECT_TRUE(lit(px(sx, 460)));
    EXPECT_FALSE(lit(px(640, 360))); // not where it was emitted
}

TEST_F(RenderPixelTest, ParticleReachingTheTriggerTargetDiesAndReports) {
    auto* e = hx::Entity::create("Stream");
    hx::ParticleSystem* ps = quietSystem(e);
    auto* target = hx::Entity::create("Target");
    target->transform().setPosition({1, 0, 0});
    int reached = 0;
    ps->setTrigger(target, 0.2f, [&](const hx::Particle&) { ++reached; });
    ps->emit(1);
    ps->particles()[0].velocity = {2, 0, 0};
    t.step(20, 0.02); // 0.4 s: it reaches x = 0.8 at 0.4 s
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(RenderPixelTest, EmissionRateBurstsAndLifetimeFollowTheSettings) {
    auto* ps = hx::Entity::create("Fx")->addComponent<hx::ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 10;
    ps->duration = 1;
    ps->looping = false;
    ps->startLifetime = 0.5f;
    ps->maxParticles = 100;
    ps->bursts = {{0.0f, 5}, {0.55f, 7}};
    ps->play();
    EXPECT_EQ(ps->particleCount(), 5u);
    for (int i = 0; i < 30; ++i) {
        ps->simulate(0.01f);
    }
    EXPECT_EQ(ps->particleCount(), 8u); // burst of 5 + 3 from the rate
    for (int i = 0; i < 30; ++i) {
        ps->simulate(0.01f);
    }
    // 0.6 s: the first burst died at 0.5 s and so did the first from the rate (born in the step that
    // ended at 0.1 s, ageing with it); five from the rate and the burst of 7 are alive.
    EXPECT_EQ(ps->particleCount(), 12u);
    ps->simulate(0.5f);
    EXPECT_FALSE(ps->isPlaying()); // one cycle, not looping
}

TEST_F(RenderPixelTest, UnchangedTextLabelsHitTheCacheAndCostNothingPerFrame) {
    auto* a = hx::Entity::create("A")->addComponent<hx::TextRenderer>();
    a->text = "行军 Hexmarch";
    auto* b = hx::Entity::create("B")->addComponent<hx::TextRenderer>();
    b->text = a->text;
    b->transform().setPosition({0, -1, 0});
    t.step();
    EXPECT_EQ(hx::TextCache::misses(), 1u);
    EXPECT_EQ(hx::TextCache::hits(), 1u);
    ASSERT_NE(a->image(), nullptr);
    EXPECT_EQ(a->image(), b->image());
    t.step(10);
    EXPECT_EQ(hx::TextCache::misses(), 1u);
    EXPECT_EQ(hx::TextCache::hits(), 1u);
    b->color = Color::red();
    t.step();
    EXPECT_EQ(hx::TextCache::misses(), 2u);
    EXPECT_NE(a->image(), b->image());
    // The label is drawn: some pixels around its place are lit.
    int litCount = 0;
    for (int x = 540; x < 740; x += 2) {
        litCount += lit(px(x, 360));
    }
    EXPECT_GT(litCount, 3);
}

TEST_F(RenderPixelTest, AnOutlinedLabelReadsOnAPictureOfItsOwnColour) {
    // A red number on a red badge: without the outline the label's pixels are lost in the badge.
    square({0, 0, 0}, 200, Color::red());
    auto* label = hx::Entity::create("Number")->addComponent<hx::TextRenderer>();
    label->text = "1";
    label->fontSize = 60;
    label->color = Color::red();
    label->sortingOrder = 5;
    t.step();
    const hx::Vec2 plain = label->worldSize();
    label->outlineWidth = 3;
    label->outlineColor = Color::black();
    t.step();
    const hx::Vec2 outlined = label->worldSize();
    EXPECT_NEAR(outlined.x, plain.x + 0.06f, 1e-4f); // grown by the outline on each side
    EXPECT_NEAR(outlined.y, plain.y + 0.06f, 1e-4f);
    int dark = 0;
    for (int x = 600; x < 680; ++x) {
        const Color c = px(x, 360);
        dark += c.r < 0.2f && c.g < 0.2f && c.b < 0.2f;
    }
    EXPECT_GE(dark, 4); // the outline's dark edges cross the middle row on both sides of the stroke
}

TEST_F(RenderPixelTest, ShatterBreaksTheSpriteIntoPiecesThatFlyAndGo) {
    hx::SpriteRenderer* r = square({0, 0, 0}, 90, Color::white());
    auto* shatter = r->entity()->addComponent<hx::SpriteShatter>();
    shatter->pieces = 9;
    shatter->force = 2;
    shatter->duration = 0.5f;
    bool finished = false;
    shatter->onFinished = [&] { finished = true; };
    ASSERT_TRUE(shatter->shatter({0, 0, 0}));
    EXPECT_EQ(r->entity()->childCount(), 9u);
    EXPECT_FALSE(r->enabled());
    hx::Entity* corner = r->entity()->child(0); // top-left piece
    auto* piece = corner->getComponent<hx::SpriteRenderer>();
    EXPECT_EQ(piece->sprite()->w, 30);
    EXPECT_NEAR(corner->transform().localPosition().x, -0.3f, 1e-4f);
    EXPECT_NEAR(corner->transform().localPosition().y, 0.3f, 1e-4f);
    t.step(6, 0.05);
    EXPECT_LT(corner->transform().localPosition().x, -0.5f);
    EXPECT_GT(corner->transform().localPosition().y, 0.5f);
    EXPECT_LT(corner->transform().localScale().x, 0.8f);
    t.step(6, 0.05);
    EXPECT_TRUE(finished);
    EXPECT_EQ(r->entity()->childCount(), 0u);
}

TEST_F(RenderPixelTest, CursorRequestIsRecordedHeadless) {
    auto image = hx::Image::solid(16, 16, Color::white());
    auto before = hx::Cursor::version();
    hx::Cursor::set(image, {3, 4});
    EXPECT_EQ(hx::Cursor::image(), image);
    EXPECT_EQ(hx::Cursor::hotSpot(), hx::Vec2(3, 4));
    EXPECT_GT(hx::Cursor::version(), before);
}

TEST_F(RenderPixelTest, BadImageBytesAndUnknownSpritesAreReportedNotFatal) {
    EXPECT_EQ(hx::Image::decode("not a png"), nullptr);
    auto* e = hx::Entity::create("Missing");
    e->addComponent<hx::SpriteRenderer>()->spriteName = "AB/none.tu:Nothing";
    e->addComponent<hx::SpriteRenderer>()->spriteName = "AB/none.tu:Nothing#0,0,x,1";
    t.step(2);
    EXPECT_GE(hx::Log::count(hx::LogLevel::Error), 2);
}

} // namespace

namespace {

TEST_F(RenderPixelTest, LineIsAsWideAsItsWidthAlongAStraightRunAndThroughATurn) {
    auto* e = hx::Entity::create("Line");
    auto* line = e->addComponent<hx::LineRenderer>();
    line->points = {{-3, 0, 0}, {0, 0, 0}, {0, 2, 0}};
    line->width = 0.2f; // 20 pixels
    t.step();
    // The straight run at x -1.5 (pixel 490): lit within 10 pixels of its middle, dark beyond.
    EXPECT_TRUE(lit(px(490, 360)));
    EXPECT_TRUE(lit(px(490, 368)));
    EXPECT_TRUE(lit(px(490, 352)));
    EXPECT_FALSE(lit(px(490, 373)));
    EXPECT_FALSE(lit(px(490, 347)));
    // The rising run at y 1 (pixel 460) after the right-angle turn: the same width across x.
    EXPECT_TRUE(lit(px(640, 460)));
    EXPECT_TRUE(lit(px(648, 460)));
    EXPECT_FALSE(lit(px(653, 460)));
    EXPECT_FALSE(lit(px(627, 460)));
}

} // namespace
