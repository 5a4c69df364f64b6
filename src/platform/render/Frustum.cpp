/*
 * Builds bounding spheres and the six planes of a camera's view, and tests one against the other.
 * The renderer makes a sphere from a mesh's vertices at creation, moves it by each copy's world
 * matrix, and asks Sees before queuing that copy. Planes are scaled to unit normals so that their
 * distances compare directly with a radius.
 */
#include "platform/render/Frustum.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wm {

BoundingSphere BoundingSphere::Around(const Vec3* points, size_t count, size_t stride) {
    if (count == 0) return {};
    auto at = [&](size_t i) { return *reinterpret_cast<const Vec3*>(reinterpret_cast<const char*>(points) + i * stride); };
    Vec3 lo = at(0), hi = lo;
    for (size_t i = 1; i < count; ++i) {
        const Vec3 p = at(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    BoundingSphere s;
    s.centre = (lo + hi) * 0.5f;
    // Measured to the farthest point, not the box's corner: points at (±1,0,0) and (0,±1,0) give
    // radius 1, while the half diagonal is 1.41.
    float far2 = 0;
    for (size_t i = 0; i < count; ++i) far2 = std::max(far2, (at(i) - s.centre).SqrLength());
    s.radius = std::sqrt(far2);
    return s;
}

BoundingSphere BoundingSphere::Transformed(const Mat4& world) const {
    float scale2 = 0;
    for (int c = 0; c < 3; ++c) {
        const Vec3 axis{world.At(0, c), world.At(1, c), world.At(2, c)};
        scale2 = std::max(scale2, axis.SqrLength());
    }
    return {world.TransformPoint(centre), radius * std::sqrt(scale2)};
}

Frustum Frustum::FromViewProjection(const Mat4& vp) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    auto row = [&](int r) { return std::array<float, 4>{vp.At(r, 0), vp.At(r, 1), vp.At(r, 2), vp.At(r, 3)}; };
    const auto w = row(3);
    Frustum f;
    int n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = row(axis);
        for (const float sign : {1.0f, -1.0f}) {
            const Vec3 normal{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            const float length = normal.Length();
            // A plane without direction becomes all zeros and so rejects no sphere.
            const float inv = length > 0 ? 1.0f / length : 0.0f;
            f.m_planes[n++] = {normal * inv, (w[3] + sign * a[3]) * inv};
        }
    }
    return f;
}

bool Frustum::Sees(const BoundingSphere& s) const {
    for (const Plane& p : m_planes)
        if (Vec3::Dot(p.normal, s.centre) + p.offset < -s.radius) return false;
    return true;
}

}  // namespace wm
