#pragma once
// Geometry handed to a renderer: one vertex colour per vertex, indexed triangles.
// Meshes live in the renderer and are drawn by a small id; 0 is never a valid mesh.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace wm {

using MeshId = uint32_t;
constexpr MeshId kNoMesh = 0;

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Color color;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
    // Indices all in range and a whole number of triangles.
    bool IsValid() const;
};

inline bool MeshData::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (const uint32_t i : indices)
        if (i >= vertices.size()) return false;
    return true;
}

}  // namespace wm
