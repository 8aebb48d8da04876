#pragma once

#include "engine/core/Fwd.h"
#include "engine/math/Rect.h"

// World-space rectangle helpers for UI rectangles.
class RectExtension {
public:
    RectExtension() = delete;

    // The rectangle spanned by the bottom-left and top-right world corners (z dropped). For a
    // rotated rectangle this is not a bounding box: a quarter turn gives a negative width or
    // height.
    static Engine::Rect WorldRect(const Engine::RectTransform& rt);

    // Strict overlap of the two world rectangles: rectangles that only share an edge do not
    // overlap. A negative width or height reverses that axis's ends, so such a rectangle only
    // overlaps one that spans it from end to end there.
    static bool Overlaps(const Engine::RectTransform& a, const Engine::RectTransform& b);

    // The same; with `allowInverse` a negative width or height is first mirrored into the same
    // area with a positive one, so rotated rectangles are tested where they lie.
    static bool Overlaps(const Engine::RectTransform& a, const Engine::RectTransform& b,
                         bool allowInverse);

    // The overlap test on two world rectangles, as the overloads above apply it.
    static bool Overlaps(Engine::Rect a, Engine::Rect b, bool allowInverse);
};
