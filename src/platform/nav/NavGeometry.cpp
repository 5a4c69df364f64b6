/*
 * Turns an arena description into a triangle soup for a navigation bake: walkable ground at height
 * 0, plus an unwalkable prism for each valid obstacle. The ground is the outline if there is one,
 * otherwise a polygon approximating the disc, and it is split by ear clipping. Ground errors end
 * the build with a message and empty output, while a bad obstacle is logged and skipped. Points
 * are Vec2 values whose y is the world's z. Ground vertices must be added first, because the
 * triangulation's indices refer to them directly.
 */
#include "platform/nav/NavGeometry.h"

#include <cmath>
#include <utility>

#include "platform/engine/Log.h"

namespace wm {

// Takes the full size and stores half: (4, 2) becomes (2, 1). Values are not checked until the
// build.
NavObstacle NavObstacle::Box(Vec2 center, Vec2 size, float height, float yawDegrees) {
    NavObstacle o;
    o.shape = Shape::Box;
    o.center = center;
    o.halfSize = size * 0.5f;
    o.height = height;
    o.yaw = yawDegrees;
    return o;
}

NavObstacle NavObstacle::Cylinder(Vec2 center, float radius, float height) {
    NavObstacle o;
    o.shape = Shape::Cylinder;
    o.center = center;
    o.radius = radius;
    o.height = height;
    return o;
}

// Leaves the outline empty, which is what makes the build use the disc.
NavArenaGeometry NavArenaGeometry::Disc(float radius, Vec2 center) {
    NavArenaGeometry g;
    g.discRadius = radius;
    g.discCenter = center;
    return g;
}

NavArenaGeometry NavArenaGeometry::Polygon(std::vector<Vec2> outline) {
    NavArenaGeometry g;
    g.outline = std::move(outline);
    return g;
}

namespace {

constexpr int kCylinderSides = 16;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Twice the signed area of the triangle: positive when o, a, b turn counter-clockwise. (0,0),
// (1,0), (0,1) gives 1; swapping the last two gives -1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum with j trailing i, starting on the edge that closes the outline. A
// counter-clockwise unit square gives 1, a clockwise one -1.
float SignedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) a += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
    return a * 0.5f;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple outline; counter-clockwise in (x, z) after the flip below.
bool Triangulate(std::vector<Vec2> pts, std::vector<int>& tris, std::string& error) {
    // Only this index list is reordered and shortened; the points stay put, so the triangles refer
    // to the caller's original order.
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) idx[i] = static_cast<int>(i);
    if (SignedArea(pts) < 0) {
        for (size_t i = 0; i < idx.size() / 2; ++i) std::swap(idx[i], idx[idx.size() - 1 - i]);
    }
    // An upper bound on passes, 24 for four points. Each pass either removes one corner or leaves
    // the loop.
    int guard = static_cast<int>(idx.size() * idx.size()) + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            if (Cross(pts[ia], pts[ib], pts[ic]) <= 0) continue;  // reflex or flat corner
            bool blocked = false;
            for (const int k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                // Another corner inside this triangle means that cutting here would run across the
                // outline, so the ear has to wait.
                if (InsideTriangle(pts[k], pts[ia], pts[ib], pts[ic])) { blocked = true; break; }
            }
            if (blocked) continue;
            tris.insert(tris.end(), {ia, ib, ic});
            // Dropping the tip leaves a smaller outline for the next pass. An outline of n points
            // yields n - 2 triangles, so five points give three.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // No corner could be cut; the leftover count then triggers the error below.
        if (!clipped) break;
    }
    if (idx.size() != 3) {
        error = "outline: the ground outline crosses itself";
        return false;
    }
    tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
    return true;
}

// Adds one walkable flag per three indices; the two arrays must grow together.
void AddTriangle(NavTriangles& out, int a, int b, int c, bool walkable) {
    out.indices.insert(out.indices.end(), {a, b, c});
    out.walkable.push_back(walkable ? 1 : 0);
}

// Vertices are flat floats, so the index is a third of the size less one: the fourth vertex brings
// the array to 12 floats and returns 3.
int AddVertex(NavTriangles& out, float x, float y, float z) {
    out.vertices.insert(out.vertices.end(), {x, y, z});
    return static_cast<int>(out.vertices.size() / 3) - 1;
}

// A closed prism over a convex footprint: top and sides, unwalkable. No bottom: the ground is there.
void AddPrism(NavTriangles& out, const std::vector<Vec2>& ring, float height) {
    const int n = static_cast<int>(ring.size());
    // The ring is stored twice, ground level first: base + i is a bottom corner and base + n + i
    // the one above it.
    const int base = static_cast<int>(out.vertices.size() / 3);
    for (const Vec2 p : ring) AddVertex(out, p.x, 0, p.y);
    for (const Vec2 p : ring) AddVertex(out, p.x, height, p.y);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        AddTriangle(out, base + i, base + n + i, base + j, false);
        AddTriangle(out, base + j, base + n + i, base + n + j, false);
    }
    // The top is a fan from its first corner, which covers the shape correctly only if the ring is
    // convex. A box gets 8 side and 2 top triangles.
    for (int i = 1; i + 1 < n; ++i) AddTriangle(out, base + n, base + n + i, base + n + i + 1, false);
}

// Checks the obstacle and writes its convex footprint, counter-clockwise in (x, z). On failure
// only the error text is meaningful, not the ring.
bool ObstacleRing(const NavObstacle& o, std::vector<Vec2>& ring, std::string& error) {
    if (!Finite(o.center) || !std::isfinite(o.height) || o.height <= 0) {
        error = "height must be a positive number";
        return false;
    }
    ring.clear();
    if (o.shape == NavObstacle::Shape::Cylinder) {
        if (!std::isfinite(o.radius) || o.radius <= 0) {
            error = "radius must be a positive number";
            return false;
        }
        // Circumscribed polygon, so the cut is never smaller than the cylinder.
        const float r = o.radius / std::cos(kPi / kCylinderSides);
        for (int i = 0; i < kCylinderSides; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kCylinderSides;
            ring.push_back({o.center.x + r * std::cos(a), o.center.y + r * std::sin(a)});
        }
        return true;
    }
    if (!Finite(o.halfSize) || o.halfSize.x <= 0 || o.halfSize.y <= 0 || !std::isfinite(o.yaw)) {
        error = "halfSize: box size must be positive numbers";
        return false;
    }
    // Yaw turns +z toward +x: local x -> (cos, -sin), local z -> (sin, cos) on (x, z).
    const float c = std::cos(o.yaw * kDeg2Rad), s = std::sin(o.yaw * kDeg2Rad);
    const Vec2 corners[4] = {{-o.halfSize.x, -o.halfSize.y}, {o.halfSize.x, -o.halfSize.y},
                             {o.halfSize.x, o.halfSize.y}, {-o.halfSize.x, o.halfSize.y}};
    // At yaw 90 the cosine is 0 and the sine 1, so corner (2, 1) lands at (1, -2): the box's long
    // side now runs along z. A rotation keeps the corner order.
    for (const Vec2 k : corners) ring.push_back({o.center.x + k.x * c + k.y * s, o.center.y - k.x * s + k.y * c});
    return true;
}

}  // namespace

bool BuildNavTriangles(const NavArenaGeometry& g, NavTriangles& out, std::string& error) {
    // Clears earlier results first; the ground checks return before anything is added, so a failed
    // build leaves this empty.
    out = {};
    std::vector<Vec2> ground = g.outline;
    if (ground.empty()) {
        if (!std::isfinite(g.discRadius) || g.discRadius <= 0 || !Finite(g.discCenter)) {
            error = "discRadius: the ground disc needs a positive radius";
            return false;
        }
        if (g.discSegments < 8 || g.discSegments > 1024) {
            error = "discSegments: must be between 8 and 1024";
            return false;
        }
        for (int i = 0; i < g.discSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(g.discSegments);
            ground.push_back({g.discCenter.x + g.discRadius * std::cos(a), g.discCenter.y + g.discRadius * std::sin(a)});
        }
    } else {
        if (ground.size() < 3) {
            error = "outline: the ground outline needs at least 3 points";
            return false;
        }
        for (const Vec2 p : ground) {
            if (!Finite(p)) {
                error = "outline: a point of the ground outline is not a number";
                return false;
            }
        }
        // Catches outlines whose points all lie on one line, which have no corner to clip.
        if (std::fabs(SignedArea(ground)) < kEpsilon) {
            error = "outline: the ground outline has no area";
            return false;
        }
    }

    std::vector<int> tris;
    if (!Triangulate(ground, tris, error)) return false;
    // Added in outline order to an empty vertex list, so point i becomes vertex i.
    for (const Vec2 p : ground) AddVertex(out, p.x, 0, p.y);
    for (size_t i = 0; i < tris.size(); i += 3) AddTriangle(out, tris[i], tris[i + 1], tris[i + 2], true);

    std::vector<Vec2> ring;
    for (size_t i = 0; i < g.obstacles.size(); ++i) {
        std::string why;
        if (!ObstacleRing(g.obstacles[i], ring, why)) {
            // One bad obstacle should not cost the arena its surface.
            Log::Warning("Navigation bake: obstacle " + std::to_string(i) + " skipped, " + why);
            continue;
        }
        AddPrism(out, ring, g.obstacles[i].height);
        // Footprints and heights stay parallel to each other but not to the obstacle list: if
        // obstacle 1 of 0 to 2 is skipped, footprint 1 belongs to obstacle 2.
        out.footprints.push_back(ring);
        out.footprintHeights.push_back(g.obstacles[i].height);
    }
    return true;
}

}  // namespace wm
