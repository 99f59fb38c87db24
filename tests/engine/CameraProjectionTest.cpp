/*
 * Checks a camera's mapping between world and screen against figures worked out by hand, for a
 * tilted perspective view and a flat orthographic one. Each test builds a TestEngine first, then
 * creates its cameras inside it. World points are sent to the screen and brought back either with
 * their depth, which restores the point itself, or as a ray that has to meet a known plane. The
 * last test covers which camera counts as the main one.
 */
#include "TestEngine.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using hx::Vec2;
using hx::Vec3;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The campaign map's camera: ten units back and ten below the point it looks at, field of view 60.
hx::Camera* mapCamera(Vec3 lookAt) {
    auto* e = hx::Entity::create("MainCamera");
    e->setTag("MainCamera");
    // The offset puts the target sqrt(10*10 + 10*10), about 14.14 units, from the camera, which is
    // the depth the round trip test expects for it.
    e->transform().setPosition(lookAt + Vec3(0, -10, -10));
    e->transform().lookAt(lookAt);
    auto* cam = e->addComponent<hx::Camera>();
    cam->fieldOfView = 60;
    return cam;
}

hx::Camera* battleCamera() {
    auto* e = hx::Entity::create("BattleCamera");
    e->transform().setPosition({0, 0, -10});
    auto* cam = e->addComponent<hx::Camera>();
    cam->orthographic = true;
    // Half the visible height: the view is 10.8 units high, so 1080 pixels give 100 pixels a unit.
    cam->orthographicSize = 5.4f;
    return cam;
}

TEST(CameraProjectionTest, TiltedPerspectiveRoundTripsWorldToScreenToWorld) {
    hxtest::TestEngine t; // 1280 x 720 headless target
    hx::Camera* cam = mapCamera({3, 2, 0});
    // The point looked at lands in the middle of the view, at the camera's distance.
    expectNear(cam->worldToScreenPoint({3, 2, 0}), {640, 360, std::sqrt(200.0f)});
    for (Vec3 p : {Vec3{3, 2, 0}, Vec3{-4, 7, 0}, Vec3{8, -1, 0.5f}, Vec3{0, 0, 3}}) {
        Vec3 s = cam->worldToScreenPoint(p);
        EXPECT_GT(s.z, 0);
        expectNear(cam->screenToWorldPoint(s), p);
    }
    // Points higher up the map are farther away: the view is tilted, not top-down.
    EXPECT_GT(cam->worldToScreenPoint({3, 6, 0}).z, cam->worldToScreenPoint({3, -2, 0}).z);
    EXPECT_GT(cam->worldToScreenPoint({3, 6, 0}).y, 360);
}

TEST(CameraProjectionTest, FieldOfViewZoomsAboutTheCentre) {
    hxtest::TestEngine t;
    hx::Camera* cam = mapCamera({0, 0, 0});
    float wide = cam->worldToScreenPoint({2, 0, 0}).x - 640;
    cam->fieldOfView = 30;
    float narrow = cam->worldToScreenPoint({2, 0, 0}).x - 640;
    // The offset grows with 1 / tan(fov / 2): tan 30° is 0.577 and tan 15° is 0.268, so halving
    // the angle enlarges it about 2.15 times. The factor 1.8 leaves room below that.
    EXPECT_GT(narrow, wide * 1.8f);
}

TEST(CameraProjectionTest, OrthographicSizeFiveFourShowsOneUnitAsHundredPixelsAt1080) {
    hxtest::TestEngine t;
    hx::Camera* cam = battleCamera();
    hx::ViewProjection vp = cam->viewProjection(1920, 1080);
    expectNear(vp.toScreen({0, 0, 0}), {960, 540, 10});
    expectNear(vp.toScreen({9.6f, 5.4f, 0}), {1920, 1080, 10});
    // Screen y grows upwards: 960 + 100, 540 - 100, and a depth of 10 + 5 from the camera at z =
    // -10.
    expectNear(vp.toScreen({1, -1, 5}), {1060, 440, 15});
    // On the 720-pixel test target the same view is scaled down, still 10.8 units high.
    Vec3 top = cam->worldToScreenPoint({0, 5.4f, 0});
    EXPECT_NEAR(top.y, 720, 1e-3f);
    for (Vec3 p : {Vec3{1.5f, -2, 0}, Vec3{-9, 5, 2}}) {
        expectNear(cam->screenToWorldPoint(cam->worldToScreenPoint(p)), p);
    }
}

TEST(CameraProjectionTest, ViewportOffsetShiftsThePicture) {
    hxtest::TestEngine t;
    hx::Camera* cam = battleCamera();
    Vec3 before = cam->worldToScreenPoint({1, 1, 0});
    cam->viewport.x = 0.01f; // a camera shake nudges the left edge
    cam->viewport.y = -0.02f;
    Vec3 after = cam->worldToScreenPoint({1, 1, 0});
    // The viewport is in fractions of the target: 0.01 * 1280 = 12.8 and -0.02 * 720 = -14.4.
    EXPECT_NEAR(after.x - before.x, 12.8f, 1e-3f);
    EXPECT_NEAR(after.y - before.y, -14.4f, 1e-3f);
}

TEST(CameraProjectionTest, ScreenPointToRayHitsThePlaneWhereThePointCameFrom) {
    hxtest::TestEngine t;
    for (bool ortho : {false, true}) {
        hx::Camera* cam = ortho ? battleCamera() : mapCamera({1, 4, 0});
        for (Vec3 p : {Vec3{1, 4, 0}, Vec3{-3, 6, 0}, Vec3{5, 1.5f, 0}}) {
            Vec3 s = cam->worldToScreenPoint(p);
            hx::Ray ray = cam->screenPointToRay({s.x, s.y});
            ASSERT_GT(std::fabs(ray.direction.z), 1e-4f);
            // Solves origin.z + dist * direction.z = 0. This finds p again because the sample
            // points all have z = 0; the ray itself was given no depth.
            float dist = -ray.origin.z / ray.direction.z;
            EXPECT_GT(dist, 0);
            expectNear(ray.at(dist), p, 2e-3f);
            EXPECT_NEAR(ray.direction.length(), 1, 1e-4f);
        }
        hx::destroyImmediate(cam->entity());
    }
}

TEST(CameraProjectionTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
    hxtest::TestEngine t;
    EXPECT_EQ(hx::Camera::main(), nullptr);
    hx::Camera* first = battleCamera();
    EXPECT_EQ(hx::Camera::main(), first);
    hx::Camera* tagged = mapCamera({0, 0, 0});
    // The tagged camera wins although it was created second.
    EXPECT_EQ(hx::Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(hx::Camera::main(), first);
    first->entity()->setActive(false);
    EXPECT_EQ(hx::Camera::main(), nullptr);
}

} // namespace
