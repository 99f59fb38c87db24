#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using hx::Vec3;

struct Hit {
    std::size_t index;
    hx::Collider* collider;
    Vec3 position; // of the particle during the callback
};

// A system that emits nothing by itself; tests place each particle.
struct Rig {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    hx::ParticleSystem* ps = nullptr;
    std::vector<Hit> hits;

    Rig() {
        auto* e = hx::Entity::create("Sparks");
        ps = e->addComponent<hx::ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->startLifetime = 100;
        ps->simulationSpace = hx::SimulationSpace::World;
        ps->collision = true;
        ps->setCollisionCallback([this](std::size_t i, hx::Collider& c) {
            hits.push_back({i, &c, ps->particles()[i].position});
        });
    }
    void add(Vec3 at, Vec3 velocity) {
        ps->emit(1);
        ps->particles().back().position = at;
        ps->particles().back().velocity = velocity;
    }
    template <class C> C* collider(const char* name, Vec3 at, int layer = 0) {
        auto* e = hx::Entity::create(name);
        e->transform().setPosition(at);
        e->setLayer(layer);
        return e->addComponent<C>();
    }
};

// One particle flying +x at 10 units/s from the origin for one 0.2 s step, against one collider.
struct KillCase {
    std::string name;
    bool circle;
    Vec3 at;
    int layer;
    bool trigger;
    std::uint32_t mask;
    bool withTriggers;
    bool hits;
    float contactX; // where the particle is during the callback
};

TEST(ParticleCollision, KillsParticlesWhoseStepCrossesAColliderOfTheChosenLayers) {
    const std::vector<KillCase> cases = {
        {"box ahead", false, {1, 0, 0}, 0, false, hx::Physics::kAllLayers, false, true, 0.5f},
        {"circle ahead", true, {1.5f, 0, 0}, 0, false, hx::Physics::kAllLayers, false, true, 1.0f},
        // The whole box lies between two positions: a position test would miss it.
        {"box passed over in one step", false, {1, 0, 0}, 8, false, 256, false, true, 0.5f},
        {"layer not in the mask", false, {1, 0, 0}, 8, false, 32, false, false, 0},
        {"box beside the path", false, {1, 1.6f, 0}, 0, false, hx::Physics::kAllLayers, false, false, 0},
        {"box beyond the step", false, {3, 0, 0}, 0, false, hx::Physics::kAllLayers, false, false, 0},
        {"trigger ignored", false, {1, 0, 0}, 0, true, hx::Physics::kAllLayers, false, false, 0},
        {"trigger asked for", false, {1, 0, 0}, 0, true, hx::Physics::kAllLayers, true, true, 0.5f},
        // Another z does not matter for movement in the plane, as for triggers.
        {"box at another z", false, {1, 0, 4}, 0, false, hx::Physics::kAllLayers, false, true, 0.5f},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        hx::Collider* target = nullptr;
        if (c.circle) {
            target = rig.collider<hx::CircleCollider>("Target", c.at, c.layer); // radius 0.5
        } else {
            target = rig.collider<hx::BoxCollider>("Target", c.at, c.layer); // 1 x 1
        }
        target->isTrigger = c.trigger;
        rig.ps->collisionMask = c.mask;
        rig.ps->collideWithTriggers = c.withTriggers;
        rig.add({0, 0, 0}, {10, 0, 0});
        rig.ps->simulate(0.2f);
        if (!c.hits) {
            EXPECT_TRUE(rig.hits.empty());
            ASSERT_EQ(rig.ps->particleCount(), 1u);
            EXPECT_NEAR(rig.ps->particles()[0].position.x, 2.0f, 1e-4f);
            continue;
        }
        ASSERT_EQ(rig.hits.size(), 1u);
        EXPECT_EQ(rig.hits[0].index, 0u);
        EXPECT_EQ(rig.hits[0].collider, target);
        EXPECT_NEAR(rig.hits[0].position.x, c.contactX, 1e-3f);
        EXPECT_EQ(rig.ps->particleCount(), 0u);
    }
}

TEST(ParticleCollision, TheNearestColliderWinsAndTheIndexNamesTheParticle) {
    Rig rig;
    auto* far = rig.collider<hx::BoxCollider>("Far", {1.8f, 0, 0});
    auto* near = rig.collider<hx::BoxCollider>("Near", {1.0f, 0, 0});
    rig.add({0, 3, 0}, {10, 0, 0});  // flies above both
    rig.add({0, 0, 0}, {10, 0, 0});  // hits Near first, though Far comes first in the hierarchy
    rig.add({4, 0, 0}, {-10, 0, 0}); // from the other side: Far first
    rig.ps->simulate(0.2f);
    ASSERT_EQ(rig.hits.size(), 2u);
    EXPECT_EQ(rig.hits[0].index, 1u);
    EXPECT_EQ(rig.hits[0].collider, near);
    EXPECT_EQ(rig.hits[1].index, 2u);
    EXPECT_EQ(rig.hits[1].collider, far);
    ASSERT_EQ(rig.ps->particleCount(), 1u);
    EXPECT_NEAR(rig.ps->particles()[0].position.y, 3.0f, 1e-5f);
}

TEST(ParticleCollision, BounceReflectsOffTheFaceHitWithTheDampenFactor) {
    Rig rig;
    rig.ps->collisionResponse = hx::ParticleCollisionResponse::Bounce;
    rig.ps->bounceDampen = 0.5f;
    auto* wall = rig.collider<hx::BoxCollider>("Wall", {1, 0, 0});
    // Rotated 90 degrees the box is the same square; the face hit must still be the left one.
    wall->transform().setEulerAngles({0, 0, 90});
    rig.add({0, 0.2f, 0}, {10, -2, 0}); // meets the left face (x = 0.5) at y = 0.1
    rig.ps->simulate(0.1f);
    ASSERT_EQ(rig.hits.size(), 1u);
    ASSERT_EQ(rig.ps->particleCount(), 1u);
    hx::Particle p = rig.ps->particles()[0];
    EXPECT_NEAR(p.position.x, 0.5f, 1e-3f);
    EXPECT_LT(p.position.x, 0.5f); // left just outside
    EXPECT_NEAR(p.position.y, 0.1f, 1e-3f);
    EXPECT_NEAR(p.velocity.x, -5.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -1.0f, 1e-4f);
    // It flies away from the wall: no second hit, no sticking.
    rig.ps->simulate(0.1f);
    rig.ps->simulate(0.1f);
    EXPECT_EQ(rig.hits.size(), 1u);
    EXPECT_NEAR(rig.ps->particles()[0].position.x, 0.5f - 1.0f, 1e-3f);
}

TEST(ParticleCollision, BounceOffACircleFollowsItsNormal) {
    Rig rig;
    rig.ps->collisionResponse = hx::ParticleCollisionResponse::Bounce;
    rig.ps->bounceDampen = 1.0f;
    rig.collider<hx::CircleCollider>("Ball", {0, 0, 0})->radius = 1.0f;
    rig.add({0, 3, 0}, {0, -10, 0}); // straight down onto the top
    rig.ps->simulate(0.25f);
    ASSERT_EQ(rig.hits.size(), 1u);
    hx::Particle p = rig.ps->particles()[0];
    EXPECT_NEAR(p.position.y, 1.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 10.0f, 1e-4f);
}

TEST(ParticleCollision, ASegmentCrossingAColliderPlaneHitsThroughTheRayTest) {
    Rig rig;
    rig.ps->collisionResponse = hx::ParticleCollisionResponse::Bounce;
    rig.ps->bounceDampen = 0.5f;
    rig.collider<hx::BoxCollider>("Floor", {0, 0, 5})->size = {4, 4};
    rig.add({0.5f, 0.5f, 0}, {0, 0, 10}); // crosses z = 5 in the second half of the step
    rig.add({3, 0, 0}, {0, 0, 10});       // crosses the plane outside the box
    rig.ps->simulate(0.8f);
    ASSERT_EQ(rig.hits.size(), 1u);
    EXPECT_EQ(rig.hits[0].index, 0u);
    hx::Particle p = rig.ps->particles()[0];
    EXPECT_NEAR(p.position.z, 5.0f, 1e-3f);
    EXPECT_LT(p.position.z, 5.0f);
    EXPECT_NEAR(p.velocity.z, -5.0f, 1e-4f);
    EXPECT_NEAR(rig.ps->particles()[1].position.z, 8.0f, 1e-4f);
}

TEST(ParticleCollision, LocalSpaceParticlesAreTestedWhereTheyAreDrawn) {
    Rig rig;
    rig.ps->simulationSpace = hx::SimulationSpace::Local;
    rig.ps->collisionResponse = hx::ParticleCollisionResponse::Bounce;
    rig.ps->bounceDampen = 1.0f;
    rig.ps->transform().setPosition({10, 0, 0});
    rig.ps->transform().setLocalScale({2, 2, 2});
    rig.collider<hx::BoxCollider>("Wall", {13, 0, 0}); // left face at world x 12.5, local 1.25
    rig.add({0, 0, 0}, {5, 0, 0});                     // 10 world units/s
    rig.ps->simulate(0.3f);
    ASSERT_EQ(rig.hits.size(), 1u);
    hx::Particle p = rig.ps->particles()[0];
    EXPECT_NEAR(p.position.x, 1.25f, 1e-3f);
    EXPECT_NEAR(p.velocity.x, -5.0f, 1e-4f); // still local units
}

TEST(ParticleCollision, RunsInTheFrameLoopAndSurvivesACallbackThatClearsTheSystem) {
    Rig rig;
    rig.collider<hx::BoxCollider>("Wall", {1, 0, 0});
    rig.add({0, 0.1f, 0}, {10, 0, 0});
    rig.add({0, -0.1f, 0}, {10, 0, 0});
    int calls = 0;
    rig.ps->setCollisionCallback([&](std::size_t, hx::Collider&) {
        ++calls;
        rig.ps->clear();
        rig.ps->emit(1); // a fresh particle at the emitter must not be taken for the second hit
    });
    rig.t.step(12); // 0.2 s of frames
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rig.ps->particleCount(), 1u);
}

TEST(ParticleCollision, DisabledOrInactiveCollidersAndCollisionOffLetParticlesThrough) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        Rig rig;
        auto* wall = rig.collider<hx::BoxCollider>("Wall", {1, 0, 0});
        if (variant == 0) {
            wall->setEnabled(false);
        } else if (variant == 1) {
            wall->entity()->setActive(false);
        } else {
            rig.ps->collision = false;
        }
        rig.add({0, 0, 0}, {10, 0, 0});
        rig.ps->simulate(0.2f);
        EXPECT_TRUE(rig.hits.empty());
        EXPECT_EQ(rig.ps->particleCount(), 1u);
    }
}

} // namespace
