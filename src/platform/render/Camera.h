#pragma once
// A perspective camera: pose, lens and the pixel size of the view it draws into.
// Screen coordinates are pixels with (0,0) at the top-left corner and y growing down,
// the same space the 2D drawing calls use.

#include "platform/engine/Math.h"
#include "platform/render/Mat4.h"

namespace wm {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length

    Vec3 At(float distance) const { return origin + direction * distance; }
    // Where the ray meets the horizontal plane y = height; false when parallel or behind the origin.
    bool IntersectPlaneY(float height, Vec3& hit) const;
};

struct Camera {
    Vec3 position{};
    Quat rotation{};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float viewportWidth = 1280.0f;
    float viewportHeight = 720.0f;

    void SetViewport(float width, float height) {
        viewportWidth = width;
        viewportHeight = height;
    }
    float Aspect() const { return viewportHeight > 0 ? viewportWidth / viewportHeight : 1.0f; }
    Vec3 Forward() const { return rotation * Vec3::Forward(); }

    Mat4 ViewMatrix() const { return Mat4::View(position, rotation); }
    Mat4 ProjectionMatrix() const { return Mat4::Perspective(fieldOfView, Aspect(), nearClip, farClip); }
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // Pixel position of a world point. Points behind the camera give false (and `screen` is left alone).
    bool WorldToScreen(Vec3 world, Vec2& screen) const;
    // Convenience form for overlays that follow objects; points behind the camera land off-screen.
    Vec2 WorldToScreen(Vec3 world) const;
    // Ray from the eye through a pixel, for turning a pointer into a world position.
    Ray ScreenToWorldRay(Vec2 screen) const;
};

}  // namespace wm
