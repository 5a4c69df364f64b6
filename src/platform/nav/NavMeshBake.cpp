// Recast pipeline for one arena: a single tile over the whole ground.

#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <cmath>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/nav/NavInternal.h"

namespace wm {

namespace {

// Beyond this the bake would take seconds and Detour's 16-bit vertices would overflow.
constexpr int kMaxGridCells = 4096;

class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) Log::Error("Recast: " + std::string(msg, static_cast<size_t>(len)));
    }
};

struct Freer {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RcPtr = std::unique_ptr<T, Freer>;

bool CheckSettings(const NavBakeSettings& s, std::string& error) {
    auto bad = [](float v, float lo, float hi) { return !std::isfinite(v) || v < lo || v > hi; };
    if (bad(s.cellSize, 0.05f, 5.0f)) error = "cellSize: must be between 0.05 and 5";
    else if (bad(s.cellHeight, 0.05f, 5.0f)) error = "cellHeight: must be between 0.05 and 5";
    else if (bad(s.agentRadius, 0.0f, 10.0f)) error = "agentRadius: must be between 0 and 10";
    else if (bad(s.agentHeight, s.cellHeight, 50.0f)) error = "agentHeight: must be at least one cell high";
    else if (bad(s.agentMaxClimb, 0.0f, 50.0f)) error = "agentMaxClimb: must be between 0 and 50";
    else if (bad(s.agentMaxSlope, 0.0f, 89.0f)) error = "agentMaxSlope: must be between 0 and 89 degrees";
    else return true;
    return false;
}

}  // namespace

bool BakeDetour(const NavTriangles& tris, const NavBakeSettings& s, NavMesh::Impl& impl, NavMeshStats& stats,
                std::string& error) {
    if (!CheckSettings(s, error)) return false;
    BakeContext ctx;
    const int nverts = static_cast<int>(tris.vertices.size() / 3);
    const int ntris = static_cast<int>(tris.walkable.size());

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(tris.vertices.data(), nverts, cfg.bmin, cfg.bmax);
    // Put the ground's voxel top a hair above y = 0, so that surface heights read as the ground.
    cfg.bmin[1] = -cfg.ch + 0.001f;
    cfg.bmax[1] += s.agentHeight + cfg.ch;
    for (const int axis : {0, 2}) {
        cfg.bmin[axis] -= cfg.cs;
        cfg.bmax[axis] += cfg.cs;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    stats.gridWidth = cfg.width;
    stats.gridHeight = cfg.height;
    if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
        error = "cellSize: the arena needs " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells, more than " + std::to_string(kMaxGridCells) + " a side; use larger cells";
        return false;
    }

    std::vector<unsigned char> areas(tris.walkable.size());
    for (size_t i = 0; i < areas.size(); ++i) areas[i] = tris.walkable[i] ? RC_WALKABLE_AREA : RC_NULL_AREA;

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, tris.vertices.data(), nverts, tris.indices.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        error = "geometry: could not voxelise the arena";
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "geometry: could not compact the voxels";
        return false;
    }
    solid.reset();
    // Obstacles are solid: the ground under a tall box must not stay walkable inside it.
    // Cut before eroding so that agents keep their radius away from every obstacle.
    std::vector<float> ring3;
    for (size_t i = 0; i < tris.footprints.size(); ++i) {
        ring3.clear();
        for (const Vec2 p : tris.footprints[i]) ring3.insert(ring3.end(), {p.x, 0.0f, p.y});
        rcMarkConvexPolyArea(&ctx, ring3.data(), static_cast<int>(tris.footprints[i].size()), cfg.bmin[1],
                             tris.footprintHeights[i] + cfg.ch, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "geometry: could not partition the walkable area";
        return false;
    }

    RcPtr<rcContourSet> cset(rcAllocContourSet());
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!cset || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "geometry: could not build the surface polygons";
        return false;
    }
    if (pmesh->npolys == 0) {
        error = "geometry: nothing is walkable (ground too small or covered by obstacles)";
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavFlagWalk : 0;
    }
    stats.polygons = pmesh->npolys;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "geometry: the surface is too detailed for one tile";
        return false;
    }
    impl.nav = dtAllocNavMesh();
    if (!impl.nav || dtStatusFailed(impl.nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // A tile that was not added is still ours to free.
        dtFreeNavMesh(impl.nav);
        dtFree(data);
        impl.nav = nullptr;
        error = "geometry: could not load the surface";
        return false;
    }
    impl.query = dtAllocNavMeshQuery();
    if (!impl.query || dtStatusFailed(impl.query->init(impl.nav, 4096))) {
        error = "geometry: could not make the surface query";
        return false;
    }
    return true;
}

}  // namespace wm
