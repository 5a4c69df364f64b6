#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/nav/NavInternal.h"

namespace wm {

namespace {

uint32_t g_nextMeshId = 1;
// Keeps query boxes finite: Detour quantises them to integers.
constexpr float kMaxQueryExtent = 1.0e5f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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

int NavMesh::Impl::StraightPath(const float* start, const float* end, const dtPolyRef* path, int npath) const {
    int count = 0;
    query->findStraightPath(start, end, path, npath, corners, nullptr, nullptr, &count, kMaxStraightCorners);
    return count;
}

NavMesh::NavMesh() : m_impl(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Bake(const NavArenaGeometry& geometry, const NavBakeSettings& settings,
                                       std::string* error) {
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    NavTriangles tris;
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->m_settings = settings;
    if (!BuildNavTriangles(geometry, tris, why) || !BakeDetour(tris, settings, *mesh->m_impl, mesh->m_stats, why)) {
        Log::Error("Navigation bake failed: " + why);
        if (error) *error = why;
        return nullptr;
    }
    mesh->m_id = g_nextMeshId++;
    mesh->m_stats.bakeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return mesh;
}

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
    const dtPolyRef endRef = m_impl->Nearest(end, ext, endOn);
    if (!startRef || !endRef) return false;

    int npolys = 0;
    const dtStatus st =
        m_impl->query->findPath(startRef, endRef, startOn, endOn, &m_impl->filter, m_impl->polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    const bool reached = m_impl->polys[npolys - 1] == endRef;
    // A partial path ends at the reachable point closest to the target.
    if (!reached) m_impl->query->closestPointOnPoly(m_impl->polys[npolys - 1], endOn, endOn, nullptr);

    const int n = m_impl->StraightPath(startOn, endOn, m_impl->polys, npolys);
    if (n == 0) return false;
    path.m_status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    for (int i = 0; i < n; ++i) path.m_corners.push_back(FromDt(&m_impl->corners[i * 3]));
    path.m_polys.assign(m_impl->polys, m_impl->polys + npolys);
    return true;
}

float NavPath::Length() const {
    float len = 0;
    for (size_t i = 1; i < m_corners.size(); ++i) len += Vec3::Distance(m_corners[i - 1], m_corners[i]);
    return len;
}

void NavPath::Clear() {
    m_status = NavPathStatus::Invalid;
    m_corners.clear();
    m_polys.clear();
    m_meshId = 0;
}

}  // namespace wm
