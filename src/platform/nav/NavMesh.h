#pragma once
// A baked navigation surface and the queries on it. Built once per arena; read-only after.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavPath.h"

namespace wm {

// Area masks: the surface has one area, walkable ground (bit 0).
constexpr int kNavAllAreas = -1;
constexpr int kNavWalkableArea = 1 << 0;

struct NavMeshStats {
    int gridWidth = 0;
    int gridHeight = 0;
    int polygons = 0;
    double bakeSeconds = 0;
};

class NavMesh {
public:
    // Null on failure, with `error` telling which input was at fault (also logged). The last few
    // surfaces baked are kept: the same geometry and settings again load the kept tiles into a
    // new mesh, the same as a fresh bake but without voxelising.
    static std::unique_ptr<NavMesh> Bake(const NavArenaGeometry& geometry, const NavBakeSettings& settings = {},
                                         std::string* error = nullptr);
    // Drops the kept surfaces, so that the next Bake does the whole work.
    static void ForgetBakes();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Nearest surface point within `maxDistance` (a sphere) of `p` on the areas of `areaMask`.
    // When none is found the result is false and `*out` is left as it was.
    bool SamplePosition(Vec3 p, float maxDistance, Vec3* out, int areaMask = kNavAllAreas) const;
    // Both ends are first put on the surface within PlacementExtents(). Returns true for a
    // complete or partial path; an end off the surface gives an invalid, empty path.
    bool CalculatePath(Vec3 from, Vec3 to, NavPath& path) const;

    // How far (half box) a point may be from the surface to count as on it.
    Vec3 PlacementExtents() const;
    const NavBakeSettings& Settings() const { return m_settings; }
    const NavMeshStats& Stats() const { return m_stats; }
    // Unique per bake: paths remember it so that a path of an old surface is refused.
    uint32_t Id() const { return m_id; }

    struct Impl;
    Impl& Internal() const { return *m_impl; }

private:
    friend class NavPath;
    NavMesh();
    // The corners of a path planned on this mesh, for NavPath::Corners.
    void FillCorners(const NavPath& path) const;

    std::unique_ptr<Impl> m_impl;
    NavBakeSettings m_settings;
    NavMeshStats m_stats;
    uint32_t m_id = 0;
};

}  // namespace wm
