/*
 * Checks placement, inverse, view, projection and normal matrices, mostly by sending a point
 * through them and comparing it with the answer worked out from vectors and quaternions. The
 * transform and inverse tests share one table of poses, so both meet turned, unevenly scaled and
 * mirrored placements.
 */
#include <gtest/gtest.h>

#include "platform/render/Mat4.h"
#include "MathTestUtil.h"

namespace wm {
namespace {

using test::ExpectNear;

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

const Pose kPoses[] = {
    {{0, 0, 0}, Quat::Identity(), {1, 1, 1}},
    {{3, -2, 7}, Quat::Euler(0, 90, 0), {1, 1, 1}},
    {{-5, 1, 2}, Quat::Euler(60, 30, 10), {2, 0.5f, 3}},
    {{10, 0, -4}, Quat::Euler(-20, 200, 45), {-1, 1, 1}},  // mirrored
};

TEST(Mat4, TrsAppliesScaleThenRotationThenTranslation) {
    const Vec3 p{1.5f, -0.5f, 2.0f};
    for (const Pose& pose : kPoses) {
        const Mat4 m = Mat4::TRS(pose.position, pose.rotation, pose.scale);
        ExpectNear(m.TransformPoint(p), pose.position + pose.rotation * Vec3::Scale(pose.scale, p));
        // A direction is scaled and turned but must not pick up the translation.
        ExpectNear(m.TransformDirection(Vec3::Forward()), pose.rotation * Vec3::Scale(pose.scale, Vec3::Forward()));
    }
}

TEST(Mat4, InverseUndoesTheTransform) {
    const Vec3 p{4, 5, -6};
    for (const Pose& pose : kPoses) {
        const Mat4 m = Mat4::TRS(pose.position, pose.rotation, pose.scale);
        // Starts false, so the check below passes only if Inverse sets it; the singular test
        // starts from true for the same reason.
        bool ok = false;
        const Mat4 inv = m.Inverse(&ok);
        ASSERT_TRUE(ok);
        ExpectNear(inv.TransformPoint(m.TransformPoint(p)), p);
        const Mat4 id = m * inv;
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], Mat4::Identity().m[i], 1e-4f) << i;
    }
}

TEST(Mat4, SingularMatrixReportsFailure) {
    bool ok = true;
    // A zero scale flattens y and cannot be undone, so the result is the identity and the flag is
    // false.
    const Mat4 inv = Mat4::Scale({1, 0, 1}).Inverse(&ok);
    EXPECT_FALSE(ok);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inv.m[i], Mat4::Identity().m[i]);
}

TEST(Mat4, ViewPutsTheEyeAtTheOriginLookingDownPlusZ) {
    const Vec3 eye{2, 10, -6};
    const Quat rot = Quat::Euler(60, 25, 0);
    const Mat4 view = Mat4::View(eye, rot);
    ExpectNear(view.TransformPoint(eye), {0, 0, 0});
    ExpectNear(view.TransformPoint(eye + rot * Vec3::Forward() * 5), {0, 0, 5});
    ExpectNear(view.TransformPoint(eye + rot * Vec3::Right()), {1, 0, 0});
    ExpectNear(view.TransformPoint(eye + rot * Vec3::Up()), {0, 1, 0});
    // View is the inverse of the camera's own placement.
    const Mat4 placed = Mat4::TRS(eye, rot, Vec3::One());
    ExpectNear((view * placed).TransformPoint({3, 4, 5}), {3, 4, 5});
}

TEST(Mat4, LookAtFacesTheTarget) {
    const Vec3 eye{0, 5, -5}, target{1, 0, 3};
    const Vec3 v = Mat4::LookAt(eye, target).TransformPoint(target);
    EXPECT_NEAR(v.x, 0, 1e-4f);
    EXPECT_NEAR(v.y, 0, 1e-4f);
    // The target ends up straight ahead at its distance from the eye, here the root of 1 + 25 +
    // 64, about 9.49.
    EXPECT_NEAR(v.z, Vec3::Distance(eye, target), 1e-4f);
}

TEST(Mat4, PerspectiveMapsNearAndFarToTheDepthRange) {
    const Mat4 p = Mat4::Perspective(60, 16.0f / 9.0f, 0.5f, 200);
    EXPECT_NEAR(p.TransformProjective({0, 0, 0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.TransformProjective({0, 0, 200}).z, 1, 1e-3f);
    // The top edge of the field of view lands on the top of clip space.
    const float t = std::tan(30 * kDeg2Rad);
    EXPECT_NEAR(p.TransformProjective({0, t * 10, 10}).y, 1, 1e-4f);
    EXPECT_NEAR(p.TransformProjective({t * 10 * 16 / 9, 0, 10}).x, 1, 1e-4f);
    float w = 0;
    p.TransformProjective({0, 0, -3}, &w);
    // A negative w marks a point behind the eye; after the division its x and y alone could pass
    // for a visible one.
    EXPECT_LT(w, 0);
}

TEST(Mat4, NormalMatrixKeepsNormalsPerpendicularUnderUnevenScale) {
    const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 40, 0), {4, 1, 0.5f});
    // A slanted surface: tangent along (1,1,0), normal (1,-1,0).
    const Vec3 tangent = m.TransformDirection({1, 1, 0});
    // Leaving the turn aside, the tangent becomes (4, 1, 0). Scaling the normal the same way would
    // give (4, -1, 0) and a dot product of 15; scaling by the inverse gives (0.25, -1, 0) and 0.
    const Vec3 normal = m.NormalMatrix().TransformDirection({1, -1, 0});
    EXPECT_NEAR(Vec3::Dot(tangent, normal), 0, 1e-4f);
}

}  // namespace
}  // namespace wm
