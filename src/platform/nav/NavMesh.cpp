#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>

#include <DetourCommon.h>

#include "platform/engine/Log.h"
#include "platform/nav/NavInternal.h"

namespace wm {

namespace {

uint32_t g_nextMeshId = 1;
// Keeps query boxes finite: Detour quantises them to integers.
constexpr float kMaxQueryExtent = 1.0e5f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bit for bit: the bake must see exactly the same numbers for its surface to be taken again.
template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameInput(const NavTriangles& a, const NavTriangles& b) {
    static_assert(sizeof(Vec2) == 2 * sizeof(float));
    if (!SameBits(a.vertices, b.vertices) || !SameBits(a.indices, b.indices) || !SameBits(a.walkable, b.walkable) ||
        !SameBits(a.footprintHeights, b.footprintHeights) || a.footprints.size() != b.footprints.size())
        return false;
    for (size_t i = 0; i < a.footprints.size(); ++i)
        if (!SameBits(a.footprints[i], b.footprints[i])) return false;
    return true;
}

bool SameSettings(const NavBakeSettings& a, const NavBakeSettings& b) {
    static_assert(sizeof(NavBakeSettings) == 6 * sizeof(float), "a new bake setting belongs in this comparison");
    const float x[] = {a.agentRadius, a.agentHeight, a.agentMaxClimb, a.agentMaxSlope, a.cellSize, a.cellHeight};
    const float y[] = {b.agentRadius, b.agentHeight, b.agentMaxClimb, b.agentMaxSlope, b.cellSize, b.cellHeight};
    return std::memcmp(x, y, sizeof(x)) == 0;
}

// Surfaces baked in this process with what they were baked from. An arena shown again after
// another one (picked again on the map select, a new game in the same process) loads the kept
// tiles instead of baking them again; every load makes a new mesh, so no state passes from
// one run to the next.
class BakeCache {
public:
    static constexpr size_t kCapacity = 8;

    std::shared_ptr<const NavBakedTiles> Find(const NavTriangles& tris, const NavBakeSettings& settings) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (SameSettings(it->settings, settings) && SameInput(it->tris, tris)) {
                m_entries.splice(m_entries.begin(), m_entries, it);
                return m_entries.front().baked;
            }
        }
        return nullptr;
    }

    void Add(NavTriangles tris, const NavBakeSettings& settings, std::shared_ptr<const NavBakedTiles> baked) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_front({std::move(tris), settings, std::move(baked)});
        if (m_entries.size() > kCapacity) m_entries.pop_back();
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
    }

private:
    struct Entry {
        NavTriangles tris;
        NavBakeSettings settings;
        std::shared_ptr<const NavBakedTiles> baked;
    };
    std::mutex m_mutex;
    std::list<Entry> m_entries;  // most recently used first
};

BakeCache& Cache() {
    static BakeCache cache;
    return cache;
}

// Meshes alive, by id: a path works out its corners on the mesh it was planned on.
std::mutex g_liveMutex;
std::unordered_map<uint32_t, const NavMesh*>& LiveMeshes() {
    static std::unordered_map<uint32_t, const NavMesh*> live;
    return live;
}

// A straight path's last corner is the end put on the last polygon's boundary, unless an
// earlier corner lies within Detour's sameness distance of it (then that corner stands in
// its place). Earlier corners lie on portal edges, which are on polygon boundaries, or are
// the start: an end clear of both by this much cannot be met by one.
constexpr float kEndClearance = 1e-3f;
// Far more than a start already on its polygon moves when put on the polygon's boundary.
constexpr float kStartReach = 5.0f;

// The last corner StraightPath would give, without the funnel; false when that cannot be told
// apart from an earlier corner this way (StraightPath then says).
bool StraightEnd(const NavMesh::Impl& m, const float* start, const float* end, const dtPolyRef* path, int npath,
                 float* last) {
    // Room for every corner the funnel could add, so that the end is never cut off.
    if (2 * npath + 2 > kMaxStraightCorners) return false;
    if (dtStatusFailed(m.query->closestPointOnPolyBoundary(path[npath - 1], end, last))) return false;
    // The start as the straight path puts it barely moves from where it was placed on the
    // surface: only an end near that needs it worked out.
    if (dtVdistSqr(start, last) < kStartReach * kStartReach) {
        float first[3];
        if (dtStatusFailed(m.query->closestPointOnPolyBoundary(path[0], start, first))) return false;
        if (dtVdistSqr(first, last) < kEndClearance * kEndClearance) return false;
    }
    if (npath == 1) return true;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    m.nav->getTileAndPolyByRefUnsafe(path[npath - 1], &tile, &poly);
    float verts[DT_VERTS_PER_POLYGON * 3], edgeDist[DT_VERTS_PER_POLYGON], edgeT[DT_VERTS_PER_POLYGON];
    const int nv = poly->vertCount;
    for (int i = 0; i < nv; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    if (!dtDistancePtPolyEdgesSqr(last, verts, nv, edgeDist, edgeT)) return false;
    for (int i = 0; i < nv; ++i)
        if (edgeDist[i] < kEndClearance * kEndClearance) return false;
    return true;
}

}  // namespace

NavMesh::Impl::Impl() { filter.setIncludeFlags(kNavFlagWalk); }

NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(nav);
}

dtPolyRef NavMesh::Impl::Nearest(const float* p, const float* halfExtents, float* nearest) const {
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(p, halfExtents, &filter, &ref, nearest))) return 0;
    return ref;
}

dtPolyRef NavMesh::Impl::NearestRemembered(const float* p, const float* halfExtents, float* nearest,
                                           Placed& memo) const {
    if (!memo.valid || std::memcmp(memo.p, p, sizeof(memo.p)) != 0 ||
        std::memcmp(memo.ext, halfExtents, sizeof(memo.ext)) != 0) {
        std::memcpy(memo.p, p, sizeof(memo.p));
        std::memcpy(memo.ext, halfExtents, sizeof(memo.ext));
        memo.ref = Nearest(p, halfExtents, memo.on);
        memo.valid = true;
    }
    if (memo.ref) std::memcpy(nearest, memo.on, sizeof(memo.on));
    return memo.ref;
}

int NavMesh::Impl::StraightPath(const float* start, const float* end, const dtPolyRef* path, int npath) const {
    int count = 0;
    query->findStraightPath(start, end, path, npath, corners, nullptr, nullptr, &count, kMaxStraightCorners);
    return count;
}

NavMesh::NavMesh() : m_impl(std::make_unique<Impl>()) {}

NavMesh::~NavMesh() {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    LiveMeshes().erase(m_id);
}

std::unique_ptr<NavMesh> NavMesh::Bake(const NavArenaGeometry& geometry, const NavBakeSettings& settings,
                                       std::string* error) {
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    NavTriangles tris;
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->m_settings = settings;
    std::shared_ptr<const NavBakedTiles> baked;
    bool ok = BuildNavTriangles(geometry, tris, why);
    if (ok && !(baked = Cache().Find(tris, settings))) {
        auto fresh = std::make_shared<NavBakedTiles>();
        ok = BakeDetour(tris, settings, *fresh, why);
        if (ok) Cache().Add(std::move(tris), settings, baked = std::move(fresh));
    }
    if (ok) ok = LoadDetour(*baked, *mesh->m_impl, why);
    if (!ok) {
        Log::Error("Navigation bake failed: " + why);
        if (error) *error = why;
        return nullptr;
    }
    mesh->m_stats = baked->stats;
    mesh->m_id = g_nextMeshId++;
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        LiveMeshes()[mesh->m_id] = mesh.get();
    }
    mesh->m_stats.bakeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return mesh;
}

void NavMesh::ForgetBakes() { Cache().Clear(); }

Vec3 NavMesh::PlacementExtents() const {
    const float h = std::max(2.0f, m_settings.agentRadius * 3.0f);
    return {h, std::max(2.0f, m_settings.agentHeight), h};
}

bool NavMesh::SamplePosition(Vec3 p, float maxDistance, Vec3* out, int areaMask) const {
    if (!Finite(p) || !(maxDistance > 0)) return false;  // also refuses NaN
    if ((areaMask & kNavWalkableArea) == 0) return false;
    // Detour walks every tile slot the box covers: never ask for more than the surface spans.
    const Impl& m = *m_impl;
    float reach = 0;
    const float pv[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) reach = std::max({reach, m.bmax[i] - pv[i], pv[i] - m.bmin[i]});
    const float e = std::min({maxDistance, kMaxQueryExtent, reach + 1.0f});
    const float ext[3] = {e, e, e};
    float pos[3], nearest[3];
    ToDt(p, pos);
    if (!m_impl->Nearest(pos, ext, nearest)) return false;
    const Vec3 hit = FromDt(nearest);
    if (Vec3::Distance(hit, p) > maxDistance) return false;
    if (out) *out = hit;
    return true;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavPath& path) const {
    path.Clear();
    path.m_meshId = m_id;
    if (!Finite(from) || !Finite(to)) return false;
    float ext[3], start[3], end[3], startOn[3], endOn[3];
    ToDt(PlacementExtents(), ext);
    ToDt(from, start);
    ToDt(to, end);
    const dtPolyRef startRef = m_impl->Nearest(start, ext, startOn);
    const dtPolyRef endRef = m_impl->NearestRemembered(end, ext, endOn, m_impl->lastEnd);
    if (!startRef || !endRef) return false;

    int npolys = 0;
    const dtStatus st =
        m_impl->query->findPath(startRef, endRef, startOn, endOn, &m_impl->filter, m_impl->polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    const bool reached = m_impl->polys[npolys - 1] == endRef;
    // A partial path ends at the reachable point closest to the target.
    if (!reached) m_impl->query->closestPointOnPoly(m_impl->polys[npolys - 1], endOn, endOn, nullptr);

    float last[3];
    if (StraightEnd(*m_impl, startOn, endOn, m_impl->polys, npolys, last)) {
        path.m_corners.push_back(FromDt(last));
        path.m_cornersPending = true;
    } else {
        // An end close to where an earlier corner may fall: the whole straight path says which.
        const int n = m_impl->StraightPath(startOn, endOn, m_impl->polys, npolys);
        if (n == 0) return false;
        for (int i = 0; i < n; ++i) path.m_corners.push_back(FromDt(&m_impl->corners[i * 3]));
    }
    path.m_status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    path.m_start = FromDt(startOn);
    path.m_end = FromDt(endOn);
    path.m_polys.assign(m_impl->polys, m_impl->polys + npolys);
    return true;
}

void NavMesh::FillCorners(const NavPath& path) const {
    float start[3], end[3];
    ToDt(path.m_start, start);
    ToDt(path.m_end, end);
    const int npolys = static_cast<int>(std::min(path.m_polys.size(), static_cast<size_t>(kMaxPathPolys)));
    for (int i = 0; i < npolys; ++i) m_impl->polys[i] = static_cast<dtPolyRef>(path.m_polys[static_cast<size_t>(i)]);
    const int n = m_impl->StraightPath(start, end, m_impl->polys, npolys);
    if (n == 0) return;
    path.m_corners.clear();
    for (int i = 0; i < n; ++i) path.m_corners.push_back(FromDt(&m_impl->corners[i * 3]));
}

const std::vector<Vec3>& NavPath::Corners() const {
    if (m_cornersPending) {
        m_cornersPending = false;
        const NavMesh* mesh = nullptr;
        {
            std::lock_guard<std::mutex> lock(g_liveMutex);
            const auto it = LiveMeshes().find(m_meshId);
            if (it != LiveMeshes().end()) mesh = it->second;
        }
        if (mesh) mesh->FillCorners(*this);
    }
    return m_corners;
}

float NavPath::Length() const {
    float len = 0;
    const std::vector<Vec3>& corners = Corners();
    for (size_t i = 1; i < corners.size(); ++i) len += Vec3::Distance(corners[i - 1], corners[i]);
    return len;
}

void NavPath::Clear() {
    m_status = NavPathStatus::Invalid;
    m_corners.clear();
    m_cornersPending = false;
    m_polys.clear();
    m_meshId = 0;
}

}  // namespace wm
