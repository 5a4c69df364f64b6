#pragma once
// Random points on the current navigation surface: where enemies are placed and where
// wanderers head.

#include "platform/engine/Math.h"
#include "platform/nav/NavMesh.h"

namespace wm {

class NavUtility {
public:
    // Draws a point uniformly inside the sphere of radius `distance` around `center` (the
    // seeded wm::Random) and puts it on the nearest surface point within `distance` of it, on
    // the areas of `areaMask`. True with `out` set on success; false with `out` untouched
    // when the draw lands where no surface is that close (or there is no surface), so that a
    // caller that places something anyway decides the fallback itself.
    static bool GetRandomNavigablePoint(Vec3 center, float distance, Vec3& out, int areaMask = kNavAllAreas);
};

}  // namespace wm
