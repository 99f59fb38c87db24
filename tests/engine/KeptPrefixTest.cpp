#include "engine/render/KeptPrefix.h"

#include "TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using hx::Color;
using hx::Vec3;

std::shared_ptr<hx::Image> stripes(int size, Color a, Color b) {
    auto image = std::make_shared<hx::Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image->setPixel(x, y, (x / 4 + y / 6) % 2 ? a : b);
        }
    }
    return image;
}

// A battle-like screen at 100 pixels per unit on the 1280 x 720 target: an opaque backdrop, a stack
// of translucent overlapping panels, and one sprite on top that moves every frame.
class KeptPrefixTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine().addSystem(&render);
        auto* cam = hx::Entity::create("Camera");
        cam->transform().setPosition({0, 0, -10});
        auto* camera = cam->addComponent<hx::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 3.6f;
        camera->clearColor = {0.1f, 0.1f, 0.15f, 1};
        backdrop = sprite({0, 0, 0}, hx::Image::solid(1280, 720, {0.2f, 0.3f, 0.25f, 1}), -10);
        for (int i = 0; i < 24; ++i) {
            panels.push_back(sprite({-5.0f + (i % 8) * 1.3f, -2.0f + (i / 8) * 1.6f, 0},
                                    stripes(180, {0.9f, 0.6f, 0.2f, 0.7f}, {0.2f, 0.4f, 0.9f, 0.5f}), i));
        }
        mover = sprite({0, 0, 0}, stripes(60, {1, 1, 1, 0.8f}, {1, 0, 0, 1}), 100);
    }
    hx::SpriteRenderer* sprite(Vec3 at, std::shared_ptr<hx::Image> image, int order) {
        auto* e = hx::Entity::create("Sprite");
        e->transform().setPosition(at);
        auto* r = e->addComponent<hx::SpriteRenderer>();
        r->setSprite(hx::Sprite::fromImage(std::move(image)));
        r->sortingOrder = order;
        return r;
    }
    // The screen at frame n: the mover walks every frame; some panels change on some frames, below
    // the mover, where the kept picture would show them stale.
    void pose(int n) {
        mover->entity()->transform().setPosition({-4.0f + 0.37f * n, 0.5f, 0});
        panels[3]->color = n >= 6 ? Color{1, 0.4f, 0.4f, 1} : Color::white();
        panels[10]->entity()->transform().setPosition({n >= 9 ? 2.0f : -3.7f, -0.4f, 0});
        panels[0]->entity()->setActive(n < 12 || n >= 15);
        backdrop->color = n >= 18 ? Color{0.8f, 0.8f, 1, 1} : Color::white();
    }

    hxtest::TestEngine t;
    hx::RenderSystem render;
    hx::SpriteRenderer* backdrop = nullptr;
    hx::SpriteRenderer* mover = nullptr;
    std::vector<hx::SpriteRenderer*> panels;
};

int differingPixels(const hx::Image& a, const hx::Image& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels().size(); i += 4) {
        n += a.pixels()[i] != b.pixels()[i] || a.pixels()[i + 1] != b.pixels()[i + 1] ||
             a.pixels()[i + 2] != b.pixels()[i + 2];
    }
    return n;
}

TEST_F(KeptPrefixTest, UnchangedFirstPartIsCopiedAndEveryChangeBelowTheTopShowsAtOnce) {
    constexpr int kFrames = 22;
    std::vector<std::shared_ptr<hx::Image>> reference;
    t.backend().setKeptCopies(false);
    for (int n = 0; n < kFrames; ++n) {
        pose(n);
        t.step();
        EXPECT_EQ(t.backend().lastSubmit().fromKeptPrefix, 0);
        reference.push_back(t.backend().frame());
    }
    t.backend().setKeptCopies(true);
    int kept = 0, rebuilt = 0, mended = 0;
    for (int n = 0; n < kFrames; ++n) {
        pose(n);
        t.step();
        const auto& drawn = t.backend().lastSubmit();
        kept += drawn.fromKeptPrefix > 0;
        rebuilt += drawn.keptPrefixBuilt;
        mended += drawn.keptPrefixMended;
        auto frame = t.backend().frame();
        ASSERT_TRUE(frame && reference[static_cast<std::size_t>(n)]);
        EXPECT_EQ(differingPixels(*frame, *reference[static_cast<std::size_t>(n)]), 0) << "frame " << n;
    }
    // The backdrop and the panels come from the picture on nearly every frame; a panel changing inside
    // the part kept was mended in its boxes (a recolour, a move, one hidden and shown again), the
    // backdrop's change drew it anew.
    EXPECT_GE(kept, kFrames - 3);
    EXPECT_GE(mended, 4);
    EXPECT_LE(rebuilt, 3);
}

TEST_F(KeptPrefixTest, StillScreenIsOneCopyAndASmallFirstPartIsNotKept) {
    for (int n = 0; n < 3; ++n) {
        pose(n);
        t.step();
    }
    EXPECT_EQ(t.backend().lastSubmit().fromKeptPrefix, 25); // backdrop and panels, not the mover
    EXPECT_EQ(t.backend().lastSubmit().blits, 1);
    // Only a small sprite under the moving one: a full-target copy is not worth it.
    hx::destroyImmediate(backdrop->entity());
    for (auto* p : panels) {
        hx::destroyImmediate(p->entity());
    }
    panels.clear(); // gone: pose() must not touch them
    backdrop = nullptr;
    sprite({3, 3, 0}, hx::Image::solid(40, 40, {0, 1, 0, 1}), 0);
    for (int n = 0; n < 4; ++n) {
        mover->entity()->transform().setPosition({-4.0f + 0.37f * n, 0.5f, 0});
        t.step();
        EXPECT_EQ(t.backend().lastSubmit().fromKeptPrefix, 0) << "frame " << n;
    }
}

// The planner alone, on lists made by hand: what it keeps, when it mends the picture inside the boxes of
// the batches that changed, when it draws the picture anew and when it grows it.
TEST(KeptPrefixPlan, KeepsARunSeenTwiceMendsWhatChangesInsideItAndGrowsItLater) {
    auto backdrop = hx::Image::solid(64, 64, Color::white());
    auto small = hx::Image::solid(8, 8, Color::white());
    const auto quad = [](hx::DrawList& l, const std::shared_ptr<hx::Image>& im, float x, float y, float w,
                         float h, Color c) {
        const Vec3 corners[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
        l.addQuad(im, corners, {0, 1}, {1, 0}, c);
    };
    struct Look {
        float moverX = 0;
        Color third = Color::white();
        bool fourth = true;
        Color back = Color::white();
    };
    // Two full-screen layers, three small ones (the fourth batch may be hidden), one that moves: on a
    // 100 x 100 target.
    const auto frame = [&](const Look& k) {
        hx::DrawList l;
        l.setPixelSpace(100, 100);
        quad(l, backdrop, 0, 0, 100, 100, k.back);
        quad(l, backdrop, 0, 0, 100, 100, {1, 1, 1, 0.5f});
        quad(l, small, 10, 10, 8, 8, k.third);
        if (k.fourth) {
            quad(l, small, 30, 10, 8, 8, Color::white());
        }
        quad(l, small, 50, 10, 8, 8, Color::white());
        quad(l, small, k.moverX, 60, 8, 8, Color::white());
        return l;
    };
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    // The box of batch i of the whole screen (the small quads stand still).
    const auto boxAt = [&](std::size_t i) {
        const hx::DrawList l = frame({});
        return hx::KeptPrefix::boxOf(l, l.batches()[i]);
    };
    using Box = hx::KeptPrefix::Box;
    struct Step {
        const char* what;
        Look look;
        std::size_t count;
        bool rebuild;
        bool repair;
        std::vector<Box> damage;
    };
    const Step steps[] = {
        {"first frame: nothing seen before", {0}, 0, false, false, {}},
        {"second frame: five batches as before, drawn into the picture", {1}, 5, true, false, {}},
        {"third frame: copied", {2}, 5, false, false, {}},
        {"the third batch changes colour: mended inside its box", {3, red}, 5, false, true, {boxAt(2)}},
        {"it stays changed: the picture holds", {4, red}, 5, false, false, {}},
        {"the fourth batch goes: mended where it was", {5, red, false}, 4, false, true, {boxAt(3)}},
        {"it comes back: mended where it is", {6, red, true}, 5, false, true, {boxAt(3)}},
        {"the backdrop changes: too much to mend, nothing kept this frame",
         {7, red, true, blue},
         0,
         false,
         false,
         {}},
        {"the same again: the picture drawn anew", {8, red, true, blue}, 5, true, false, {}},
    };
    hx::KeptPrefix prefix;
    for (const Step& s : steps) {
        const hx::KeptPrefix::Plan p = prefix.plan(frame(s.look), 0x000000ffu, 100, 100);
        EXPECT_EQ(p.count, s.count) << s.what;
        EXPECT_EQ(p.rebuild, s.rebuild) << s.what;
        EXPECT_EQ(p.repair, s.repair) << s.what;
        if (s.repair) {
            EXPECT_EQ(p.damage, s.damage) << s.what;
        }
        if (p.rebuild || p.repair) {
            prefix.built(p.count);
        }
    }
    // The mover stops: six batches the same for a while, and the picture grows by the sixth alone, at most
    // every kRegrowEvery frames.
    int grown = 0;
    for (int n = 0; n < hx::KeptPrefix::kRegrowEvery; ++n) {
        const hx::KeptPrefix::Plan p = prefix.plan(frame({50, red, true, blue}), 0x000000ffu, 100, 100);
        EXPECT_FALSE(p.rebuild);
        if (p.grow) {
            EXPECT_EQ(p.extendFrom, 5u);
            EXPECT_EQ(p.count, 6u);
            prefix.built(p.count);
            ++grown;
        } else {
            EXPECT_EQ(p.count, grown ? 6u : 5u);
        }
    }
    EXPECT_EQ(grown, 1);
    // Another clear colour or target size changes every pixel: nothing is kept.
    EXPECT_EQ(prefix.plan(frame({50, red, true, blue}), 0x102030ffu, 100, 100).count, 0u);
    prefix.drop();
    EXPECT_EQ(prefix.plan(frame({50, red, true, blue}), 0x000000ffu, 100, 100).count, 0u);
}

} // namespace
