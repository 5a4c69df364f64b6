#pragma once
// 4x4 float matrix for the renderer, column-major as OpenGL takes it (m[column * 4 + row]).
// Same convention as Math.h: y up, forward +z, so view space looks down +z and the
// projection maps that onto OpenGL clip space.

#include "platform/engine/Math.h"

namespace wm {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 Rotate(const Quat& q);
    // Scale first, then rotate, then move: the usual object-to-world matrix.
    static Mat4 TRS(Vec3 position, const Quat& rotation, Vec3 scale);
    // Vertical field of view in degrees; view space looks down +z, depth maps to [-1, 1].
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // Pixel-space projection for 2D: (0,0) top-left, y down.
    static Mat4 Ortho2D(float width, float height);
    // World-to-view matrix of an eye at `eye` with rotation `rotation` (its forward is +z).
    static Mat4 View(Vec3 eye, const Quat& rotation);
    // World-to-view matrix of an eye looking at `target`.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    // Full homogeneous transform; returns w through `outW` so callers can tell points behind the eye.
    Vec3 TransformProjective(Vec3 p, float* outW = nullptr) const;
    Mat4 Transposed() const;
    // General inverse; a singular matrix returns identity and sets `ok` false.
    Mat4 Inverse(bool* ok = nullptr) const;
    // Inverse-transpose of the upper 3x3, for transforming normals under non-uniform scale.
    Mat4 NormalMatrix() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace wm
