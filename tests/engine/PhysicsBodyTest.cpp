/*
 * Tests how bodies move in fixed steps of 0.02 s, how 2D shapes overlap and when trigger callbacks
 * arrive. The fixture adds a physics system to a test engine; tests set up bodies, let time run,
 * and compare the results with the number of fixed steps counted by a component. The trigger tests
 * extend that fixture with a zone and a ball whose loggers write to one shared log, so the order
 * of callbacks across both objects can be compared. Forces and position moves are requests that
 * take effect at the next fixed step, so a test must run one before looking at the outcome.
 */
#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/TriggerReceiver.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
// Shared by the TriggerLog components and emptied by the fixture constructor, so entries do not
// leak from one test to the next.
Log g_log;

// Counts fixed steps, so integration results can be checked against the steps actually run.
struct StepCounter : hx::Component {
    HX_COMPONENT(StepCounter)
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// Pulls its body toward a target with a spring force every fixed step (how trails home in).
struct Homing : hx::Component {
    HX_COMPONENT(Homing)
public:
    hx::Vec3 target;
    float strength = 40;
    void fixedUpdate() override {
        // The pull shrinks with the distance and is zero at the target. From {-4, 2, 0} to {3, -1,
        // 0} the offset is {7, -3, 0}, so the first force is {280, -120, 0}. It does not brake, so
        // the body needs drag to settle.
        getComponent<hx::Rigidbody>()->addForce((target - transform().position()) * strength);
    }
};

// Writes an entry per callback as its own id, the event and the other entity's name, for example
// "zone.enter(ball)". The started flag lets a test see whether start() has run.
struct TriggerLog : hx::Component, hx::TriggerReceiver {
    HX_COMPONENT(TriggerLog)
public:
    std::string id = "t";
    bool started = false;
    void start() override { started = true; }
    void onTriggerEnter(hx::Collider& other) override { record("enter", other); }
    void onTriggerStay(hx::Collider& other) override { record("stay", other); }
    void onTriggerExit(hx::Collider& other) override { record("exit", other); }

private:
    void record(const char* what, hx::Collider& other) {
        g_log.push_back(id + "." + what + "(" + other.entity()->name() + ")");
    }
};

class PhysicsBodyTest : public ::testing::Test {
protected:
    PhysicsBodyTest() {
        g_log.clear();
        t.engine().addSystem(&physics);
    }
    // The engine was given a pointer to a member that is declared after t and so destroyed before
    // it; the system has to be taken out first.
    ~PhysicsBodyTest() override { t.engine().removeSystem(&physics); }

    // Each call points counter at the newest body's StepCounter, so with several bodies it follows
    // the last one made.
    hx::Rigidbody* body(const std::string& name, hx::Vec3 at) {
        hx::Entity* e = hx::Entity::create(name);
        e->transform().setPosition(at);
        counter = e->addComponent<StepCounter>();
        return e->addComponent<hx::Rigidbody>();
    }

    hxtest::TestEngine t;
    hx::PhysicsSystem physics;
    StepCounter* counter = nullptr;
};

TEST_F(PhysicsBodyTest, FreeFallForOneSecond) {
    hx::Rigidbody* b = body("ball", {3, 10, 1});
    t.stepSeconds(1.0);
    ASSERT_EQ(counter->steps, 50);
    hx::Vec3 p = b->transform().position();
    // Velocity is updated before position, so 50 steps fall 9.81 * 0.02 * 0.02 * (1 + 2 + ... +
    // 50) = 5.00 units instead of 4.905. The gap of about 0.1 fits the tolerance.
    EXPECT_NEAR(p.y, 10 - 0.5f * 9.81f, 0.15f); // semi-implicit Euler falls a step's worth further
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.z, 1);
    EXPECT_NEAR(b->velocity.y, -9.81f, 1e-3f);
}

TEST_F(PhysicsBodyTest, GravityScaleAndSettableGravity) {
    hx::Rigidbody* half = body("half", {0, 0, 0});
    half->gravityScale = 0.5f;
    hx::Rigidbody* floating = body("floating", {0, 0, 0});
    floating->gravityScale = 0;
    // Sideways gravity replaces the usual downward pull: half the scale gives 2 * 0.5 * 1 s = 1 in
    // x, and y must stay at zero.
    hx::Physics::setGravity({2, 0, 0});
    t.stepSeconds(1.0);
    EXPECT_NEAR(half->velocity.x, 1.0f, 1e-3f);
    EXPECT_NEAR(half->velocity.y, 0.0f, 1e-6f);
    EXPECT_EQ(floating->transform().position(), hx::Vec3());
}

TEST_F(PhysicsBodyTest, DragSlowsABodyDown) {
    hx::Rigidbody* b = body("puck", {0, 0, 0});
    b->gravityScale = 0;
    b->drag = 1;
    b->velocity = {10, 0, 0};
    t.stepSeconds(1.0);
    // Each step divides the velocity by 1 + drag * 0.02 = 1.02. After 50 steps that leaves about
    // 3.72, close to the 3.68 of the exact exponential checked next.
    float expected = 10 * std::pow(1.0f / 1.02f, static_cast<float>(counter->steps));
    EXPECT_NEAR(b->velocity.x, expected, 1e-3f);
    EXPECT_NEAR(b->velocity.x, 10 * std::exp(-1.0f), 0.1f);
    float x = b->transform().position().x;
    EXPECT_GT(x, 5.5f); // covered less than the 10 units it would without drag...
    EXPECT_LT(x, 6.8f); // ...about (1 - 1/e) * 10
}

TEST_F(PhysicsBodyTest, ForceTowardATargetGetsThere) {
    hx::Rigidbody* b = body("trail", {-4, 2, 0});
    b->gravityScale = 0;
    // The drag takes the energy out of the spring pull; without it the body would keep swinging
    // around the target instead of coming to rest within 0.05.
    b->drag = 8;
    auto* homing = b->entity()->addComponent<Homing>();
    homing->target = {3, -1, 0};
    t.stepSeconds(3.0);
    EXPECT_LT(hx::Vec3::distance(b->transform().position(), homing->target), 0.05f);
}

TEST_F(PhysicsBodyTest, ForceModes) {
    struct Case {
        const char* name;
        hx::ForceMode mode;
        float mass;
        float velocityAfterStep;
    };
    // With a push of 2 and mass 2, Force gives 2 * 0.02 / 2 = 0.02, Impulse gives 2 / 2 = 1, and
    // VelocityChange gives 2 whatever the mass.
    for (const Case& c :
         std::vector<Case>{{"force acts one step", hx::ForceMode::Force, 2, 2 * 0.02f / 2},
                           {"impulse divides by mass", hx::ForceMode::Impulse, 2, 1},
                           {"velocity change ignores mass", hx::ForceMode::VelocityChange, 2, 2}}) {
        SCOPED_TRACE(c.name);
        hx::Rigidbody* b = body(c.name, {0, 0, 0});
        b->gravityScale = 0;
        b->mass = c.mass;
        // Read after body(), which has just replaced the counter with a new one.
        int before = counter->steps;
        b->addForce({2, 0, 0}, c.mode);
        ASSERT_TRUE(t.runUntil([&] { return counter->steps > before; }));
        EXPECT_NEAR(b->velocity.x, c.velocityAfterStep, 1e-5f);
        // The new velocity already moves the body in the same step, so one step covers the full
        // velocity times 0.02.
        EXPECT_NEAR(b->transform().position().x, c.velocityAfterStep * 0.02f, 1e-6f);
        t.stepSeconds(0.5); // nothing keeps pushing
        EXPECT_NEAR(b->velocity.x, c.velocityAfterStep, 1e-5f);
        hx::destroyImmediate(b->entity());
    }
}

TEST_F(PhysicsBodyTest, BadInputIsIgnored) {
    hx::Rigidbody* b = body("b", {0, 0, 0});
    // With gravity off, movement could only come from the bad calls below. A single NaN or
    // infinity let through would spoil the position for good.
    b->gravityScale = 0;
    b->mass = 0;
    b->addForce({std::numeric_limits<float>::quiet_NaN(), 0, 0}, hx::ForceMode::Impulse);
    b->addForce({std::numeric_limits<float>::infinity(), 0, 0});
    b->movePosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    t.stepSeconds(0.2);
    EXPECT_EQ(b->transform().position(), hx::Vec3());
    b->addForce({1e-4f, 0, 0}, hx::ForceMode::Impulse); // mass 0 reads as a tiny mass, not a division by 0
    t.stepSeconds(0.1);
    EXPECT_TRUE(std::isfinite(b->transform().position().x));
    EXPECT_GT(b->transform().position().x, 0);
}

TEST_F(PhysicsBodyTest, MovePositionAppliesAtTheNextStep) {
    hx::Rigidbody* b = body("kin", {0, 0, 0});
    b->isKinematic = true;
    b->movePosition({1, 2, 0});
    // The request alone must not move the transform; the position changes in the fixed step
    // awaited below.
    EXPECT_EQ(b->transform().position(), hx::Vec3());
    int before = counter->steps;
    ASSERT_TRUE(t.runUntil([&] { return counter->steps > before; }));
    EXPECT_EQ(b->transform().position(), (hx::Vec3{1, 2, 0}));
    EXPECT_NEAR(b->velocity.x, 50, 1e-3f); // one unit in one 0.02 s step
    t.stepSeconds(0.5);                    // kinematic: no gravity, no drift
    EXPECT_EQ(b->transform().position(), (hx::Vec3{1, 2, 0}));
}

TEST_F(PhysicsBodyTest, BodiesWriteWorldPositionsUnderAParent) {
    hx::Entity* parent = hx::Entity::create("parent");
    parent->transform().setPosition({5, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    hx::Entity* child = parent->createChild("child");
    auto* b = child->addComponent<hx::Rigidbody>();
    b->gravityScale = 0;
    b->velocity = {1, 0, 0};
    t.stepSeconds(1.0);
    // Velocity is in world units: one second takes the child from 5 to 6. The parent's scale of 2
    // makes that 0.5 in local units, hence also the halved tolerance.
    EXPECT_NEAR(child->transform().position().x, 6, 0.03f);
    EXPECT_NEAR(child->transform().localPosition().x, 0.5f, 0.015f);
}

TEST_F(PhysicsBodyTest, DisabledOrInactiveBodiesDoNotMove) {
    hx::Rigidbody* off = body("off", {0, 0, 0});
    // Two ways to switch a body off: the component alone here, the whole entity below. Gravity
    // stays on, so either body would fall if it were still stepped.
    off->setEnabled(false);
    hx::Rigidbody* hidden = body("hidden", {0, 0, 0});
    hidden->entity()->setActive(false);
    t.stepSeconds(0.5);
    EXPECT_EQ(off->transform().position(), hx::Vec3());
    EXPECT_EQ(hidden->transform().position(), hx::Vec3());
}

// --- Overlap tests ---

hx::Shape2D boxShape(hx::Vec2 c, float half, float degrees) {
    hx::Shape2D s;
    s.centre = c;
    float r = degrees * hx::kDegToRad;
    // ax and ay are the turned half edges, and the corners run counterclockwise. At 0 degrees with
    // half 0.5 they start at (-0.5, -0.5) from the centre; at 45 degrees the first corner is about
    // 0.71 straight below it.
    hx::Vec2 ax{std::cos(r) * half, std::sin(r) * half}, ay{-std::sin(r) * half, std::cos(r) * half};
    s.corners = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
    return s;
}

hx::Shape2D circleShape(hx::Vec2 c, float r) {
    hx::Shape2D s;
    s.circle = true;
    s.centre = c;
    s.radius = r;
    return s;
}

TEST(Shape2DTest, OverlapTable) {
    struct Case {
        const char* name;
        hx::Shape2D a, b;
        bool overlap;
    };
    // Along the diagonal the square reaches 0.71. The diamond at 1.15 starts at 1.13 and misses;
    // the one at 0.8 starts at 0.63 and overlaps. A circle at 0.9 is 0.57 from the corner, beyond
    // its radius of 0.5; at 0.8 it is 0.42 away.
    const std::vector<Case> cases = {
        {"boxes apart", boxShape({0, 0}, 0.5f, 0), boxShape({1.1f, 0}, 0.5f, 0), false},
        {"boxes touching", boxShape({0, 0}, 0.5f, 0), boxShape({1.0f, 0}, 0.5f, 0), true},
        // A diamond beside a square: their bounding boxes overlap, only a diagonal axis separates them.
        {"diamond near square corner", boxShape({0, 0}, 0.5f, 0), boxShape({1.15f, 1.15f}, 0.5f, 45), false},
        {"diamond reaching square corner", boxShape({0, 0}, 0.5f, 0), boxShape({0.8f, 0.8f}, 0.5f, 45), true},
        {"circles apart", circleShape({0, 0}, 1), circleShape({2.1f, 0}, 1), false},
        {"circles overlapping", circleShape({0, 0}, 1), circleShape({1.9f, 0}, 1), true},
        // In the corner region the edge axes overlap but the circle misses the corner.
        {"circle by box corner", boxShape({0, 0}, 0.5f, 0), circleShape({0.9f, 0.9f}, 0.5f), false},
        {"circle over box corner", boxShape({0, 0}, 0.5f, 0), circleShape({0.8f, 0.8f}, 0.5f), true},
        {"circle by box edge", circleShape({0, 1.4f}, 1), boxShape({0, 0}, 0.5f, 0), true},
        {"circle inside box", circleShape({0, 0}, 0.1f), boxShape({0, 0}, 0.5f, 30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hx::Shape2D::overlap(c.a, c.b), c.overlap);
        // Swapping the arguments must not change the answer, which matters most for the mixed
        // pairs of box and circle.
        EXPECT_EQ(hx::Shape2D::overlap(c.b, c.a), c.overlap);
    }
}

// --- Triggers ---

class PhysicsTriggerTest : public PhysicsBodyTest {
protected:
    // A trigger box at the origin and a kinematic ball on the left, both logging.
    void SetUp() override {
        // The zone has a collider but no body, so contacts depend on the ball's body. Being
        // kinematic, the ball stays where a test puts it, and at x = -3 it starts well clear of
        // the zone.
        zone = hx::Entity::create("zone");
        zone->addComponent<hx::BoxCollider>()->isTrigger = true;
        zone->addComponent<TriggerLog>()->id = "zone";
        ball = hx::Entity::create("ball");
        ball->transform().setPosition({-3, 0, 5}); // z plays no part
        ball->addComponent<hx::CircleCollider>()->radius = 0.25f;
        ballBody = ball->addComponent<hx::Rigidbody>();
        ballBody->isKinematic = true;
        ball->addComponent<TriggerLog>()->id = "ball";
    }
    // Moves the ball and runs exactly one fixed step.
    void moveBall(float x) {
        // movePosition only takes effect in a fixed step, and a frame may pass without one, so
        // this waits for the count to rise instead of running one frame.
        ballBody->movePosition({x, 0, 5});
        int before = physicsSteps();
        t.runUntil([&] { return physicsSteps() > before; });
    }
    int physicsSteps() { return stepCounter()->steps; }
    StepCounter* stepCounter() {
        if (!steps) {
            // Made on first use, on an entity of its own, so that destroying or deactivating the
            // zone or the ball does not stop the count.
            steps = hx::Entity::create("steps")->addComponent<StepCounter>();
        }
        return steps;
    }

    hx::Entity* zone = nullptr;
    hx::Entity* ball = nullptr;
    hx::Rigidbody* ballBody = nullptr;
    // Used here instead of the inherited counter, which stays null because these tests do not call
    // body().
    StepCounter* steps = nullptr;
};

TEST_F(PhysicsTriggerTest, EnterStayExitOnBothObjects) {
    stepCounter();
    t.step();
    // The ball's right side reaches -0.8 + 0.25 = -0.55, short of the zone's edge at -0.5. At -0.7
    // it reaches -0.45.
    moveBall(-0.8f);
    EXPECT_TRUE(g_log.empty());
    moveBall(-0.7f); // edge to edge: touching counts
    EXPECT_EQ(g_log, (Log{"zone.enter(ball)", "ball.enter(zone)"}));
    moveBall(0);
    moveBall(0.5f);
    moveBall(2);
    // One pair of entries per step, the zone's before the ball's: enter at -0.7, stay at 0 and at
    // 0.5, exit at 2.
    EXPECT_EQ(g_log, (Log{"zone.enter(ball)", "ball.enter(zone)", "zone.stay(ball)", "ball.stay(zone)",
                          "zone.stay(ball)", "ball.stay(zone)", "zone.exit(ball)", "ball.exit(zone)"}));
    EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(PhysicsTriggerTest, NeedsATriggerAndABody) {
    stepCounter();
    struct Case {
        const char* name;
        bool trigger;
        bool body;
        bool expectEvents;
    };
    for (const Case& c : std::vector<Case>{{"neither trigger", false, true, false},
                                           {"no body", true, false, false},
                                           {"both", true, true, true}}) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        zone->getComponent<hx::BoxCollider>()->isTrigger = c.trigger;
        ballBody->setEnabled(c.body);
        // Set on the transform directly, since one case has the body disabled and the ball must
        // still arrive.
        ball->transform().setPosition({0, 0, 5});
        t.stepSeconds(0.1);
        EXPECT_EQ(!g_log.empty(), c.expectEvents);
        // Moves the ball out and steps again, so that a contact ends before the next case. Exits
        // logged here are dropped by the clear at the top of the loop.
        ball->transform().setPosition({-3, 0, 5});
        t.stepSeconds(0.1);
    }
}

TEST_F(PhysicsTriggerTest, DestroyingOneSideSendsExitToTheOther) {
    stepCounter();
    moveBall(0);
    ASSERT_EQ(g_log.size(), 2u);
    g_log.clear();
    hx::destroy(ball);
    t.step(); // the exit goes out as the ball leaves, while its collider still exists
    // Only the zone's entry is counted; whether the ball also hears of its own exit is left open.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "zone.exit(ball)"), 1);
    EXPECT_EQ(physics.contactCount(), 0u);
    g_log.clear();
    t.stepSeconds(0.2);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(PhysicsTriggerTest, DeactivatingOneSideSendsExitOnlyToTheOtherAndReentersLater) {
    stepCounter();
    moveBall(0);
    g_log.clear();
    zone->setActive(false);
    // The exit arrives during setActive itself, before any step has run, and the zone, now
    // inactive, gets none. The steps that follow must not send it again.
    EXPECT_EQ(g_log, (Log{"ball.exit(zone)"}));
    t.stepSeconds(0.1);
    EXPECT_EQ(g_log, (Log{"ball.exit(zone)"}));
    g_log.clear();
    zone->setActive(true);
    moveBall(0.1f);
    EXPECT_EQ(g_log, (Log{"zone.enter(ball)", "ball.enter(zone)"}));
}

TEST_F(PhysicsTriggerTest, DisablingTheBodyEndsTheContactAtTheNextStep) {
    stepCounter();
    moveBall(0);
    g_log.clear();
    // Unlike deactivating the entity, this leaves both colliders active, so the contact lasts
    // until the next step and then both sides get their exit.
    ballBody->setEnabled(false);
    int before = physicsSteps();
    t.runUntil([&] { return physicsSteps() > before; });
    EXPECT_EQ(g_log, (Log{"zone.exit(ball)", "ball.exit(zone)"}));
}

TEST_F(PhysicsTriggerTest, ReceiverIsStartedBeforeItsFirstTriggerCallback) {
    stepCounter();
    t.step();
    // Added inside a fixed step (after the frame's starts), so it has not started when the trigger fires.
    struct Adder : hx::Component {
        HX_COMPONENT(Adder)
    public:
        TriggerLog* added = nullptr;
        bool seenStarted = false;
        void fixedUpdate() override {
            if (!added) {
                // The condition above makes this happen once; a second logger would add entries of
                // its own.
                added = entity()->addComponent<TriggerLog>();
                added->id = "late";
            }
        }
    };
    auto* adder = zone->addComponent<Adder>();
    // Placed on the zone beforehand, so the step that adds the logger also finds the overlap, and
    // the log must hold its enter as soon as the wait ends.
    ball->transform().setPosition({0, 0, 5});
    ASSERT_TRUE(t.runUntil([&] { return adder->added != nullptr; }));
    ASSERT_NE(std::find(g_log.begin(), g_log.end(), "late.enter(ball)"), g_log.end());
    EXPECT_TRUE(adder->added->started);
}

TEST_F(PhysicsTriggerTest, FallingBodyReachesATriggerBelow) {
    stepCounter();
    ballBody->isKinematic = false;
    ball->transform().setPosition({0, 3, 0});
    // The fall from 3 to 0.75 takes about 0.68 s. By then the ball moves about 0.13 per step, so
    // it can be that much past first contact, which the tolerance of 0.2 below allows for.
    ASSERT_TRUE(t.runUntil([] { return !g_log.empty(); }, 120));
    EXPECT_EQ(g_log.front(), "zone.enter(ball)");
    EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.2f); // radius + half box, within one step
}

} // namespace
