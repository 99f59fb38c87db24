/*
 * Checks which target receives the pointer when interface and world overlap, and whether hit
 * testing agrees with what is drawn. Each test starts an engine with its systems on, builds
 * canvases and targets, steps once, then sends clicks or mouse moves and steps again before
 * reading click counts or the PointerSystem state. Screen canvas boxes, clicks and pixel reads
 * share one scale with its origin at the lower left, so the same numbers serve all three. World
 * targets are hit through the main camera instead.
 */
#include "TestEngine.h"
#include "UiTestSupport.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace hx::ui;
using uitest::screenCanvas;

// Counts the clicks delivered to its own entity. It sits on world colliders and on interface
// graphics alike, so when targets overlap the counts show which one won.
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
    // The returned counter stands for the world as a whole: wherever the interface lets a click
    // through, it lands on this ground.
    return ground->addComponent<ClickCounter>();
}

// Places a 200 x 80 button with its lower-left corner at (x, y) inside the parent.
Button* buttonAt(hx::Entity* canvas, float x, float y) {
    hx::Entity* e = uitest::box(canvas, "Button", x, y, 200, 80);
    e->addComponent<Image>();
    auto* b = e->addComponent<Button>();
    hx::Entity* label = e->createChild("Label");
    // The label fills the button, so a click there meets the text first and has to find its way up
    // to the Button on the parent.
    label->addComponent<RectTransform>()->stretch();
    label->addComponent<Text>()->text = "确定";
    return b;
}

TEST(UiPointerTest, ButtonOnScreenCanvasTakesTheClickBeforeTheWorld) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    ClickCounter* world = worldTarget();
    Canvas* canvas = screenCanvas();
    // Covers x 540 to 740 and y 320 to 400, so (600, 350) is inside it and (100, 100) is well
    // outside.
    Button* button = buttonAt(canvas->entity(), 540, 320);
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    t.step();

    t.click(600, 350); // on the label, inside the button
    t.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->clicks, 0);
    // The pointer stays on the label, yet the hovered entity must be the button that handles it,
    // not the label child.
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
    // With this flag off the canvas no longer counts as interface: the pointer over its card is
    // not reported as being over the interface, and a world target under the same point comes
    // first.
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
    // The world counter went with its entity, so from here on only cardClicks may be read.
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
    // Nested offsets add up: the button covers x 450 to 650 and y 250 to 330 on screen, which
    // contains the clicks at (500, 300).
    Button* button = buttonAt(panel, 50, 50);
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    t.step();

    // The group sits on the parent panel, so its flags have to reach the button below it. No frame
    // runs between the change and the click.
    group->blocksRaycasts = false;
    t.click(500, 300);
    t.step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->clicks, 1);

    group->blocksRaycasts = true;
    group->interactable = false; // hit, blocks the world, but the button refuses
    // Neither count moves: the button ignores the click but still keeps it from the ground, unlike
    // the case above where the ray passed through.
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
    // Both buttons cover the same rectangle, so only the sort order of their canvases can decide
    // who gets the click.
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
    // Let a frame pass with the new order before clicking. The lower canvas is now at 10 against
    // 5, so the button that lost before wins, and the other count stays at 1.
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
    // At 0.01 units per layout unit the 200 x 50 bar is 2 x 0.5 world units, spanning x 1 to 3 and
    // y 0.75 to 1.25 around its position. At z -1 it lies between the camera and the ground.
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
    // Projecting a world point gives the click position without assuming the camera's view size.
    // (2.5, 1.1) is off the bar's centre but within its bounds.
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

namespace {

// A 200 x 80 green button centred at (640, 360), its pivot in the middle.
Button* centredButton(hx::Entity* parent) {
    hx::Entity* e = uitest::box(parent, "Card", 640, 360, 200, 80);
    auto* rt = e->getComponent<RectTransform>();
    // The position given to box stays the same while the pivot moves, so (640, 360) becomes the
    // centre. Scaling then grows the button evenly to all sides.
    rt->pivot = {0.5f, 0.5f};
    e->addComponent<Image>()->color = hx::Color::green();
    return e->addComponent<Button>();
}

// Tells whether the last drawn frame shows the green card at a point. The limit on red also
// rejects white and the red face used further down; blue is not looked at.
bool green(hxtest::TestEngine& t, int x, int y) {
    hx::Color c = t.backend().pixel(x, y);
    return c.g > 0.9f && c.r < 0.1f;
}

TEST(UiPointerTest, AScaledButtonDrawsAndIsHitAtItsScaledSize) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    Canvas* canvas = screenCanvas();
    Button* button = centredButton(canvas->entity());
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    auto* rt = button->getComponent<RectTransform>();
    // Half sizes become 1.3 * 100 = 130 and 1.3 * 40 = 52, which gives x 640 - 130 = 510 to 770
    // and y 360 - 52 = 308 to 412.
    button->transform().setLocalScale({1.3f, 1.3f, 1});
    t.step();

    // 260 x 104 around the same centre; the layout rectangle itself is unchanged.
    const auto corners = rt->worldCorners();
    // Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_NEAR(corners[0].x, 510, 1e-3f);
    EXPECT_NEAR(corners[0].y, 308, 1e-3f);
    EXPECT_NEAR(corners[2].x, 770, 1e-3f);
    EXPECT_NEAR(corners[2].y, 412, 1e-3f);
    EXPECT_NEAR(rt->rect().w, 200, 1e-3f);

    struct Probe {
        int x, y;
        bool inside;
    };
    // Points such as (515, 360) and (640, 312) are outside the unscaled button but inside the
    // scaled one, so ignoring the scale fails here. The outside points miss the scaled edges by 3
    // to 5 pixels.
    const Probe probes[] = {{640, 360, true},  {515, 360, true},  {765, 360, true},  {640, 312, true},
                            {640, 408, true},  {505, 360, false}, {775, 360, false}, {640, 303, false},
                            {640, 417, false}, {512, 310, true},  {507, 305, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(green(t, p.x, p.y), p.inside);
        // The counter keeps running across probes, so each probe compares against its own starting
        // value.
        const int before = clicks;
        t.click(static_cast<float>(p.x), static_cast<float>(p.y));
        t.step();
        EXPECT_EQ(clicks - before, p.inside ? 1 : 0);
    }

    // Scaled to nothing: neither drawn nor hit.
    button->transform().setLocalScale({0, 1, 1});
    // Zero on one axis is enough to leave no area. The step redraws the scene before the pixel is
    // read.
    t.step();
    EXPECT_FALSE(green(t, 640, 360));
    t.click(640, 360);
    t.step();
    EXPECT_EQ(hx::PointerSystem::current()->hovered(), nullptr);
}

TEST(UiPointerTest, ScalesComposeDownTheTreeAndMasksFollowThem) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    Canvas* canvas = screenCanvas();
    // A panel over the left half of the screen, scaled 0.5 about its bottom-left corner.
    hx::Entity* panel = uitest::box(canvas->entity(), "Panel", 0, 0, 1280, 720);
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    Button* button = centredButton(panel);
    button->transform().setLocalScale({2, 1, 1});
    hx::Entity* label = button->entity()->createChild("Label");
    label->addComponent<RectTransform>()->stretch(); // follows the button's scaled rectangle
    t.step();
    // Button: centre (640, 360) -> (320, 180); 200 x 80 -> 2 * 0.5 * 200 = 200 wide, 40 high.
    const auto b = button->getComponent<RectTransform>()->worldCorners();
    // x is 320 - 100 = 220 to 420 and y is 180 - 20 = 160 to 200: the panel's 0.5 applies to both
    // axes, the button's own 2 to x alone.
    EXPECT_NEAR(b[0].x, 220, 1e-3f);
    EXPECT_NEAR(b[0].y, 160, 1e-3f);
    EXPECT_NEAR(b[2].x, 420, 1e-3f);
    EXPECT_NEAR(b[2].y, 200, 1e-3f);
    const auto l = label->getComponent<RectTransform>()->worldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(l[i].x, b[i].x, 1e-3f);
        EXPECT_NEAR(l[i].y, b[i].y, 1e-3f);
    }
    // Five pixels to either side of the left edge at 220.
    EXPECT_TRUE(green(t, 225, 180));
    EXPECT_FALSE(green(t, 215, 180));
    EXPECT_FALSE(green(t, 640, 360)); // where it would be unscaled
    t.click(410, 195);
    t.step();
    EXPECT_EQ(hx::PointerSystem::current()->hovered(), button->entity());

    // A mask on the scaled panel clips at the panel's shown size (640 x 360), not its layout size.
    panel->addComponent<RectMask2D>();
    button->getComponent<RectTransform>()->anchoredPosition = {1240, 360}; // shows at x 570..770
    t.step();
    // The button crosses the panel's shown right edge at x 640, and these two points lie ten
    // pixels to either side of it.
    EXPECT_TRUE(green(t, 630, 180));
    EXPECT_FALSE(green(t, 650, 180));
    // Clipped pixels must not take the pointer either, although the button's rectangle still
    // reaches this point.
    t.click(650, 180);
    t.step();
    EXPECT_EQ(hx::PointerSystem::current()->hovered(), nullptr);
    t.click(630, 180);
    t.step();
    EXPECT_EQ(hx::PointerSystem::current()->hovered(), button->entity());
}

} // namespace

// Two faces side by side in one canvas; the first one's panel reaches over the second. Raised (its own
// nested canvas with overrideSorting), the first face's subtree draws over the second and takes the
// pointer there; lowered again, the later sibling is on top as before.
TEST(UiPointerTest, ARaisedNestedCanvasDrawsAndTakesThePointerOverItsLaterSiblings) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    Canvas* canvas = screenCanvas();
    hx::Entity* first = uitest::box(canvas->entity(), "First", 100, 100, 200, 200);
    auto* nested = first->addComponent<Canvas>();
    // On screen the panel covers x 250 to 450 and y 150 to 250, while the second face starts at x
    // 320. They overlap at (400, 200), and (280, 200) belongs to the panel alone.
    hx::Entity* panel = uitest::box(first, "Panel", 150, 50, 200, 100); // over the second face
    panel->addComponent<Image>()->color = hx::Color::green();
    auto* panelClicks = panel->addComponent<ClickCounter>();
    hx::Entity* second = uitest::box(canvas->entity(), "Second", 320, 100, 200, 200);
    second->addComponent<Image>()->color = hx::Color::red();
    auto* secondClicks = second->addComponent<ClickCounter>();
    t.step();

    EXPECT_FALSE(green(t, 400, 200)) << "in hierarchy order the second face covers the panel";
    t.click(400, 200);
    t.step();
    EXPECT_EQ(secondClicks->clicks, 1);
    EXPECT_EQ(panelClicks->clicks, 0);

    // Nothing moves in the hierarchy; this flag alone lifts the subtree, and clearing it later
    // brings the old order back.
    nested->overrideSorting = true;
    t.step();
    EXPECT_TRUE(green(t, 400, 200));
    EXPECT_TRUE(green(t, 280, 200)) << "the part over no sibling still draws";
    t.click(400, 200);
    t.step();
    EXPECT_EQ(panelClicks->clicks, 1);
    EXPECT_EQ(secondClicks->clicks, 1);
    t.click(480, 250); // the second face beside the panel
    t.step();
    EXPECT_EQ(secondClicks->clicks, 2);

    nested->overrideSorting = false;
    t.step();
    EXPECT_FALSE(green(t, 400, 200));
}
