#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// A rotation as a unit quaternion (x, y, z, w), the four floats the game stores rotations in.
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    // Rotation by `degrees` about `axis` (need not be normalised; a zero axis gives identity).
    static Quat AngleAxis(float degrees, const Vec3& axis);
    // Rotation about z, the only one a flat UI normally needs; positive is counter-clockwise.
    static Quat FromZ(float degrees) { return AngleAxis(degrees, {0, 0, 1}); }
    // Shortest-path spherical interpolation, t in [0, 1].
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static constexpr float Dot(const Quat& a, const Quat& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    constexpr Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(const Vec3& v) const;
    constexpr bool operator==(const Quat&) const = default;

    constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
    // Inverse of a unit quaternion; normalises first so accumulated drift does not grow.
    Quat Inverse() const;
    Quat Normalized() const;
    // The angle about z this rotation makes of the x axis, in degrees (-180, 180].
    float ZDegrees() const;
};

// Angle in degrees between two rotations (0 when equal), for tests and tolerances.
float AngleBetween(const Quat& a, const Quat& b);

}  // namespace Engine
