/*
 * Builds simple shapes and checks their vertex and triangle counts, index validity, winding and
 * normals. A table pairs each primitive with its expected counts, and one test runs it under
 * several transforms, passing each mesh to a helper that checks every face. The tests of combined
 * meshes rely on parts being added in call order, so a part's vertices are found by counting those
 * before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/MeshBuilder.h"

namespace wm {
namespace {

struct PrimitiveCase {
    std::string name;
    std::function<void(MeshBuilder&, const Mat4&)> build;
    size_t vertices;
    size_t triangles;
};

const Color kGrey{0.5f, 0.5f, 0.5f};

// Sides and caps have their own vertices because their normals differ. The cylinder of 10 segments
// has 2 * 10 on the side and a centre plus 10 on each cap, with 2 + 1 + 1 triangles per segment,
// 40 in all. The sphere has 7 rows of 8 vertices; its 6 bands take two triangles per segment
// except the two at the poles, which take one, giving 80.
std::vector<PrimitiveCase> Primitives() {
    return {
        {"box", [](MeshBuilder& b, const Mat4& t) { b.Box({2, 1, 4}, kGrey, t); }, 24, 12},
        {"cylinder", [](MeshBuilder& b, const Mat4& t) { b.Cylinder(0.5f, 0.3f, 10, kGrey, t); }, 20 + 22, 40},
        {"cone", [](MeshBuilder& b, const Mat4& t) { b.Cone(1, 2, 8, kGrey, t); }, 24 + 9, 16},
        {"sphere", [](MeshBuilder& b, const Mat4& t) { b.Sphere(1, 6, 8, kGrey, t); }, 7 * 8, 2 * 8 * 5},
        {"disc", [](MeshBuilder& b, const Mat4& t) { b.Disc(50, 32, kGrey, t); }, 33, 32},
    };
}

Vec3 Centroid(const MeshData& d) {
    Vec3 sum;
    for (const Vertex& v : d.vertices) sum += v.position;
    return sum / float(d.vertices.size());
}

// Every triangle faces away from the shape's middle (all these shapes are convex), and every
// vertex normal agrees with the face it belongs to.
void ExpectFacesOutward(const MeshData& d, const std::string& name, bool flat) {
    const Vec3 middle = Centroid(d);
    for (size_t i = 0; i < d.indices.size(); i += 3) {
        const Vertex& a = d.vertices[d.indices[i]];
        const Vertex& b = d.vertices[d.indices[i + 1]];
        const Vertex& c = d.vertices[d.indices[i + 2]];
        // The order of the corners sets the direction of this product, so it shows which way the
        // triangle faces. It is zero when the corners lie on one line.
        const Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(face.Length(), 1e-7f) << name << ": degenerate triangle " << i / 3;
        const Vec3 centre = (a.position + b.position + c.position) / 3.0f;
        // On a flat shape the line from the middle to a triangle lies in the face itself, so the
        // product would be 0 and tell nothing.
        if (!flat) {
            EXPECT_GT(Vec3::Dot(face, centre - middle), 0) << name << ": triangle " << i / 3 << " faces in";
        }
        for (const Vertex* v : {&a, &b, &c}) {
            EXPECT_NEAR(v->normal.Length(), 1, 1e-4f) << name;
            // Smooth shapes share normals between neighbouring faces, so a normal may lean away
            // from its face; it only has to stay on the same side.
            EXPECT_GT(Vec3::Dot(face.Normalized(), v->normal), 0.1f) << name << ": triangle " << i / 3;
        }
    }
}

TEST(MeshBuilder, PrimitivesHaveTheExpectedSizeAndFaceOutward) {
    // The second transform scales unevenly, which tests the normals. The third mirrors x, so the
    // corner order has to be reversed for faces to keep looking outward.
    const Mat4 transforms[] = {Mat4::Identity(), Mat4::TRS({3, 1, -2}, Quat::Euler(20, 70, 5), {2, 0.5f, 1.5f}),
                               Mat4::Scale({-1, 1, 1})};
    for (const PrimitiveCase& p : Primitives()) {
        for (size_t t = 0; t < std::size(transforms); ++t) {
            MeshBuilder b;
            p.build(b, transforms[t]);
            const MeshData& d = b.Data();
            const std::string label = p.name + " transform " + std::to_string(t);
            EXPECT_EQ(d.vertices.size(), p.vertices) << label;
            EXPECT_EQ(d.TriangleCount(), p.triangles) << label;
            EXPECT_TRUE(d.IsValid()) << label;
            ExpectFacesOutward(d, label, p.name == "disc");
        }
    }
}

TEST(MeshBuilder, DiscFacesUp) {
    MeshBuilder b;
    b.Disc(10, 12, kGrey);
    const MeshData& d = b.Data();
    for (size_t i = 0; i < d.indices.size(); i += 3) {
        const Vec3 a = d.vertices[d.indices[i]].position, p = d.vertices[d.indices[i + 1]].position,
                   c = d.vertices[d.indices[i + 2]].position;
        EXPECT_GT(Vec3::Cross(p - a, c - a).y, 0);
    }
    for (const Vertex& v : d.vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
}

TEST(MeshBuilder, TooFewSegmentsAreRaisedToAShape) {
    MeshBuilder b;
    b.Cylinder(1, 1, 0, kGrey).Sphere(1, 0, 1, kGrey);
    EXPECT_TRUE(b.Data().IsValid());
    // The cylinder is raised to 3 segments, 4 * 3 = 12 triangles, and the sphere to 2 rings of 3
    // segments, 2 * 3 * 1 = 6.
    EXPECT_EQ(b.Data().TriangleCount(), size_t(4 * 3 + 2 * 3 * 1));
}

TEST(MeshBuilder, PartsKeepTheirOwnPlaceAndColour) {
    const Color body{0.8f, 0.1f, 0.1f}, wheel{0.1f, 0.1f, 0.1f};
    MeshBuilder car;
    car.Box({2, 0.6f, 4}, body, Mat4::Translate({0, 0.6f, 0}));
    const Quat onSide = Quat::Euler(0, 0, 90);
    for (const Vec3 at : {Vec3{-1.1f, 0.4f, 1.3f}, Vec3{1.1f, 0.4f, 1.3f}, Vec3{-1.1f, 0.4f, -1.3f},
                          Vec3{1.1f, 0.4f, -1.3f}})
        car.Cylinder(0.4f, 0.3f, 12, wheel, Mat4::TRS(at, onSide, Vec3::One()));
    const MeshData& d = car.Data();
    // The body takes 24 vertices and each wheel of 12 segments takes 24 on the side and 26 on the
    // caps, so 224 in all.
    ASSERT_EQ(d.vertices.size(), size_t(24 + 4 * (24 + 26)));
    EXPECT_TRUE(d.IsValid());
    for (size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(d.vertices[i].color, body);
        // The body is 0.6 high around y 0.6, so its underside is at 0.3.
        EXPECT_GE(d.vertices[i].position.y, 0.3f - 1e-4f);
    }
    // The first wheel: turned on its side, so its axle runs along x and it spans the wheel radius in y and z.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t i = 24; i < 24 + 50; ++i) {
        EXPECT_EQ(d.vertices[i].color, wheel);
        minX = std::min(minX, d.vertices[i].position.x);
        maxX = std::max(maxX, d.vertices[i].position.x);
        minY = std::min(minY, d.vertices[i].position.y);
        maxY = std::max(maxY, d.vertices[i].position.y);
    }
    // The cylinder's height of 0.3 has become the wheel's width. Its middle is at y 0.4 with
    // radius 0.4, so it reaches from the ground to 0.8.
    EXPECT_NEAR(maxX - minX, 0.3f, 1e-4f);
    EXPECT_NEAR(minY, 0.0f, 1e-3f);
    EXPECT_NEAR(maxY, 0.8f, 1e-3f);
}

TEST(MeshBuilder, AppendOffsetsIndicesAndTransformsNormals) {
    MeshBuilder part;
    part.Box({1, 1, 1}, kGrey);
    MeshBuilder whole;
    whole.Disc(5, 6, kGrey).Append(part.Data(), Mat4::TRS({0, 2, 0}, Quat::Euler(0, 0, 90), Vec3::One()));
    const MeshData& d = whole.Data();
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(d.vertices.size(), size_t(7 + 24));
    EXPECT_EQ(d.TriangleCount(), size_t(6 + 12));
    // The box's +x face now points up after a quarter roll.
    EXPECT_NEAR(d.vertices[7].normal.y, 1, 1e-4f);
    // The disc of 6 segments takes vertices 0 to 6, so 7 is the first of the box. Its x of 0.5
    // turns into y 0.5, and the move adds 2.
    EXPECT_NEAR(d.vertices[7].position.y, 2.5f, 1e-4f);
}

TEST(MeshData, InvalidIndicesAreDetected) {
    MeshData d;
    d.vertices.resize(3);
    d.indices = {0, 1, 2};
    EXPECT_TRUE(d.IsValid());
    // With three vertices the last valid index is 2, so 3 is one past the end.
    d.indices = {0, 1, 3};
    EXPECT_FALSE(d.IsValid());
    // Both indices exist, but two do not make a whole triangle.
    d.indices = {0, 1};
    EXPECT_FALSE(d.IsValid());
}

}  // namespace
}  // namespace wm
