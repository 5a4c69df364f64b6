/*
 * Value types for vectors, rotations and colours, with the scalar helpers they build on. Rotations
 * are quaternions: they are built from an axis, Euler angles or a look direction, joined by
 * multiplication, and applied by multiplying a vector. Turning a vector and Inverse() both assume
 * unit length, which LookRotation ensures by normalising its result. The interpolating functions
 * clamp t to 0..1 unless their name says Unclamped. Degenerate input to the normalising functions
 * is caught by a small threshold and gives a fixed result instead of a division by zero.
 */
#pragma once
// Small vector, rotation and colour types shared by the engine and the game.
// World convention: y is up, the ground is the x-z plane, forward is +z, and a
// positive yaw turns +z toward +x. Angles are in degrees at every interface.

#include <algorithm>
#include <cmath>

namespace wm {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Compared with plain lengths, squared lengths and degrees alike, so its reach differs by use: as
// a squared length it stands for a length of about 0.003.
constexpr float kEpsilon = 1e-5f;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Runs past the ends: from 0 to 10 with t = 1.5 this gives 15, where Lerp stops at 10.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning the target itself ends the approach exactly, without overshoot or rounding
    // residue: from 9.5 toward 10 with a step of 1 the result is 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Signed difference b - a wrapped into (-180, 180].
inline float DeltaAngle(float a, float b) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough. From 350 to 10 the difference is -340, which becomes 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // Includes -180 itself, so an exact half turn is reported as +180 whichever way it was asked.
    if (d <= -180.0f) d += 360.0f;
    return d;
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    // A zero vector normalises to zero: a stick's first drag sits on its own start point.
    Vec2 Normalized() const {
        const float len = Length();
        return len > kEpsilon ? Vec2{x / len, y / len} : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison per component; results that differ only by rounding are unequal.
    bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    // Zero in, zero out: never NaN.
    Vec3 Normalized() const {
        const float len = Length();
        return len > kEpsilon ? Vec3{x / len, y / len, z / len} : Vec3{};
    }
    // The same vector with its height dropped: the ground-plane part.
    Vec3 Flat() const { return {x, 0, z}; }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments negates the result. Cross(Up, Forward) is Right,
    // which LookRotation relies on to build its axes.
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
        const Vec3 d = target - cur;
        const float len = d.Length();
        // The second test keeps a near-zero length out of the division below.
        if (len <= maxDelta || len < kEpsilon) return target;
        return cur + d / len * maxDelta;
    }
    // Unsigned angle in degrees; 0 when either vector is zero.
    static float Angle(Vec3 a, Vec3 b) {
        const float d = std::sqrt(a.SqrLength() * b.SqrLength());
        // Tests the product of the two lengths, so two very short vectors also give 0: lengths of
        // 0.003 each multiply to 0.000009, below the threshold.
        if (d < kEpsilon) return 0.0f;
        // Rounding can push the cosine slightly past 1, where acos would return NaN; the clamp
        // prevents that.
        return std::acos(std::clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
    }
};

inline Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Compares components, not rotations: q and -q turn a vector the same way but are unequal
    // here. Angle() treats them as equal.
    bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    static Quat AngleAxis(float degrees, Vec3 axis) {
        const Vec3 n = axis.Normalized();
        // A quaternion holds half the angle. For 90 degrees about y, h is 45 degrees and the
        // result is about (0, 0.707, 0, 0.707), which turns +z to +x.
        const float h = degrees * kDeg2Rad * 0.5f;
        const float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Yaw about y, then pitch about x, then roll about z (applied z, x, y to a vector).
    static Quat Euler(float pitch, float yaw, float roll) {
        // The rightmost factor acts first. A positive pitch tips forward downward: Euler(90, 0, 0)
        // turns +z to -y.
        return AngleAxis(yaw, Vec3::Up()) * AngleAxis(pitch, Vec3::Right()) * AngleAxis(roll, Vec3::Forward());
    }
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    // Rotation whose forward is `forward` and whose up leans toward `up`.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    // Composition: (p * q) * v equals p * (q * v), so q is applied before p.
    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same result as q * v * inverse(q) for a unit quaternion, using two cross products.
    // Any other length would distort the vector.
    Vec3 operator*(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // The conjugate, which equals the inverse only at unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n > kEpsilon ? Quat{x / n, y / n, z / n, w / n} : Identity();
    }
    // Euler angles in degrees (pitch, yaw, roll), each in [0, 360).
    Vec3 EulerAngles() const;
    // Heading on the ground plane: the yaw of the forward vector.
    float Yaw() const {
        const Vec3 f = *this * Vec3::Forward();
        return std::atan2(f.x, f.z) * kRad2Deg;
    }

    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quat& a, const Quat& b) {
        // The absolute value makes q and -q count as the same rotation, and the cap keeps acos
        // within its domain.
        const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // Rotations closer than roughly 0.16 degrees read as 0, so RotateTowards finishes such a
        // remainder in one step.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
    }
    static Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }
    static Quat SlerpUnclamped(const Quat& a, Quat b, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
        const float angle = Angle(from, to);
        if (angle < kEpsilon) return to;
        // The share of the remaining angle allowed this step: 30 of 90 degrees gives t = 1/3.
        // Capping at 1 prevents overshoot.
        return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& p, const Color& q, float t) {
        // Alpha is blended like the other channels. White toward Clear() therefore darkens as it
        // fades: halfway is 0.5 in all four.
        t = Clamp01(t);
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < kEpsilon) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    if (r.SqrLength() < kEpsilon) r = Vec3::Cross(Vec3::Forward(), f);  // looking straight up or down
    r = r.Normalized();
    // Rebuilt from the two unit axes, so it is exactly perpendicular to the view direction even
    // when the given up was only roughly upright.
    const Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // The trace equals 4w² - 1, so here w is large enough to divide by and s is 4w. With no
    // rotation the trace is 3, s is 4 and w is 1. The other branches divide by the largest of x, y
    // and z instead, keeping the divisor away from zero.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        // A half turn about y lands here: the diagonal is -1, 1, -1, so s is 4 and the result is
        // (0, 1, 0, 0).
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

inline Quat Quat::SlerpUnclamped(const Quat& a, Quat b, float t) {
    float d = Dot(a, b);
    // Take the short way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Close rotations, under about 3.6 degrees apart, would divide by a tiny sine below, so the
    // components are blended linearly and brought back to unit length.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    // The weights follow the arc and theta is half the rotation angle. For rotations 90 degrees
    // apart at t = 0.5, both weights are about 0.541, and the result keeps unit length.
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

inline Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): yaw (y), pitch (x), roll (z).
    const float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    // asin yields -90 to 90 only, so a steeper pitch comes back as a different triple. A pitch of
    // -30 is returned as 330 after wrapping.
    float pitch = std::asin(sinPitch) * kRad2Deg;
    float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    auto wrap = [](float a) { a = std::fmod(a, 360.0f); return a < 0 ? a + 360.0f : a; };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace wm
