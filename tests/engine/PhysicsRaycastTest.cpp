/*
 * Casts rays at box and circle colliders and checks which are hit, in what order and where. Most
 * rays start at z = -10 and run along +z, so a flat collider at depth z is met at distance z + 10.
 * The tests build entities, then query right away, mostly without running a frame, so colliders
 * and later changes to them must count at once. The last tests cover rays made from camera pixels
 * and entities kept across scenes.
 */
#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

hx::Entity* box(const std::string& name, hx::Vec3 at, int layer = 0, hx::Entity* parent = nullptr) {
    hx::Entity* e = parent ? parent->createChild(name) : hx::Entity::create(name);
    // Set after parenting and in world space, so a child lands exactly at the given point wherever
    // its parent is.
    e->transform().setPosition(at);
    e->setLayer(layer);
    e->addComponent<hx::BoxCollider>();
    return e;
}

Names names(const std::vector<hx::RaycastHit>& hits) {
    Names out;
    for (const auto& h : hits) {
        out.push_back(h.entity->name());
    }
    return out;
}

// From in front of the xy plane, straight into the screen.
hx::Ray intoScreen(float x, float y) {
    // The direction has length 1 and the plane z = 0 lies exactly 10 away, which the distance
    // limits below rely on.
    return {{x, y, -10}, {0, 0, 1}};
}

class PhysicsRaycastTest : public ::testing::Test {
protected:
    hxtest::TestEngine t;
};

TEST_F(PhysicsRaycastTest, AllHitsAreNearestFirstWithHierarchyOrderOnTies) {
    // Creation order differs from hierarchy order: the child of P comes between P and Q.
    hx::Entity* p = box("P", {0, 0, 1}, 5);
    box("Q", {0, 0, 1}, 5);
    // Created after Q but placed under P. The three boxes at z = 1 tie at distance 11, so only
    // their place in the hierarchy can decide the order.
    box("P/child", {0, 0, 1}, 5, p);
    box("far", {0, 0, 3}, 5);
    box("near", {0, 0, -2}, 5);
    // A mask has one bit per layer: 32 is 1 shifted left by 5, which selects layer 5.
    auto hits = hx::Physics::raycastAll(intoScreen(0.1f, 0.2f), hx::Physics::kInfinity, 32);
    EXPECT_EQ(names(hits), (Names{"near", "P", "P/child", "Q", "far"}));
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_FLOAT_EQ(hits[0].distance, 8.0f);
    EXPECT_FLOAT_EQ(hits[1].point.x, 0.1f);
    EXPECT_FLOAT_EQ(hits[1].point.y, 0.2f);
    EXPECT_FLOAT_EQ(hits[1].point.z, 1.0f);
    EXPECT_EQ(hits[1].collider, p->getComponent<hx::BoxCollider>());
}

TEST_F(PhysicsRaycastTest, LayerMasksSelectCardsOrSlots) {
    box("card", {0, 0, 0}, 5);
    box("slot", {0, 0, 4}, 8);
    box("board", {0, 0, 2}, 0);
    auto cards = hx::Physics::raycastAll(intoScreen(0, 0), hx::Physics::kInfinity, 32);
    EXPECT_EQ(names(cards), (Names{"card"}));
    // 256 is the bit of layer 8. The card and the board lie in front of the slot, but colliders
    // left out by the mask do not block the ray.
    auto slot = hx::Physics::raycast(intoScreen(0, 0), hx::Physics::kInfinity, 256);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->entity->name(), "slot");
    EXPECT_EQ(names(hx::Physics::raycastAll(intoScreen(0, 0), hx::Physics::kInfinity, 32 | 256)),
              (Names{"card", "slot"}));
    // Without a mask the board on layer 0 takes part too, and the order follows depth: 0, 2, 4.
    EXPECT_EQ(names(hx::Physics::raycastAll(intoScreen(0, 0))), (Names{"card", "board", "slot"}));
}

TEST_F(PhysicsRaycastTest, MissesAndExclusions) {
    hx::Entity* a = box("a", {0, 0, 0});
    struct Case {
        const char* name;
        hx::Ray ray;
        float maxDistance;
    };
    const std::vector<Case> cases = {
        {"beside the shape", intoScreen(0.6f, 0), hx::Physics::kInfinity},
        {"pointing away", {{0, 0, -10}, {0, 0, -1}}, hx::Physics::kInfinity},
        {"parallel to the plane", {{-5, 0, 0}, {1, 0, 0}}, hx::Physics::kInfinity},
        {"too short", intoScreen(0, 0), 9.99f},
        {"zero direction", {{0, 0, -10}, {0, 0, 0}}, hx::Physics::kInfinity},
        {"negative length", intoScreen(0, 0), -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(hx::Physics::raycast(c.ray, c.maxDistance).has_value());
        EXPECT_TRUE(hx::Physics::raycastAll(c.ray, c.maxDistance).empty());
    }
    // The counterpart to the misses: the box is exactly 10 away, so a limit of 10 still reaches it
    // while 9.99 did not, and 0.49 is just inside the half size of 0.5.
    ASSERT_TRUE(hx::Physics::raycast(intoScreen(0.49f, 0.49f), 10.0f).has_value());

    auto* collider = a->getComponent<hx::BoxCollider>();
    collider->isTrigger = true;
    // The last argument leaves triggers out; by default they are hit, as the next check shows.
    EXPECT_FALSE(
        hx::Physics::raycast(intoScreen(0, 0), hx::Physics::kInfinity, hx::Physics::kAllLayers, false));
    EXPECT_TRUE(hx::Physics::raycast(intoScreen(0, 0)).has_value());
    collider->setEnabled(false);
    EXPECT_FALSE(hx::Physics::raycast(intoScreen(0, 0)).has_value());
    // Each switch is turned back on before the next is tried, so every miss has a single cause.
    collider->setEnabled(true);
    a->setActive(false);
    EXPECT_FALSE(hx::Physics::raycast(intoScreen(0, 0)).has_value());
    a->setActive(true);
    a->setLayer(40); // outside 0..31: on no mask
    EXPECT_FALSE(hx::Physics::raycast(intoScreen(0, 0)).has_value());
}

TEST_F(PhysicsRaycastTest, ShapesFollowOffsetRotationAndScale) {
    hx::Entity* rotated = box("rotated", {0, 0, 0});
    // A long thin bar turned by 45 degrees. The point (0.6, 0.6) lies 0.85 along it, inside its
    // half length of 1; (0.6, -0.6) lies 0.85 across it, far beyond the half width of 0.1.
    rotated->getComponent<hx::BoxCollider>()->size = {2.0f, 0.2f};
    rotated->transform().setEulerAngles({0, 0, 45});

    hx::Entity* parent = hx::Entity::create("parent");
    parent->transform().setLocalScale({2, 2, 2});
    parent->transform().setPosition({10, 0, 0});
    hx::Entity* disc = parent->createChild("disc");
    auto* circle = disc->addComponent<hx::CircleCollider>();
    // The centre ends up at world x = 10 + 1 * 2 = 12 and the default radius of 0.5 doubles to 1,
    // so the disc covers 11 to 13.
    circle->offset = {1, 0}; // local units: 2 world units right of the parent

    hx::Entity* tilted = box("tilted", {-10, 0, 0});
    // Seen along z, the turn narrows the half width to 0.5 * cos(60) = 0.25, so the box covers x
    // from -10.25 to -9.75.
    tilted->transform().setEulerAngles({0, 60, 0});

    struct Case {
        float x, y;
        const char* expected; // nullptr: miss
    };
    for (const Case& c : std::vector<Case>{{0.6f, 0.6f, "rotated"},
                                           {0.6f, -0.6f, nullptr},
                                           {12.9f, 0, "disc"},
                                           {11.1f, 0, "disc"},
                                           {13.1f, 0, nullptr},
                                           {10.5f, 0, nullptr},
                                           {-10.2f, 0, "tilted"},
                                           {-10.3f, 0, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto hit = hx::Physics::raycast(intoScreen(c.x, c.y));
        if (c.expected) {
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->entity->name(), c.expected);
        } else {
            EXPECT_FALSE(hit.has_value());
        }
    }
    // The tilted plane is met off z = 0: the hit point lies on it, not on the xy plane.
    auto hit = hx::Physics::raycast(intoScreen(-10.2f, 0));
    ASSERT_TRUE(hit.has_value());
    // The ray passes 0.2 to the left of the centre, where the tilted plane lies 0.2 * tan(60),
    // about 0.35, behind z = 0.
    EXPECT_NEAR(hit->point.z, 0.2f * std::tan(60 * hx::kDegToRad), 1e-4f);
}

TEST_F(PhysicsRaycastTest, CameraRaysThroughPixelsHitWhatIsDrawnThere) {
    hx::Entity* cam = hx::Entity::create("Camera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<hx::Camera>();
    t.step();
    box("card", {2, 1, 0}, 5);
    box("slot", {-3, -1, 1}, 8);
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera->orthographic = ortho;
        // A round trip: the world point becomes a pixel, and the ray through that pixel must come
        // back to the same card, in both projections.
        hx::Vec3 card = camera->worldToScreenPoint({2, 1, 0});
        auto hit =
            hx::Physics::raycast(camera->screenPointToRay({card.x, card.y}), hx::Physics::kInfinity, 32);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->entity->name(), "card");
        hx::Vec3 slot = camera->worldToScreenPoint({-3, -1, 1});
        // The slot's pixel hits nothing with the card mask, which shows that the card does not
        // cover it; the same ray with the slot's mask hits.
        EXPECT_FALSE(
            hx::Physics::raycast(camera->screenPointToRay({slot.x, slot.y}), hx::Physics::kInfinity, 32));
        EXPECT_TRUE(
            hx::Physics::raycast(camera->screenPointToRay({slot.x, slot.y}), hx::Physics::kInfinity, 256));
        EXPECT_TRUE(hx::Physics::raycastAll(camera->screenPointToRay({5, 5})).empty());
    }
}

TEST_F(PhysicsRaycastTest, KeptObjectsAreHitAfterTheActiveScene) {
    hx::Entity* kept = box("kept", {0, 0, 0});
    // Both boxes are equally far and this one was created first, so its second place in the result
    // comes from being kept apart from the active scene.
    kept->dontDestroyOnLoad();
    box("scene", {0, 0, 0});
    EXPECT_EQ(names(hx::Physics::raycastAll(intoScreen(0, 0))), (Names{"scene", "kept"}));
}

} // namespace
