/*
 * Compares vectors axis by axis, so a failure shows which axis is off.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Math.h"

namespace wm::test {

inline void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace wm::test
