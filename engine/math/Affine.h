#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vector.h"

namespace Engine {

// An affine transform (3x3 linear part and a translation), enough for translate-rotate-scale
// chains. Columns are the images of the x, y and z axes.
struct Affine {
    Vec3 c0{1, 0, 0};
    Vec3 c1{0, 1, 0};
    Vec3 c2{0, 0, 1};
    Vec3 t{0, 0, 0};

    static constexpr Affine Identity() { return {}; }
    static Affine TRS(const Vec3& translation, const Quat& rotation, const Vec3& scale);

    constexpr Vec3 Point(const Vec3& p) const { return c0 * p.x + c1 * p.y + c2 * p.z + t; }
    constexpr Vec3 Direction(const Vec3& d) const { return c0 * d.x + c1 * d.y + c2 * d.z; }
    constexpr Affine operator*(const Affine& o) const {
        return {Direction(o.c0), Direction(o.c1), Direction(o.c2), Point(o.t)};
    }
    // Inverse; a singular transform (a zero scale) gives false and leaves `out` untouched.
    bool Invert(Affine& out) const;
};

}  // namespace Engine
