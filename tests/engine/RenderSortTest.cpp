/*
 * Checks the order in which RenderSystem draws things: sorting layer first, then sorting order,
 * then position in the hierarchy, with screen-space items after the world. The fixture registers
 * its own RenderSystem with a test engine, and small helpers fill scenes with sprites and custom
 * items. Most tests compare entity names taken straight from the sorted entries, without drawing.
 * The last one steps the engine instead, so that the draw callbacks themselves report when they
 * ran.
 */
#include "TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RenderSortTest : public ::testing::Test {
protected:
    void SetUp() override { t.engine().addSystem(&render); }

    hx::SpriteRenderer* sprite(hx::Entity* e, const std::string& layer, int order) {
        auto* r = e->addComponent<hx::SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
    // A world-space "canvas": what the interface registers for a unit's health bar and the like.
    void canvas(hx::Entity* e, const std::string& layer, int order) {
        hx::RenderItem item;
        item.owner = e;
        item.sortingLayerName = layer;
        item.sortingOrder = order;
        // The callback draws nothing because these tests only look at where the item lands in the
        // sorted list.
        item.draw = [](hx::DrawList&) {};
        render.addItem(std::move(item));
    }
    // Names of the objects in draw order.
    std::vector<std::string> order() {
        // Collecting again on each call lets a test change the scene and ask once more; the
        // entries read below come from this collection.
        render.collect();
        std::vector<std::string> names;
        for (const auto& e : render.sortedEntries()) {
            names.push_back(e.entity ? e.entity->name() : "?");
        }
        return names;
    }

    hxtest::TestEngine t;
    hx::RenderSystem render;
};

TEST_F(RenderSortTest, SortingGroupInterleavesAsOneUnitBetweenCanvases) {
    // Unit A's canvas at 10, unit B's sprites grouped at 20, unit C's canvas at 21, all in Units.
    canvas(hx::Entity::create("CanvasA"), "Units", 10);
    hx::Entity* unitB = hx::Entity::create("UnitB");
    unitB->addComponent<hx::SortingGroup>()->sortingLayerName = "Units";
    // The group's 20 is what competes with the canvases at 10 and 21, so both children must land
    // between them.
    unitB->getComponent<hx::SortingGroup>()->sortingOrder = 20;
    // Inside the group the own orders count, even ones far outside 10..21.
    sprite(unitB->createChild("Weapon"), "Units", 500);
    sprite(unitB->createChild("Body"), "Units", -40);
    canvas(hx::Entity::create("CanvasC"), "Units", 21);
    sprite(hx::Entity::create("Backdrop"), "Background", 9999);
    sprite(hx::Entity::create("Tutorial"), "Teach", -9999);
    // The layer outranks the order: Backdrop comes first despite 9999 and Tutorial last despite
    // -9999. Within Units the sequence is 10, 20, 21, and inside the group -40 precedes 500.
    EXPECT_EQ(order(),
              (std::vector<std::string>{"Backdrop", "CanvasA", "Body", "Weapon", "CanvasC", "Tutorial"}));

    // Without the group the sprites sort on their own orders again.
    unitB->getComponent<hx::SortingGroup>()->setEnabled(false);
    // Now -40, 10, 21 and 500 compare directly, so the two canvases end up between Body and
    // Weapon.
    EXPECT_EQ(order(),
              (std::vector<std::string>{"Backdrop", "Body", "CanvasA", "CanvasC", "Weapon", "Tutorial"}));
}

TEST_F(RenderSortTest, HierarchyOrderBreaksTiesDepthFirst) {
    hx::Entity* a = hx::Entity::create("A");
    hx::Entity* b = hx::Entity::create("B");
    // B gets its renderer before A, so the expected order cannot come from the order in which
    // renderers were added.
    sprite(b, "Default", 0);
    sprite(a, "Default", 0);
    hx::Entity* a1 = a->createChild("A1");
    sprite(a1, "Default", 0);
    sprite(a1->createChild("A1x"), "Default", 0);
    sprite(a->createChild("A2"), "Default", 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "A1", "A1x", "A2", "B"}));
    b->setAsFirstSibling();
    a1->setAsLastSibling();
    // Moving A1 behind A2 takes its child A1x along, because a subtree is walked whole before the
    // next sibling.
    EXPECT_EQ(order(), (std::vector<std::string>{"B", "A", "A2", "A1", "A1x"}));
    // Hidden objects and disabled renderers are not drawn at all.
    a1->setActive(false);
    b->getComponent<hx::SpriteRenderer>()->setEnabled(false);
    // Deactivating A1 also hides its child A1x, whose own renderer is still enabled.
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "A2"}));
}

TEST_F(RenderSortTest, LayerNamesFollowTheConfiguredListAndUnknownOnesSortAsDefault) {
    hx::SortingLayers::set({"Back", "Default", "Front"});
    sprite(hx::Entity::create("F"), "Front", -5);
    sprite(hx::Entity::create("X"), "NoSuchLayer", 3);
    sprite(hx::Entity::create("D"), "Default", 2);
    sprite(hx::Entity::create("B"), "Back", 100);
    // Positions in the list are Back 0, Default 1, Front 2. NoSuchLayer counts as 1, so X with
    // order 3 follows D with order 2 in the same layer.
    EXPECT_EQ(order(), (std::vector<std::string>{"B", "D", "X", "F"}));
    EXPECT_EQ(hx::SortingLayers::id("Front"), 2);
    EXPECT_EQ(hx::SortingLayers::id("NoSuchLayer"), 1);
}

TEST_F(RenderSortTest, ScreenSpaceItemsDrawAfterTheWorldInTheirOwnOrder) {
    auto* camE = hx::Entity::create("Camera");
    camE->transform().setPosition({0, 0, -10});
    camE->addComponent<hx::Camera>()->orthographic = true;
    std::vector<std::string> drawn;
    auto add = [&](std::string name, bool screen, int order) {
        hx::RenderItem item;
        item.owner = hx::Entity::create(name);
        item.screenSpace = screen;
        item.sortingLayerName = "UI";
        item.sortingOrder = order;
        // The name is captured by value because the callback runs during the later step, when the
        // parameter of add is gone. The vector can be captured by reference since it lives until
        // the test ends.
        item.draw = [&drawn, name](hx::DrawList& list) {
            drawn.push_back(name + (list.view() ? ":world" : ":screen"));
        };
        return render.addItem(std::move(item));
    };
    add("Hud", true, -100);
    add("Popup", true, 5);
    add("Bar", false, 50);
    auto gone = add("Gone", false, 0);
    render.removeItem(gone);
    t.step();
    // Bar's 50 still draws before Hud's -100, since orders are only compared within the world or
    // within the screen. Gone was removed before the step and leaves no trace.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Bar:world", "Hud:screen", "Popup:screen"}));
}

} // namespace
