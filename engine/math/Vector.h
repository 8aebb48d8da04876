/*
 * Supplies the two- and three-component float vectors that the rotation, transform and rectangle
 * code computes with. Operators return new values; only the compound assignments change their
 * object, and they do so through the plain operators. What needs no square root is constexpr.
 */
#pragma once

#include <cmath>

namespace Engine {

// Plain value types for the UI's geometry. World space is y-up, in the canvas's reference units.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Exact comparison without tolerance: 0 equals -0, and a vector holding NaN differs from
    // itself.
    constexpr bool operator==(const Vec2&) const = default;

    // Component-wise product, as anchors and pivots scale a size.
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 2 to 6, t = 0.5 gives 4 and t = 1.5 gives 8.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths without a root: (3, 4) gives 25, where Length gives 5.
    constexpr float SqrLength() const { return x * x + y * y; }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not silently become a Vec3 with z = 0.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    constexpr Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    // Drops z without any projection or scaling.
    constexpr Vec2 XY() const { return {x, y}; }
    static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr float Dot(const Vec3& a, const Vec3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order of the arguments matters: x cross y is +z, y cross x is -z. Rotation and
    // Affine::Invert depend on this sign.
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
    // The squares are summed as floats, so components beyond about 1.8e19 give infinity.
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
};

}  // namespace Engine
