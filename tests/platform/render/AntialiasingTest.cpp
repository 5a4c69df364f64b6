/*
 * Checks how edge smoothing is decided from the renderer's name and the player's choice, and how a
 * view frustum and bounding spheres decide what can be seen. The choice and its listener are
 * static state shared with other tests, so the test that changes them puts back Auto and removes
 * its listener.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Antialiasing.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"

namespace wm {
namespace {

TEST(Antialiasing, SoftwareRenderersAreToldApartFromGraphicsCards) {
    // The Radeon name also contains "LLVM" though it is a graphics card, so matching that word
    // alone would fail here.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"zink (lavapipe)", true},
        {"Software Rasterizer", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6700 XT (radeonsi, navi22, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renderer);
        EXPECT_EQ(Antialiasing::IsSoftwareRenderer(c.renderer), c.software);
        // By default only a graphics card smooths edges; the player's choice wins either way.
        EXPECT_EQ(Antialiasing::OnFor(AntialiasingChoice::Auto, c.renderer), !c.software);
        EXPECT_TRUE(Antialiasing::OnFor(AntialiasingChoice::On, c.renderer));
        EXPECT_FALSE(Antialiasing::OnFor(AntialiasingChoice::Off, c.renderer));
    }
    // Before any GL context (headless) there is nothing to smooth.
    EXPECT_FALSE(Antialiasing::OnFor(AntialiasingChoice::Auto, ""));
}

TEST(Antialiasing, ChoiceNamesRoundTripAndUnknownNamesAreRefused) {
    for (AntialiasingChoice c : {AntialiasingChoice::Auto, AntialiasingChoice::On, AntialiasingChoice::Off})
        EXPECT_EQ(Antialiasing::Parse(Antialiasing::Name(c)), c);
    EXPECT_FALSE(Antialiasing::Parse("4x").has_value());
    EXPECT_FALSE(Antialiasing::Parse("").has_value());
}

TEST(Antialiasing, TheListenerHearsEachChangeOnce) {
    std::vector<AntialiasingChoice> heard;
    Antialiasing::SetListener([&](AntialiasingChoice c) { heard.push_back(c); });
    // Off, Off, Auto must be heard as two changes, since the second Off alters nothing. The first
    // is heard only if the choice was not Off already, so other tests have to leave it at Auto.
    Antialiasing::SetChoice(AntialiasingChoice::Off);
    Antialiasing::SetChoice(AntialiasingChoice::Off);
    Antialiasing::SetChoice(AntialiasingChoice::Auto);
    // The listener holds a reference to a local vector, so it must be gone before the test
    // returns.
    Antialiasing::SetListener(nullptr);
    EXPECT_EQ(heard, (std::vector<AntialiasingChoice>{AntialiasingChoice::Off, AntialiasingChoice::Auto}));
    EXPECT_EQ(Antialiasing::Choice(), AntialiasingChoice::Auto);
}

TEST(Frustum, SpheresOutsideArePassedOverAndTouchingOnesKept) {
    Camera cam;  // at the origin looking down +z, 60 degrees high, 4:3
    cam.SetViewport(800, 600);
    const Frustum f = Frustum::FromViewProjection(cam.ViewProjection());
    // Half the height at depth 10 is tan 30 * 10, about 5.77; times 4/3 that is a half width of
    // about 7.70. The side of the view slants, so a centre 0.5 outside is only about 0.4 from it
    // and a radius of 1 reaches in, while 2 outside is about 1.58 away and does not.
    const float halfWidthAt10 = std::tan(30 * kDeg2Rad) * 10 * cam.Aspect();
    const struct {
        const char* what;
        BoundingSphere sphere;
        bool seen;
    } cases[] = {
        {"ahead", {{0, 0, 10}, 1}, true},
        {"behind the eye", {{0, 0, -5}, 1}, false},
        {"behind, but reaching past the eye", {{0, 0, -0.5f}, 1}, true},
        {"beyond the far plane", {{0, 0, cam.farClip + 5}, 1}, false},
        {"left of the view, reaching into it", {{-halfWidthAt10 - 0.5f, 0, 10}, 1}, true},
        {"left of the view, clear of it", {{-halfWidthAt10 - 2, 0, 10}, 1}, false},
        {"above the view, clear of it", {{0, 10, 10}, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.Sees(c.sphere), c.seen);
    }
}

TEST(Frustum, BoundsFollowTheMeshAndItsScale) {
    const Vec3 points[] = {{-1, 0, 0}, {3, 0, 0}, {1, 2, 0}};
    // The centre is the middle of the extents, x -1 to 3 and y 0 to 2, not the mean of the points,
    // whose y would be 2/3.
    const BoundingSphere s = BoundingSphere::Around(points, 3, sizeof(Vec3));
    EXPECT_NEAR(s.centre.x, 1, 1e-5f);
    EXPECT_NEAR(s.centre.y, 1, 1e-5f);
    for (const Vec3& p : points) EXPECT_LE(Vec3::Distance(p, s.centre), s.radius + 1e-5f);
    const BoundingSphere moved = s.Transformed(Mat4::TRS({10, 0, 0}, Quat::Euler(0, 90, 0), {1, 3, 1}));
    // A sphere cannot stretch along one axis, so it grows by the largest scale, 3, to hold the
    // whole mesh.
    EXPECT_NEAR(moved.radius, s.radius * 3, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(moved.centre, Mat4::TRS({10, 0, 0}, Quat::Euler(0, 90, 0), {1, 3, 1}).TransformPoint(s.centre)), 0, 1e-4f);
    EXPECT_EQ(BoundingSphere::Around(points, 0, sizeof(Vec3)).radius, 0);
}

}  // namespace
}  // namespace wm
