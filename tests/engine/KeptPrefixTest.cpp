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
    int kept = 0, rebuilt = 0;
    for (int n = 0; n < kFrames; ++n) {
        pose(n);
        t.step();
        const auto& drawn = t.backend().lastSubmit();
        kept += drawn.fromKeptPrefix > 0;
        rebuilt += drawn.keptPrefixBuilt;
        auto frame = t.backend().frame();
        ASSERT_TRUE(frame && reference[static_cast<std::size_t>(n)]);
        EXPECT_EQ(differingPixels(*frame, *reference[static_cast<std::size_t>(n)]), 0) << "frame " << n;
    }
    // The backdrop and the panels come from the picture on nearly every frame; a change under the part
    // kept cut it short and drew it anew, one above it did not.
    EXPECT_GE(kept, kFrames - 3);
    EXPECT_GE(rebuilt, 3);
    EXPECT_LE(rebuilt, 6);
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
    sprite({3, 3, 0}, hx::Image::solid(40, 40, {0, 1, 0, 1}), 0);
    for (int n = 0; n < 4; ++n) {
        pose(n);
        t.step();
        EXPECT_EQ(t.backend().lastSubmit().fromKeptPrefix, 0) << "frame " << n;
    }
}

// The planner alone, on lists made by hand: what it keeps, and when it draws the picture anew.
TEST(KeptPrefixPlan, KeepsARunSeenTwiceCutsItWhereABatchChangesAndRegrowsLater) {
    auto backdrop = hx::Image::solid(64, 64, Color::white());
    auto small = hx::Image::solid(8, 8, Color::white());
    const auto quad = [](hx::DrawList& l, const std::shared_ptr<hx::Image>& im, float x, float y, float w,
                         float h, Color c) {
        const Vec3 corners[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
        l.addQuad(im, corners, {0, 1}, {1, 0}, c);
    };
    // Two full-screen layers, three small ones, one that moves: six batches on a 100 x 100 target.
    const auto frame = [&](float moverX, Color third) {
        hx::DrawList l;
        l.setPixelSpace(100, 100);
        quad(l, backdrop, 0, 0, 100, 100, Color::white());
        quad(l, backdrop, 0, 0, 100, 100, {1, 1, 1, 0.5f});
        quad(l, small, 10, 10, 8, 8, third);
        quad(l, small, 30, 10, 8, 8, Color::white());
        quad(l, small, 50, 10, 8, 8, Color::white());
        quad(l, small, moverX, 60, 8, 8, Color::white());
        return l;
    };
    hx::KeptPrefix prefix;
    const Color red{1, 0, 0, 1};
    struct Step {
        const char* what;
        float moverX;
        Color third;
        std::size_t count;
        bool rebuild;
    };
    const Step steps[] = {
        {"first frame: nothing seen before", 0, Color::white(), 0, false},
        {"second frame: five batches as before, drawn into the picture", 1, Color::white(), 5, true},
        {"third frame: copied", 2, Color::white(), 5, false},
        {"the third batch changes: the two under it are kept", 3, red, 2, true},
        {"it stays changed: the picture still holds", 4, red, 2, false},
    };
    for (const Step& s : steps) {
        const hx::KeptPrefix::Plan p = prefix.plan(frame(s.moverX, s.third), 0x000000ffu, 100, 100);
        EXPECT_EQ(p.count, s.count) << s.what;
        EXPECT_EQ(p.rebuild, s.rebuild) << s.what;
        if (p.rebuild) {
            prefix.built(p.count);
        }
    }
    // Five batches the same again for a while: the picture grows back, at most every kRegrowEvery frames.
    int regrown = 0;
    for (int n = 0; n < hx::KeptPrefix::kRegrowEvery; ++n) {
        const hx::KeptPrefix::Plan p = prefix.plan(frame(5.0f + n, red), 0x000000ffu, 100, 100);
        if (p.rebuild) {
            EXPECT_EQ(p.count, 5u);
            prefix.built(p.count);
            ++regrown;
        } else {
            EXPECT_EQ(p.count, regrown ? 5u : 2u);
        }
    }
    EXPECT_EQ(regrown, 1);
    // Another clear colour or target size changes every pixel: nothing is kept.
    EXPECT_EQ(prefix.plan(frame(0, red), 0x102030ffu, 100, 100).count, 0u);
    prefix.drop();
    EXPECT_EQ(prefix.plan(frame(0, red), 0x000000ffu, 100, 100).count, 0u);
}

} // namespace
