#pragma once
// A path on the navigation surface: its corner points from start to end and how far it got.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace wm {

enum class NavPathStatus {
    Complete,  // reaches the requested end
    Partial,   // ends at the reachable point closest to the requested end
    Invalid,   // no path: an end is off the surface, or there is no surface
};

class NavPath {
public:
    NavPathStatus Status() const { return m_status; }
    // The corners are worked out on first ask: following a path only needs its polygons and
    // its end. A path whose surface is gone by then keeps only its end.
    const std::vector<Vec3>& Corners() const;
    // The last corner, without working out the others; the origin for an invalid path.
    Vec3 End() const { return m_corners.empty() ? Vec3{} : m_corners.back(); }
    // Sum of the corner-to-corner distances; 0 for an invalid path.
    float Length() const;
    // Keeps the buffers so that re-planning into the same path does not allocate.
    void Clear();
    // Room for a path across `polys` surface polygons, made ahead of the first plan.
    void Reserve(size_t polys) {
        m_polys.reserve(polys);
        m_corners.reserve(polys + 1);
    }

private:
    friend class NavMesh;
    friend class NavAgent;

    NavPathStatus m_status = NavPathStatus::Invalid;
    // Always ends at the path's end; until the corners are asked for, holds only that end.
    mutable std::vector<Vec3> m_corners;
    mutable bool m_cornersPending = false;
    Vec3 m_start{};  // both ends as placed on the surface, for working out the corners
    Vec3 m_end{};
    std::vector<uint64_t> m_polys;  // surface polygons crossed, for handing the path to an agent
    uint32_t m_meshId = 0;          // the surface the path was planned on
};

}  // namespace wm
