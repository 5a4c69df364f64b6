#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "MathTestUtil.h"

namespace wm {
namespace {

using test::ExpectNear;

// The game's view: pitched 60 degrees down, some distance up and behind the car.
Camera GameCamera(Vec3 target = {}) {
    Camera cam;
    cam.rotation = Quat::Euler(60, 0, 0);
    cam.position = target - cam.rotation * Vec3::Forward() * 40.0f;
    cam.fieldOfView = 40;
    cam.SetViewport(1280, 720);
    return cam;
}

TEST(Camera, PointsInFrontLandWhereExpected) {
    Camera cam;
    cam.SetViewport(800, 600);
    Vec2 s;
    ASSERT_TRUE(cam.WorldToScreen({0, 0, 10}, s));
    EXPECT_NEAR(s.x, 400, 1e-3f);
    EXPECT_NEAR(s.y, 300, 1e-3f);
    ASSERT_TRUE(cam.WorldToScreen({1, 0, 10}, s));
    EXPECT_GT(s.x, 400);  // world right is screen right
    ASSERT_TRUE(cam.WorldToScreen({0, 1, 10}, s));
    EXPECT_LT(s.y, 300);  // world up is screen up, and screen y grows down
    // The top of the field of view is the top edge of the screen.
    ASSERT_TRUE(cam.WorldToScreen({0, std::tan(30 * kDeg2Rad) * 10, 10}, s));
    EXPECT_NEAR(s.y, 0, 1e-2f);
}

TEST(Camera, PointsBehindAreNotOnScreen) {
    Camera cam;
    Vec2 s{123, 456};
    EXPECT_FALSE(cam.WorldToScreen({0, 0, -5}, s));
    EXPECT_EQ(s, Vec2(123, 456));
    const Vec2 off = cam.WorldToScreen(Vec3{2, 0, -5});
    EXPECT_TRUE(off.x < 0 || off.x > cam.viewportWidth || off.y < 0 || off.y > cam.viewportHeight);
}

TEST(Camera, ScreenRayPassesBackThroughThePixel) {
    const Camera cam = GameCamera({12, 0, -7});
    const Vec2 pixels[] = {{640, 360}, {0, 0}, {1279, 719}, {100, 650}, {1200, 40}};
    for (const Vec2 px : pixels) {
        const Ray ray = cam.ScreenToWorldRay(px);
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-4f);
        for (const float d : {1.0f, 25.0f, 300.0f}) {
            Vec2 back;
            ASSERT_TRUE(cam.WorldToScreen(ray.At(d), back));
            EXPECT_NEAR(back.x, px.x, 0.05f) << "pixel " << px.x << "," << px.y << " at " << d;
            EXPECT_NEAR(back.y, px.y, 0.05f) << "pixel " << px.x << "," << px.y << " at " << d;
        }
    }
}

TEST(Camera, ScreenCentreOfTheGameViewHitsTheFollowedCar) {
    const Vec3 car{5, 0, 9};
    const Camera cam = GameCamera(car);
    Vec3 hit;
    ASSERT_TRUE(cam.ScreenToWorldRay({640, 360}).IntersectPlaneY(0, hit));
    ExpectNear(hit, car, 1e-2f);
    // Ground ahead of the car (+z) shows higher on the screen.
    Vec2 ahead, centre;
    ASSERT_TRUE(cam.WorldToScreen(car + Vec3{0, 0, 5}, ahead));
    ASSERT_TRUE(cam.WorldToScreen(car, centre));
    EXPECT_LT(ahead.y, centre.y);
}

TEST(Camera, RayParallelToOrAwayFromTheGroundMissesIt) {
    Vec3 hit;
    EXPECT_FALSE((Ray{{0, 5, 0}, {0, 0, 1}}).IntersectPlaneY(0, hit));
    EXPECT_FALSE((Ray{{0, 5, 0}, {0, 1, 0}}).IntersectPlaneY(0, hit));
    ASSERT_TRUE((Ray{{0, 5, 0}, Vec3{0, -1, 1}.Normalized()}).IntersectPlaneY(0, hit));
    ExpectNear(hit, {0, 0, 5});
}

TEST(Camera, AspectFollowsTheViewport) {
    Camera cam;
    cam.SetViewport(1000, 500);
    Vec2 s;
    // Same angle right as up lands at the same pixel distance from the centre.
    ASSERT_TRUE(cam.WorldToScreen({1, 0, 10}, s));
    const float dx = s.x - 500;
    ASSERT_TRUE(cam.WorldToScreen({0, 1, 10}, s));
    EXPECT_NEAR(250 - s.y, dx, 1e-2f);
}

}  // namespace
}  // namespace wm
