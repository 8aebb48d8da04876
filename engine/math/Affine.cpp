#include "engine/math/Affine.h"

#include <cmath>

namespace Engine {

Affine Affine::TRS(const Vec3& translation, const Quat& rotation, const Vec3& scale) {
    const Quat q = rotation;
    return {q * Vec3{scale.x, 0, 0}, q * Vec3{0, scale.y, 0}, q * Vec3{0, 0, scale.z}, translation};
}

bool Affine::Invert(Affine& out) const {
    // Rows of the inverse linear part are the cross products of the columns over the determinant.
    const Vec3 r0 = Vec3::Cross(c1, c2);
    const Vec3 r1 = Vec3::Cross(c2, c0);
    const Vec3 r2 = Vec3::Cross(c0, c1);
    const float det = Vec3::Dot(c0, r0);
    if (det == 0.0f || !std::isfinite(det)) {
        return false;
    }
    const float inv = 1.0f / det;
    const Vec3 a = r0 * inv;
    const Vec3 b = r1 * inv;
    const Vec3 c = r2 * inv;
    Affine result;
    result.c0 = {a.x, b.x, c.x};
    result.c1 = {a.y, b.y, c.y};
    result.c2 = {a.z, b.z, c.z};
    result.t = -result.Direction(t);
    out = result;
    return true;
}

}  // namespace Engine
