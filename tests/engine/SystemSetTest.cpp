// The engine services installed together, as the game runs them: a click on a drawn, collidable
// object reaches it through the real pointer system, and the frame is drawn.

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace {

struct ClickCounter : hx::Component {
    HX_COMPONENT(ClickCounter)
public:
    int clicks = 0;
    void onPointerClick(const hx::PointerEvent&) override { ++clicks; }
};

TEST(SystemSet, AClickOnACollidableObjectReachesItThroughTheInstalledSystems) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    ASSERT_NE(t.systems(), nullptr);

    hx::Entity* cam = hx::Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<hx::Camera>();
    camera->orthographic = true;

    hx::Entity* piece = hx::Entity::create("Piece");
    piece->addComponent<hx::BoxCollider>();
    auto* counter = piece->addComponent<ClickCounter>();
    t.step();

    // The origin sits in the middle of the 1280x720 headless view.
    t.click(640, 360);
    t.step();
    EXPECT_EQ(counter->clicks, 1);

    t.click(20, 20);
    t.step();
    EXPECT_EQ(counter->clicks, 1) << "a click far from the piece misses it";
}

} // namespace
