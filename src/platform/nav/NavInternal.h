#pragma once
// Library-side state of the navigation types. Included by the nav .cpp files only: the
// rest of the game never sees Recast or Detour.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"

namespace wm {

// The one polygon flag we use: walkable ground.
constexpr unsigned short kNavFlagWalk = 1;
// Path length the crowd's corridors hold; longer paths are cut there.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxStraightCorners = 256;

struct NavMesh::Impl {
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    float bmin[3] = {};  // bounds of the baked surface
    float bmax[3] = {};
    // Scratch for queries, so that planning does not allocate.
    mutable dtPolyRef polys[kMaxPathPolys];
    mutable float corners[kMaxStraightCorners * 3];
    // The last path end put on the surface: a horde re-plans to the same target in one frame.
    struct Placed {
        float p[3] = {};
        float ext[3] = {};
        float on[3] = {};
        dtPolyRef ref = 0;
        bool valid = false;
    };
    mutable Placed lastEnd;

    Impl();
    ~Impl();
    // Nearest polygon within `halfExtents` of p; 0 when none.
    dtPolyRef Nearest(const float* p, const float* halfExtents, float* nearest) const;
    // Nearest() through a one-entry memo: the surface never changes, so the same query
    // (bit for bit) has the same answer.
    dtPolyRef NearestRemembered(const float* p, const float* halfExtents, float* nearest, Placed& memo) const;
    // Straight-line corners along `path` from `start` to `end`; returns the count written to `corners`.
    int StraightPath(const float* start, const float* end, const dtPolyRef* path, int npath) const;
};

struct Navigation::Impl {
    dtCrowd* crowd = nullptr;
    Impl();
    ~Impl();
};

// What a bake produces, before Detour links it up: the tiles exactly as built, so that the
// same surface can be loaded again without voxelising anything.
struct NavBakedTiles {
    struct Tile {
        std::vector<unsigned char> data;
    };
    dtNavMeshParams params{};
    std::vector<Tile> tiles;  // in the order they are added
    float bmin[3] = {};
    float bmax[3] = {};
    NavMeshStats stats;
};

// The Recast pipeline: voxelise the triangles and build the tiles into `out`.
bool BakeDetour(const NavTriangles& tris, const NavBakeSettings& settings, NavBakedTiles& out, std::string& error);
// Makes the Detour mesh and its query in `impl` from baked tiles (which are left untouched).
bool LoadDetour(const NavBakedTiles& baked, NavMesh::Impl& impl, std::string& error);

inline void ToDt(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vec3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace wm
