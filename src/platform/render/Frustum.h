#pragma once
// What a camera can see, as six planes, and a test for bounding spheres: meshes wholly
// outside are not sent to the driver (in software GL every vertex sent costs time, seen
// or not).

#include "platform/engine/Math.h"
#include "platform/render/Mat4.h"

namespace wm {

struct BoundingSphere {
    Vec3 centre;
    float radius = 0;

    // The sphere round the points' box centre that holds them all; zero radius for none.
    static BoundingSphere Around(const Vec3* points, size_t count, size_t stride);
    // This sphere moved by an object-to-world matrix (grown by its largest scale).
    BoundingSphere Transformed(const Mat4& world) const;
};

class Frustum {
public:
    // From a view-projection matrix with OpenGL's clip space.
    static Frustum FromViewProjection(const Mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane: a sphere near a corner
    // may pass while unseen, never the other way round.
    bool Sees(const BoundingSphere& sphere) const;

private:
    struct Plane {
        Vec3 normal;  // pointing inwards, unit length
        float offset = 0;
    };
    Plane m_planes[6];
};

}  // namespace wm
