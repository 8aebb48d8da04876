/*
 * Implements the rotation operations that need roots or trigonometry. Degrees are converted at the
 * edges, and lengths that are zero or not finite lead to the identity.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    const float length = axis.Length();
    if (length <= 0.0f || !std::isfinite(length)) {
        return Identity();
    }
    const float half = degrees * kDegToRad * 0.5f;
    // Dividing by the length normalises the axis: 90 degrees about (0, 0, 2) gives (0, 0, 0.7071,
    // 0.7071).
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length <= 0.0f || !std::isfinite(length)) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Quat Quat::Inverse() const {
    return Normalized().Conjugate();
}

Vec3 Quat::operator*(const Vec3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v), with q the vector part.
    const Vec3 q{x, y, z};
    const Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
}

Quat Quat::Slerp(const Quat& a, const Quat& target, float t) {
    Quat b = target;
    float cosine = Dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa;
    float wb;
    // Near-equal inputs make the sine tiny, so linear weights replace the division; Normalized
    // restores unit length.
    if (cosine > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::ZDegrees() const {
    const Vec3 xAxis = *this * Vec3{1, 0, 0};
    return std::atan2(xAxis.y, xAxis.x) / kDegToRad;
}

float AngleBetween(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding above 1 from making
    // acos return NaN.
    const float cosine = std::min(1.0f, std::fabs(Quat::Dot(a.Normalized(), b.Normalized())));
    // The dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90.
    return 2.0f * std::acos(cosine) / kDegToRad;
}

}  // namespace Engine
