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
    const std::vector<Vec3>& Corners() const { return m_corners; }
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
    std::vector<Vec3> m_corners;
    std::vector<uint64_t> m_polys;  // surface polygons crossed, for handing the path to an agent
    uint32_t m_meshId = 0;          // the surface the path was planned on
};

}  // namespace wm
