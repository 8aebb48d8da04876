/*
 * Turns UI rectangles into world-space ones and tests them for overlap. The overloads taking
 * transforms go through WorldRect() and end in the one taking plain rectangles, so the comparison
 * is written once.
 */
#include "play/RectExtension.h"

#include "engine/core/RectTransform.h"

namespace {

Engine::Rect Mirrored(Engine::Rect r) {
    if (r.width < 0) {
        // The origin moves to the other end before the sign flips: x 10 with width -4 becomes x 6
        // with width 4, the same span.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

}  // namespace

Engine::Rect RectExtension::WorldRect(const Engine::RectTransform& rt) {
    const auto corners = rt.WorldCorners();
    const Engine::Vec3& bottomLeft = corners[0];
    const Engine::Vec3& topRight = corners[2];
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

bool RectExtension::Overlaps(const Engine::RectTransform& a, const Engine::RectTransform& b) {
    return Overlaps(WorldRect(a), WorldRect(b), false);
}

bool RectExtension::Overlaps(const Engine::RectTransform& a, const Engine::RectTransform& b,
                             bool allowInverse) {
    return Overlaps(WorldRect(a), WorldRect(b), allowInverse);
}

bool RectExtension::Overlaps(Engine::Rect a, Engine::Rect b, bool allowInverse) {
    if (allowInverse) {
        a = Mirrored(a);
        b = Mirrored(b);
    }
    return b.x + b.width > a.x && a.x + a.width > b.x && b.y + b.height > a.y &&
           a.y + a.height > b.y;
}
