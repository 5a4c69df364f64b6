/*
 * Builds, combines and inverts the 4x4 matrices that place, view and project things. Elements are
 * stored column by column, with the translation in m[12] to m[14], so they go to GL without a
 * transpose. Vectors are columns, so in a product the right-hand matrix acts first. The builders
 * write only what differs from the identity and rely on a new Mat4 starting as one.
 */
#include "platform/render/Mat4.h"

#include <cmath>

namespace wm {

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// The formula holds only for a unit quaternion, so the input is normalized first; otherwise the
// result would also scale. A quarter turn about z has zz = wz = 0.5, which makes the first column
// (0, 1, 0): x turns to y.
Mat4 Mat4::Rotate(const Quat& qIn) {
    const Quat q = qIn.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.At(0, 0) = 1 - 2 * (yy + zz);
    r.At(0, 1) = 2 * (xy - wz);
    r.At(0, 2) = 2 * (xz + wy);
    r.At(1, 0) = 2 * (xy + wz);
    r.At(1, 1) = 1 - 2 * (xx + zz);
    r.At(1, 2) = 2 * (yz - wx);
    r.At(2, 0) = 2 * (xz - wy);
    r.At(2, 1) = 2 * (yz + wx);
    r.At(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

// Equals Translate * Rotate * Scale without the two full products: scaling the rotation's columns
// applies the scale first, along the object's own axes.
Mat4 Mat4::TRS(Vec3 position, const Quat& rotation, Vec3 scale) {
    Mat4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= scale.x;
        r.At(row, 1) *= scale.y;
        r.At(row, 2) *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

// The field of view is vertical; aspect widens x, and an aspect of zero or less counts as 1. Near
// must be above 0 and differ from far. Depth runs from -1 at near to 1 at far: with near 1 and far
// 3 the terms are 2 and -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    const float a = aspect > kEpsilon ? aspect : 1.0f;
    Mat4 r;
    r.At(0, 0) = f / a;
    r.At(1, 1) = f;
    r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    r.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    // Copies the view-space z into w, so the camera looks along +z and the divide by w shrinks
    // distant things. The identity's 1 in the corner has to be cleared for that.
    r.At(3, 2) = 1.0f;
    r.At(3, 3) = 0.0f;
    return r;
}

// Maps pixels with the origin at the top left and y down to clip space: at 800x600, (0, 0) goes to
// (-1, 1) and (800, 600) to (1, -1). Neither side may be zero.
Mat4 Mat4::Ortho2D(float width, float height) {
    Mat4 r;
    r.At(0, 0) = 2.0f / width;
    r.At(1, 1) = -2.0f / height;
    r.At(2, 2) = -1.0f;
    r.At(0, 3) = -1.0f;
    r.At(1, 3) = 1.0f;
    return r;
}

// Takes the camera's own rotation and position in the world and returns world to camera. With no
// rotation and the eye at z = -5, the world's origin lands at z = 5, in front of the camera.
Mat4 Mat4::View(Vec3 eye, const Quat& rotation) {
    // Inverse of a rigid transform: transpose the rotation, rotate the negated position.
    const Mat4 rot = Rotate(rotation).Transposed();
    Mat4 r = rot;
    const Vec3 t = rot.TransformDirection(-eye);
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    return View(eye, Quat::LookRotation(target - eye, up));
}

// Sums into a separate matrix, so the result may be assigned back to either operand.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    }
    return r;
}

// Ignores the bottom row, so it suits affine matrices only; use TransformProjective for a
// projection.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation but keeps any scale, so a unit vector may not stay one.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

// outW receives w from before the divide. With a Perspective matrix a negative w means the point
// is behind the camera, where the divided x and y come out mirrored, so callers should check it. A
// w of nearly zero returns the undivided point.
Vec3 Mat4::TransformProjective(Vec3 p, float* outW) const {
    const Vec3 v = TransformPoint(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (outW) *outW = w;
    if (std::fabs(w) < 1e-12f) return v;
    return v / w;
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r.At(row, c) = At(c, row);
    return r;
}

Mat4 Mat4::Inverse(bool* ok) const {
    // Cofactor expansion (as in the well-known MESA gluInvertMatrix).
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // inv[0], inv[4], inv[8] and inv[12] are the cofactors belonging to a[0] to a[3], so the
    // determinant needs no further expansion.
    const double det = double(a[0]) * inv[0] + double(a[1]) * inv[4] + double(a[2]) * inv[8] +
                       double(a[3]) * inv[12];
    // The limit is absolute, so tiny scales count as singular too: a uniform scale of 1e-7 has
    // determinant 1e-21 and returns the identity.
    if (std::fabs(det) < 1e-20) {
        if (ok) *ok = false;
        return Identity();
    }
    Mat4 r;
    const float invDet = float(1.0 / det);
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    if (ok) *ok = true;
    return r;
}

// The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2 turns the
// surface direction (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0), whose
// dot product is still 0. Lengths are not kept, so normalize afterwards; a scale of zero on an
// axis yields the identity.
Mat4 Mat4::NormalMatrix() const {
    Mat4 upper = *this;
    upper.m[12] = upper.m[13] = upper.m[14] = 0;
    upper.m[3] = upper.m[7] = upper.m[11] = 0;
    upper.m[15] = 1;
    return upper.Inverse().Transposed();
}

}  // namespace wm
