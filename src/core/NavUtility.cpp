/*
 * Draws one random point in a sphere and snaps it to the navigation surface, refusing a radius
 * that is zero, negative, NaN or infinite.
 */
#include "core/NavUtility.h"

#include <cmath>

#include "platform/engine/Random.h"
#include "platform/nav/Navigation.h"

namespace wm {

bool NavUtility::GetRandomNavigablePoint(Vec3 center, float distance, Vec3& out, int areaMask) {
    if (!std::isfinite(distance) || distance <= 0) return false;
    const Vec3 drawn = center + Random::InsideUnitSphere() * distance;
    return Navigation::Main().SamplePosition(drawn, distance, &out, areaMask);
}

}  // namespace wm
