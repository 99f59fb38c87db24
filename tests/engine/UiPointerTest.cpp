#include "TestEngine.h"
#include "UiTestSupport.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace hx::ui;
using uitest::screenCanvas;

class ClickCounter : public hx::Component {
    HX_COMPONENT(ClickCounter)
public:
    int clicks = 0;
    HX_FIELDS(clicks)
    void onPointerClick(const hx::PointerEvent&) override { ++clicks; }
};

// An orthographic camera over a world collider that covers the whole view.
ClickCounter* worldTarget() {
    auto* cam = hx::Entity::create("MainCamera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* c = cam->addComponent<hx::Camera>();
    c->orthographic = true;
    auto* ground = hx::Entity::create("Ground");
    ground->addComponent<hx::BoxCollider>()->size = {40, 40};
    return ground->addComponent<ClickCounter>();
}

Button* buttonAt(hx::Entity* canvas, float x, float y) {
    hx::Entity* e = uitest::box(canvas, "Button", x, y, 200, 80);
    e->addComponent<Image>();
    auto* b = e->addComponent<Button>();
    hx::Entity* label = e->createChild("Label");
    label->addComponent<RectTransform>()->stretch();
    label->addComponent<Text>()->text = "确定";
    return b;
}

TEST(UiPointerTest, ButtonOnScreenCanvasTakesTheClickBeforeTheWorld) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    ClickCounter* world = worldTarget();
    Canvas* canvas = screenCanvas();
    Button* button = buttonAt(canvas->entity(), 540, 320);
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    t.step();

    t.click(600, 350); // on the label, inside the button
    t.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->clicks, 0);
    t.moveMouse(600, 350);
    t.step();
    EXPECT_TRUE(hx::PointerSystem::isPointerOverInterface());
    EXPECT_EQ(hx::PointerSystem::current()->hovered(), button->entity());

    t.click(100, 100); // beside the button: the world
    t.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->clicks, 1);
    EXPECT_FALSE(hx::PointerSystem::isPointerOverInterface());
}

TEST(UiPointerTest, NonInterfaceCanvasPassesThroughToTheWorld) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    ClickCounter* world = worldTarget();
    Canvas* hand = screenCanvas("Hand");
    hand->interfaceCanvas = false;
    hx::Entity* card = uitest::box(hand->entity(), "Card", 500, 300, 200, 200);
    card->addComponent<Image>();
    auto* cardClicks = card->addComponent<ClickCounter>();
    t.step();

    t.moveMouse(600, 400);
    t.step();
    EXPECT_FALSE(hx::PointerSystem::isPointerOverInterface());
    t.click(600, 400);
    t.step();
    EXPECT_EQ(world->clicks, 1);
    EXPECT_EQ(cardClicks->clicks, 0);

    // With nothing in the world behind it, the card gets the click.
    hx::destroyImmediate(world->entity());
    t.click(600, 400);
    t.step();
    EXPECT_EQ(cardClicks->clicks, 1);
}

TEST(UiPointerTest, CanvasGroupWithoutRaycastsLetsClicksThrough) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    ClickCounter* world = worldTarget();
    Canvas* canvas = screenCanvas();
    hx::Entity* panel = uitest::box(canvas->entity(), "Panel", 400, 200, 500, 400);
    auto* group = panel->addComponent<CanvasGroup>();
    Button* button = buttonAt(panel, 50, 50);
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    t.step();

    group->blocksRaycasts = false;
    t.click(500, 300);
    t.step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->clicks, 1);

    group->blocksRaycasts = true;
    group->interactable = false; // hit, blocks the world, but the button refuses
    t.click(500, 300);
    t.step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->clicks, 1);
    group->interactable = true;
    t.click(500, 300);
    t.step();
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointerTest, HigherSortOrderCanvasIsAskedFirst) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    Canvas* low = screenCanvas("Low", 0);
    Canvas* high = screenCanvas("High", 5);
    Button* under = buttonAt(low->entity(), 500, 300);
    Button* over = buttonAt(high->entity(), 500, 300);
    int u = 0, o = 0;
    under->onClick.addListener([&] { ++u; });
    over->onClick.addListener([&] { ++o; });
    t.step();
    t.click(550, 330);
    t.step();
    EXPECT_EQ(o, 1);
    EXPECT_EQ(u, 0);
    // Raising the lower canvas above re-orders the providers.
    low->sortOrder = 10;
    t.step();
    t.click(550, 330);
    t.step();
    EXPECT_EQ(u, 1);
    EXPECT_EQ(o, 1);
}

TEST(UiPointerTest, WorldCanvasIsHitAlongTheCameraRay) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    ClickCounter* world = worldTarget();
    hx::Entity* bar = hx::Entity::create("HealthBar");
    bar->transform().setPosition({2, 1, -1});
    bar->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    auto* rt = bar->addComponent<RectTransform>();
    rt->sizeDelta = {200, 50};
    auto* canvas = bar->addComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->sortingLayerName = "Units";
    hx::Entity* fill = bar->createChild("Fill");
    fill->addComponent<RectTransform>()->stretch();
    fill->addComponent<Image>();
    auto* hits = fill->addComponent<ClickCounter>();
    t.step();

    hx::Camera* cam = hx::Camera::main();
    hx::Vec3 onBar = cam->worldToScreenPoint({2.5f, 1.1f, -1});
    t.click(onBar.x, onBar.y);
    t.step();
    EXPECT_EQ(hits->clicks, 1);
    EXPECT_EQ(world->clicks, 0);
    hx::Vec3 off = cam->worldToScreenPoint({3.5f, 1.1f, -1}); // beyond its 2 x 0.5 units
    t.click(off.x, off.y);
    t.step();
    EXPECT_EQ(world->clicks, 1);
}

} // namespace
