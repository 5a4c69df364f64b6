#include "platform/render/Camera.h"

#include <cmath>

namespace wm {

bool Ray::IntersectPlaneY(float height, Vec3& hit) const {
    if (std::fabs(direction.y) < kEpsilon) return false;
    const float t = (height - origin.y) / direction.y;
    if (t < 0) return false;
    hit = At(t);
    return true;
}

bool Camera::WorldToScreen(Vec3 world, Vec2& screen) const {
    float w = 0;
    const Vec3 ndc = ViewProjection().TransformProjective(world, &w);
    if (w <= kEpsilon) return false;
    screen = {(ndc.x * 0.5f + 0.5f) * viewportWidth, (0.5f - ndc.y * 0.5f) * viewportHeight};
    return true;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    Vec2 screen;
    if (WorldToScreen(world, screen)) return screen;
    // Far outside every edge, so overlays placed there are simply not seen.
    return {-1e6f, -1e6f};
}

Ray Camera::ScreenToWorldRay(Vec2 screen) const {
    const float ndcX = viewportWidth > 0 ? screen.x / viewportWidth * 2.0f - 1.0f : 0.0f;
    const float ndcY = viewportHeight > 0 ? 1.0f - screen.y / viewportHeight * 2.0f : 0.0f;
    // Direction in view space from the lens, then into the world by the camera's rotation.
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const Vec3 viewDir{ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f};
    const Vec3 dir = (rotation * viewDir).Normalized();
    return {position + dir * nearClip, dir};
}

}  // namespace wm
