// Recast pipeline for one arena, in square tiles. One tile over a whole arena gives polygons
// tens of units across, and A* over such polygons takes long detours; tiles bound their size.

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/nav/NavInternal.h"

namespace wm {

namespace {

// Beyond this the bake would take seconds.
constexpr int kMaxGridCells = 4096;
// Tile side in world units; the cell count per tile follows from the cell size.
constexpr float kTileWorldSize = 24.0f;
// Detour packs tile and polygon indices into 22 bits of a 32-bit reference.
constexpr int kRefIndexBits = 22;

class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Progress messages and warnings are dropped here, so a bake adds to the game log only
        // when Recast reports an error.
        if (category == RC_LOG_ERROR) Log::Error("Recast: " + std::string(msg, static_cast<size_t>(len)));
    }
};

// One deleter with an overload per Recast type, since each has its own free function and plain
// delete must not be used on them. Every early return in BuildTile relies on it to release the
// intermediate data.
struct Freer {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RcPtr = std::unique_ptr<T, Freer>;

// Reports the first setting out of range and leaves `error` alone on success. cellHeight is
// checked before it serves as the lower bound for agentHeight, and passing both cell sizes
// guarantees that BaseConfig never divides by zero.
bool CheckSettings(const NavBakeSettings& s, std::string& error) {
    // NaN compares false against both bounds and would slip through, hence the explicit finite
    // test.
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

// The smallest number of bits that can index n items: 1 gives 0, 5 gives 3, 64 gives 6.
int Bits(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

// The voxel settings shared by every tile; bounds are the whole arena.
rcConfig BaseConfig(const NavTriangles& tris, const NavBakeSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never lets an agent
    // through a gap or up a step that it does not fit. With cells 0.5 high, a height of 1.8
    // becomes 4 cells and a climb of 0.9 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells, so their world size follows cellSize: 64 cells of side 0.5 cover 16
    // square units, but only 4 at side 0.25.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // Cells of 0.25 give 96 per tile. Coarse cells hit the floor of 16, which makes the tile
    // larger than kTileWorldSize: cells of 2 would need 12, get 16, and the tile is 32 units wide.
    cfg.tileSize = std::max(16, static_cast<int>(std::ceil(kTileWorldSize / cfg.cs)));
    // Each tile also voxelises a rim of its neighbours' ground. The rim must be wider than the
    // erosion radius, or erosion would eat into the tile from its own edge and leave gaps between
    // tiles.
    cfg.borderSize = cfg.walkableRadius + 3;
    rcCalcBounds(tris.vertices.data(), static_cast<int>(tris.vertices.size() / 3), cfg.bmin, cfg.bmax);
    // Put the ground's voxel top a hair above y = 0, so that surface heights read as the ground.
    cfg.bmin[1] = -cfg.ch + 0.001f;
    cfg.bmax[1] += s.agentHeight + cfg.ch;
    for (const int axis : {0, 2}) {
        cfg.bmin[axis] -= cfg.cs;
        cfg.bmax[axis] += cfg.cs;
    }
    // This whole-arena grid is never allocated. It only feeds the size limit and the tile count,
    // and BuildTile replaces it with the grid of one tile.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Builds tile (tx, tz). True with `data` null when the tile holds no walkable ground.
bool BuildTile(rcContext& ctx, const rcConfig& base, const NavTriangles& tris, const std::vector<unsigned char>& areas,
               const NavBakeSettings& s, int tx, int tz, int maxPolys, unsigned char*& data, int& dataSize,
               int& polygons, std::string& error) {
    // The outputs are cleared first so that the early returns below can report an empty tile
    // simply by returning true.
    data = nullptr;
    dataSize = 0;
    polygons = 0;
    rcConfig cfg = base;
    // With 96 cells of 0.25 a tile is 24 units wide. A border of 5 cells adds 1.25 on each side,
    // so tile 1 spans 22.75 to 49.25 from the arena's corner, which is the 106 cells set as its
    // width. The y bounds stay those of the arena, so heights agree between tiles.
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[2] = base.bmin[2] + static_cast<float>(tz) * tileWorld - border;
    cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[2] = base.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    // Triangles outside the tile are clipped away by the rasteriser.
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, tris.vertices.data(), static_cast<int>(tris.vertices.size() / 3),
                              tris.indices.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb)) {
        error = "geometry: could not voxelise the arena";
        return false;
    }
    // The order counts: this filter can turn spans walkable again, so it has to run before the
    // ledge filter or it would undo that filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "geometry: could not compact the voxels";
        return false;
    }
    // The later steps read only the compact field, so the solid one is released now to keep peak
    // memory down.
    solid.reset();
    if (chf->spanCount == 0) return true;
    // Obstacles are solid: the ground under a tall box must not stay walkable inside it.
    // Cut before eroding so that agents keep their radius away from every obstacle.
    std::vector<float> ring3;
    for (size_t i = 0; i < tris.footprints.size(); ++i) {
        ring3.clear();
        // Vec2's y is the world z here. The marked range runs from the grid's floor to one cell
        // above the obstacle's height, so its top is closed along with the ground inside it. The
        // footprints must be convex, as Recast's marking call expects.
        for (const Vec2 p : tris.footprints[i]) ring3.insert(ring3.end(), {p.x, 0.0f, p.y});
        rcMarkConvexPolyArea(&ctx, ring3.data(), static_cast<int>(tris.footprints[i].size()), cfg.bmin[1],
                             tris.footprintHeights[i] + cfg.ch, RC_NULL_AREA, *chf);
    }
    // Each call uses the result of the one before: regions grow from the distance field, which
    // must measure the area already eroded. The || chain stops at the first failure.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "geometry: could not partition the walkable area";
        return false;
    }

    RcPtr<rcContourSet> cset(rcAllocContourSet());
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!cset || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "geometry: could not build the surface polygons";
        return false;
    }
    // Having no contours is not a failure: the ground here may be too small to form a region after
    // erosion.
    if (cset->nconts == 0) return true;
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "geometry: could not build the surface polygons";
        return false;
    }
    if (pmesh->npolys == 0) return true;
    // A polygon index past maxPolys would not fit the bits left for it in a Detour reference.
    if (pmesh->npolys > maxPolys) {
        error = "cellSize: a tile holds " + std::to_string(pmesh->npolys) + " polygons, more than " +
                std::to_string(maxPolys) + "; use larger cells";
        return false;
    }
    // Recast leaves the flags at zero, and the crowd's filter accepts only polygons carrying
    // kNavFlagWalk, so without this loop no agent could move anywhere.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavFlagWalk : 0;
    }
    polygons = pmesh->npolys;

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
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // The mesh's own bounds are used because Recast has already taken the border off them. Those
    // of cfg still include it and would shift the tile, so its edges would not link up with its
    // neighbours.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Detour packs everything into one new block, so the meshes may go when this function returns.
    // The block belongs to the caller, who must release it with dtFree.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "geometry: the surface is too detailed for one tile";
        return false;
    }
    return true;
}

}  // namespace

// Checks the settings, fixes the tile grid, then bakes tile by tile into `out`. Use `out` only
// after true: a failure part-way leaves the tiles finished so far in it. The grid size is stored
// before the limit check, so a refused arena still reports how large it would have been.
bool BakeDetour(const NavTriangles& tris, const NavBakeSettings& s, NavBakedTiles& out, std::string& error) {
    if (!CheckSettings(s, error)) return false;
    BakeContext ctx;
    const rcConfig cfg = BaseConfig(tris, s);
    NavMeshStats& stats = out.stats;
    stats.gridWidth = cfg.width;
    stats.gridHeight = cfg.height;
    if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
        error = "cellSize: the arena needs " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells, more than " + std::to_string(kMaxGridCells) + " a side; use larger cells";
        return false;
    }

    // Rounds up so that a partly filled last tile is kept: 200 cells in tiles of 96 make 3, the
    // last covering just 8 cells of the arena.
    const int tilesX = (cfg.width + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (cfg.height + cfg.tileSize - 1) / cfg.tileSize;
    const int tileBits = Bits(tilesX * tilesZ);
    // More tiles leave fewer polygons for each. A 3 x 3 arena has 9 tiles, which take 4 bits,
    // leaving 18 bits or 262144 polygons per tile. The limit of 8 bits below allows up to 16384
    // tiles.
    const int polyBits = kRefIndexBits - tileBits;
    if (polyBits < 8) {
        error = "cellSize: the arena needs " + std::to_string(tilesX * tilesZ) + " tiles; use larger cells";
        return false;
    }
    dtNavMeshParams& navParams = out.params;
    navParams = dtNavMeshParams{};
    // The origin must be the same corner from which BuildTile offsets its tiles, or Detour would
    // look for them in the wrong place.
    rcVcopy(navParams.orig, cfg.bmin);
    navParams.tileWidth = navParams.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    navParams.maxTiles = 1 << tileBits;
    navParams.maxPolys = 1 << polyBits;

    // One entry per triangle: BuildTile passes this vector's size to Recast as the triangle count,
    // so `walkable` must match the index triples.
    std::vector<unsigned char> areas(tris.walkable.size());
    for (size_t i = 0; i < areas.size(); ++i) areas[i] = tris.walkable[i] ? RC_WALKABLE_AREA : RC_NULL_AREA;
    stats.polygons = 0;
    out.tiles.clear();
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            unsigned char* data = nullptr;
            int dataSize = 0, polygons = 0;
            if (!BuildTile(ctx, cfg, tris, areas, s, tx, tz, navParams.maxPolys, data, dataSize, polygons, error)) {
                return false;
            }
            if (!data) continue;
            out.tiles.push_back({std::vector<unsigned char>(data, data + dataSize)});
            dtFree(data);
            stats.polygons += polygons;
        }
    }
    // Single empty tiles are normal and skipped above; only an arena where all of them are empty
    // is refused.
    if (stats.polygons == 0) {
        error = "geometry: nothing is walkable (ground too small or covered by obstacles)";
        return false;
    }
    rcVcopy(out.bmin, cfg.bmin);
    rcVcopy(out.bmax, cfg.bmax);
    return true;
}

// Builds the live mesh and its query from baked tiles, leaving `baked` unchanged so that it can be
// loaded again. Objects go into `impl` as soon as they exist, so after a failure it still holds
// those already made.
bool LoadDetour(const NavBakedTiles& baked, NavMesh::Impl& impl, std::string& error) {
    impl.nav = dtAllocNavMesh();
    if (!impl.nav || dtStatusFailed(impl.nav->init(&baked.params))) {
        error = "geometry: could not make the surface";
        return false;
    }
    for (const NavBakedTiles::Tile& tile : baked.tiles) {
        // Detour writes its links into the tile it is given: hand it a copy of its own.
        const int size = static_cast<int>(tile.data.size());
        // The block must come from dtAlloc because DT_TILE_FREE_DATA makes the mesh release it
        // with dtFree once the tile has been added.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
        if (!data) {
            error = "geometry: could not load a surface tile";
            return false;
        }
        std::copy(tile.data.begin(), tile.data.end(), data);
        if (dtStatusFailed(impl.nav->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // A tile that was not added is still ours to free.
            dtFree(data);
            error = "geometry: could not load a surface tile";
            return false;
        }
    }
    rcVcopy(impl.bmin, baked.bmin);
    rcVcopy(impl.bmax, baked.bmax);
    impl.query = dtAllocNavMeshQuery();
    // The second argument caps the nodes one search may open. A search that runs out of them ends
    // with a partial path.
    if (!impl.query || dtStatusFailed(impl.query->init(impl.nav, 4096))) {
        error = "geometry: could not make the surface query";
        return false;
    }
    return true;
}

}  // namespace wm
