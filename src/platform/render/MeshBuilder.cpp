/*
 * Appends boxes, cylinders, cones, spheres, discs, quads and whole meshes to one vertex and index
 * list, so further parts simply extend the same mesh. Each part works out its corners in local
 * space; AddVertex moves them into place and returns the index that the triangles then use. A part
 * notes the index count before it adds any triangle and hands it to FixWinding as its last step,
 * so a mirrored part is turned round without touching the parts before it. The round parts share
 * RingPoint, whose direction of travel their triangle orders rely on.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wm {

namespace {

// Reads only the upper 3x3, so translation plays no part. The sign is negative when the transform
// mirrors: a scale of (-1, 1, 1) gives -1.
float Determinant3(const Mat4& t) {
    return t.At(0, 0) * (t.At(1, 1) * t.At(2, 2) - t.At(1, 2) * t.At(2, 1)) -
           t.At(0, 1) * (t.At(1, 0) * t.At(2, 2) - t.At(1, 2) * t.At(2, 0)) +
           t.At(0, 2) * (t.At(1, 0) * t.At(2, 1) - t.At(1, 1) * t.At(2, 0));
}

// A mirroring transform turns every triangle inside out; swap two corners to keep them facing out.
void FixWinding(std::vector<uint32_t>& indices, size_t first, const Mat4& transform) {
    if (Determinant3(transform) >= 0) return;
    // Starts at the part's own first index, since earlier parts were already settled under their
    // own transforms.
    for (size_t i = first; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

// Angles run from +x towards +z: with 4 segments, i = 1 lands at (0, y, radius). The modulo makes
// i == segments give exactly the same point as i = 0, so a ring closes without a rounding gap.
Vec3 RingPoint(float radius, float y, int i, int segments) {
    const float a = 2.0f * kPi * float(i % segments) / float(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

}  // namespace

uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Color color, const Mat4& transform,
                                const Mat4& normalMatrix) {
    // The normal matrix can change a normal's length, for instance halving it under a uniform
    // scale of 2, so it is normalized again here.
    m_data.vertices.push_back(
        {transform.TransformPoint(position), normalMatrix.TransformDirection(normal).Normalized(), color});
    return uint32_t(m_data.vertices.size() - 1);
}

MeshBuilder& MeshBuilder::Box(Vec3 size, Color color, const Mat4& transform) {
    const size_t first = m_data.indices.size();
    const Mat4 nm = transform.NormalMatrix();
    const Vec3 h = size * 0.5f;
    // Each face: normal n and two edge directions u, v with Cross(u, v) == n.
    struct Face { Vec3 n, u, v; };
    // The order of u and v fixes the winding: for +x, Cross((0,1,0), (0,0,1)) is (1,0,0), so the
    // triangle a, b, d below faces outwards.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    // Four vertices per face, 24 for the box, because a corner shared between faces could hold
    // only one normal.
    for (const Face& f : faces) {
        const Vec3 c = Vec3::Scale(f.n, h);
        const Vec3 u = Vec3::Scale(f.u, h);
        const Vec3 v = Vec3::Scale(f.v, h);
        const uint32_t a = AddVertex(c - u - v, f.n, color, transform, nm);
        const uint32_t b = AddVertex(c + u - v, f.n, color, transform, nm);
        const uint32_t d = AddVertex(c + u + v, f.n, color, transform, nm);
        const uint32_t e = AddVertex(c - u + v, f.n, color, transform, nm);
        AddTriangle(a, b, d);
        AddTriangle(a, d, e);
    }
    FixWinding(m_data.indices, first, transform);
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments, Color color, const Mat4& transform) {
    segments = std::max(segments, 3);
    const size_t first = m_data.indices.size();
    const Mat4 nm = transform.NormalMatrix();
    const float top = height * 0.5f, bottom = -height * 0.5f;

    // Sides: one ring of vertices at each end sharing a radial normal.
    const uint32_t sideStart = uint32_t(m_data.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const Vec3 n = RingPoint(1.0f, 0, i, segments);
        AddVertex(RingPoint(radius, bottom, i, segments), n, color, transform, nm);
        AddVertex(RingPoint(radius, top, i, segments), n, color, transform, nm);
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate bottom and top, so segment i starts at 2 * i. With 4 segments the
        // last one, i = 3, wraps to b1 = sideStart and closes the tube.
        const uint32_t b0 = sideStart + 2 * i, t0 = b0 + 1;
        const uint32_t b1 = sideStart + 2 * ((i + 1) % segments), t1 = b1 + 1;
        AddTriangle(b0, t0, t1);
        AddTriangle(b0, t1, b1);
    }
    // Caps get their own vertices so their normals stay flat.
    for (const float y : {top, bottom}) {
        const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        const uint32_t centre = AddVertex({0, y, 0}, n, color, transform, nm);
        for (int i = 0; i < segments; ++i) AddVertex(RingPoint(radius, y, i, segments), n, color, transform, nm);
        for (int i = 0; i < segments; ++i) {
            const uint32_t p0 = centre + 1 + i, p1 = centre + 1 + (i + 1) % segments;
            // Going round from p0 to p1 winds the triangle to face -y, so the top cap takes them
            // in reverse.
            if (y > 0) AddTriangle(centre, p1, p0);
            else AddTriangle(centre, p0, p1);
        }
    }
    FixWinding(m_data.indices, first, transform);
    return *this;
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int segments, Color color, const Mat4& transform) {
    segments = std::max(segments, 3);
    const size_t first = m_data.indices.size();
    const Mat4 nm = transform.NormalMatrix();
    const Vec3 apex{0, height * 0.5f, 0};
    const float bottom = -height * 0.5f;
    // Faceted sides: each triangle has its own flat normal, which reads well at low poly counts.
    for (int i = 0; i < segments; ++i) {
        const Vec3 b0 = RingPoint(radius, bottom, i, segments);
        const Vec3 b1 = RingPoint(radius, bottom, i + 1, segments);
        // Uses the same corner order as the triangle added below, so normal and winding agree.
        const Vec3 n = Vec3::Cross(apex - b0, b1 - b0).Normalized();
        const uint32_t a = AddVertex(b0, n, color, transform, nm);
        const uint32_t b = AddVertex(apex, n, color, transform, nm);
        const uint32_t c = AddVertex(b1, n, color, transform, nm);
        AddTriangle(a, b, c);
    }
    const Vec3 down{0, -1, 0};
    const uint32_t centre = AddVertex({0, bottom, 0}, down, color, transform, nm);
    for (int i = 0; i < segments; ++i) AddVertex(RingPoint(radius, bottom, i, segments), down, color, transform, nm);
    for (int i = 0; i < segments; ++i) AddTriangle(centre, centre + 1 + i, centre + 1 + (i + 1) % segments);
    FixWinding(m_data.indices, first, transform);
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int rings, int segments, Color color, const Mat4& transform) {
    // Two rings are the least that leave a row of vertices between the poles.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const size_t first = m_data.indices.size();
    const Mat4 nm = transform.NormalMatrix();
    const uint32_t start = uint32_t(m_data.vertices.size());
    for (int j = 0; j <= rings; ++j) {
        const float phi = kPi * float(j) / float(rings);
        for (int i = 0; i < segments; ++i) {
            // phi goes from 0 at the +y pole to pi at the -y pole. Radius sin(phi) and height
            // cos(phi) make a unit vector, which is the normal and, times the radius, the
            // position.
            const Vec3 n = RingPoint(std::sin(phi), std::cos(phi), i, segments);
            AddVertex(n * radius, n, color, transform, nm);
        }
    }
    // Columns wrap so the last joins the first; rows do not, as there are rings + 1 of them. With
    // 4 rings and 6 segments that makes 30 vertices and 36 triangles.
    auto at = [&](int j, int i) { return start + uint32_t(j * segments + i % segments); };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            const uint32_t t0 = at(j, i), t1 = at(j, i + 1), b0 = at(j + 1, i), b1 = at(j + 1, i + 1);
            // The first and last rows meet at a pole, where one triangle of each quad collapses.
            if (j > 0) AddTriangle(b0, t0, t1);
            if (j < rings - 1) AddTriangle(b0, t1, b1);
        }
    }
    FixWinding(m_data.indices, first, transform);
    return *this;
}

MeshBuilder& MeshBuilder::Disc(float radius, int segments, Color color, const Mat4& transform) {
    segments = std::max(segments, 3);
    const size_t first = m_data.indices.size();
    const Mat4 nm = transform.NormalMatrix();
    const Vec3 up{0, 1, 0};
    const uint32_t centre = AddVertex({0, 0, 0}, up, color, transform, nm);
    for (int i = 0; i < segments; ++i) AddVertex(RingPoint(radius, 0, i, segments), up, color, transform, nm);
    for (int i = 0; i < segments; ++i) AddTriangle(centre, centre + 1 + (i + 1) % segments, centre + 1 + i);
    FixWinding(m_data.indices, first, transform);
    return *this;
}

MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec3 facing, const Mat4& transform) {
    // Only a, b and c set the plane, so d is expected to lie in it too.
    Vec3 n = Vec3::Cross(b - a, c - a);
    if (n.Length() < 1e-12f) return *this;  // degenerate: nothing to draw
    // Compared before the transform applies, so `facing` is in the same local space as the
    // corners. Swapping b and d walks the edge the other way and keeps a to c as the shared
    // diagonal.
    if (Vec3::Dot(n, facing) < 0) {
        std::swap(b, d);
        n = n * -1.0f;
    }
    n = n.Normalized();
    const size_t first = m_data.indices.size();
    const Mat4 nm = transform.NormalMatrix();
    const uint32_t i0 = AddVertex(a, n, color, transform, nm);
    const uint32_t i1 = AddVertex(b, n, color, transform, nm);
    const uint32_t i2 = AddVertex(c, n, color, transform, nm);
    const uint32_t i3 = AddVertex(d, n, color, transform, nm);
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
    FixWinding(m_data.indices, first, transform);
    return *this;
}

MeshBuilder& MeshBuilder::Append(const MeshData& other, const Mat4& transform) {
    const size_t first = m_data.indices.size();
    const Mat4 nm = transform.NormalMatrix();
    // The other mesh counts its indices from 0, so they move up by the vertices already here: with
    // 24 present, its index 5 becomes 29.
    const uint32_t base = uint32_t(m_data.vertices.size());
    for (const Vertex& v : other.vertices) AddVertex(v.position, v.normal, v.color, transform, nm);
    for (const uint32_t i : other.indices) m_data.indices.push_back(base + i);
    FixWinding(m_data.indices, first, transform);
    return *this;
}

}  // namespace wm
