#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Engine {

class Camera;
class DrawList;
struct DrawItem;

// The part of drawing a loupe every back end shares: the list with each loupe item replaced
// by the items before it, magnified and clipped to the loupe. A back end draws the result as
// any list, honouring each item's clip. Loupes are not seen inside other loupes.
bool HasLoupe(const DrawList& list);
// `out` is cleared first; it must not be `in`.
void ExpandLoupes(const DrawList& in, DrawList& out);

// Where a loupe item shows the world point `p`.
Vec3 Magnified(const DrawItem& loupe, const Vec3& p);
// The loupe's world rectangle (the bounds of its corners).
Rect LoupeClip(const DrawItem& loupe);

// An item's clip in whole screen pixels from the top left.
struct PixelClip {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelClip&) const = default;
};
// The clip of a clipped item on the screen; an empty one when it covers no pixel, or more
// than pixels can count (a loupe dragged out to absurd coordinates); nullopt when the item is
// drawn everywhere.
std::optional<PixelClip> ScreenClipOf(const DrawItem& item, const Camera& camera);

}  // namespace Engine
