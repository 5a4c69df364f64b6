#pragma once
// What every model must be, however it is made: a whole number of triangles over its
// vertices, seen from the outside, and resting where things of its kind rest.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Mesh.h"

namespace wm::test {

struct Bounds {
    Vec3 min{1e9f, 1e9f, 1e9f};
    Vec3 max{-1e9f, -1e9f, -1e9f};
    Vec3 Centre() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

inline Bounds BoundsOf(const MeshData& d) {
    Bounds b;
    for (const Vertex& v : d.vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
    }
    return b;
}

// Stands on the ground (lowest point y = 0, centred across), floats centred on its origin,
// is the ground (top y = 0), or sits wherever its maker puts it.
enum class Rest { OnGround, Centred, GroundTop, Anywhere };

inline void ExpectWellFormed(const MeshData& d, Rest rest) {
    ASSERT_FALSE(d.Empty());
    ASSERT_TRUE(d.IsValid());
    // Vertex normals agree with the winding of their triangles, so lighting and
    // back-face culling both see the outside.
    for (size_t i = 0; i < d.indices.size(); i += 3) {
        const Vertex& a = d.vertices[d.indices[i]];
        const Vertex& b = d.vertices[d.indices[i + 1]];
        const Vertex& c = d.vertices[d.indices[i + 2]];
        const Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
        if (face.Length() < 1e-9f) continue;  // sphere poles
        for (const Vertex* v : {&a, &b, &c}) {
            ASSERT_NEAR(v->normal.Length(), 1, 1e-3f) << "triangle " << i / 3;
            ASSERT_GT(Vec3::Dot(face.Normalized(), v->normal), 0.1f) << "triangle " << i / 3 << " is inside out";
        }
    }
    const Bounds b = BoundsOf(d);
    switch (rest) {
        case Rest::OnGround:
            EXPECT_NEAR(b.min.y, 0, 1e-3f);
            EXPECT_NEAR(b.Centre().x, 0, 0.15f);
            break;
        case Rest::Centred:
            EXPECT_NEAR(b.Centre().x, 0, 1e-3f);
            EXPECT_NEAR(b.Centre().y, 0, 1e-3f);
            EXPECT_NEAR(b.Centre().z, 0, 1e-3f);
            break;
        case Rest::GroundTop:
            EXPECT_NEAR(b.max.y, 0, 1e-4f);
            break;
        case Rest::Anywhere: break;
    }
}

}  // namespace wm::test
