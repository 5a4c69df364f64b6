#pragma once
// Builds low-poly procedural meshes out of primitive parts. Each part gets its own
// transform and colour and lands in one mesh, so a car is a body box, a cabin box,
// four wheel cylinders and a turret, drawn with a single call.
//
// Every primitive is centred on its local origin (cylinders and cones stand on the
// y axis, centred in height) before the part transform applies. Triangles wind so that
// Cross(b - a, c - a) points along the outward normal.

#include "platform/engine/Math.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"

namespace wm {

class MeshBuilder {
public:
    // Axis-aligned box of the given full size; flat faces.
    MeshBuilder& Box(Vec3 size, Color color, const Mat4& transform = Mat4::Identity());
    // Upright cylinder with capped ends; smooth sides, flat caps.
    MeshBuilder& Cylinder(float radius, float height, int segments, Color color,
                          const Mat4& transform = Mat4::Identity());
    // Upright cone, point at +y; flat base.
    MeshBuilder& Cone(float radius, float height, int segments, Color color,
                      const Mat4& transform = Mat4::Identity());
    // Latitude-longitude sphere with smooth normals.
    MeshBuilder& Sphere(float radius, int rings, int segments, Color color,
                        const Mat4& transform = Mat4::Identity());
    // Flat disc in the x-z plane facing +y (the ground).
    MeshBuilder& Disc(float radius, int segments, Color color, const Mat4& transform = Mat4::Identity());
    // Flat four-cornered face (corners in order round the edge), turned to face `facing`.
    MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec3 facing,
                      const Mat4& transform = Mat4::Identity());
    // Appends another mesh under a transform (its own colours kept).
    MeshBuilder& Append(const MeshData& other, const Mat4& transform = Mat4::Identity());

    const MeshData& Data() const { return m_data; }
    MeshData Take() { return std::move(m_data); }

private:
    uint32_t AddVertex(Vec3 position, Vec3 normal, Color color, const Mat4& transform, const Mat4& normalMatrix);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        m_data.indices.insert(m_data.indices.end(), {a, b, c});
    }

    MeshData m_data;
};

}  // namespace wm
