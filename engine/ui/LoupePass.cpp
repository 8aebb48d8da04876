/*
 * Turns a draw list with loupe items into one without them. ExpandLoupes passes other items
 * through in order and, at each loupe, adds enlarged copies of the items before it. LoupeClip
 * supplies the clip for those copies and, through Magnified, the centre they are enlarged about.
 * ScreenClipOf then converts an item's world clip to pixels for drawing.
 */
#include "engine/ui/LoupePass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/ui/DrawList.h"

namespace Engine {

bool HasLoupe(const DrawList& list) {
    return std::any_of(list.items.begin(), list.items.end(),
                       [](const DrawItem& item) { return item.kind == DrawKind::Loupe; });
}

Rect LoupeClip(const DrawItem& loupe) {
    Vec3 low = loupe.corners[0];
    Vec3 high = loupe.corners[0];
    for (const Vec3& c : loupe.corners) {
        // The bounds are axis-aligned even when the loupe is rotated, and depth is dropped.
        low = {std::min(low.x, c.x), std::min(low.y, c.y), 0};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), 0};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec3 Magnified(const DrawItem& loupe, const Vec3& p) {
    const Vec2 centre = LoupeClip(loupe).Center();
    // With the centre at x 10, the source at x 4 and zoom 2, a point at x 5 lands on 12. Depth is
    // kept as it was.
    return {centre.x + (p.x - loupe.source.x) * loupe.zoom,
            centre.y + (p.y - loupe.source.y) * loupe.zoom, p.z};
}

void ExpandLoupes(const DrawList& in, DrawList& out) {
    out.Clear();
    out.measurer = in.measurer;
    out.pixelsPerUnit = in.pixelsPerUnit;
    // The original arrays stay at the front of the output, so items passed through unchanged keep
    // valid indices.
    out.vertices = in.vertices;
    out.indices = in.indices;
    for (std::size_t i = 0; i < in.items.size(); ++i) {
        const DrawItem& item = in.items[i];
        if (item.kind != DrawKind::Loupe) {
            out.items.push_back(item);
            continue;
        }
        // Every vertex once more, magnified; the copies index into these.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (const DrawVertex& v : in.vertices) {
            out.vertices.push_back({Magnified(item, v.position), v.color, v.uv});
        }
        const Rect clip = LoupeClip(item);
        // Reads from the input list, so copies made for an earlier loupe are not magnified again
        // by a later one.
        for (std::size_t j = 0; j < i; ++j) {
            const DrawItem& under = in.items[j];
            if (under.kind == DrawKind::Loupe) {
                continue;
            }
            DrawItem copy = under;
            copy.clipped = true;
            copy.clip = under.clipped ? under.clip : clip;
            for (Vec3& corner : copy.corners) {
                corner = Magnified(item, corner);
            }
            for (Vec3& corner : copy.textCorners) {
                corner = Magnified(item, corner);
            }
            if (under.kind == DrawKind::Mesh) {
                // A range past the end of the indices drops the copy; the original item is already
                // in the output.
                const std::size_t end = std::size_t{under.firstIndex} + under.indexCount;
                if (end > in.indices.size()) {
                    continue;
                }
                copy.firstIndex = static_cast<std::uint32_t>(out.indices.size());
                for (std::size_t k = under.firstIndex; k < end; ++k) {
                    // All vertices were copied in order, so adding the base is enough. With 100
                    // input vertices the second loupe has base 200, and index 7 becomes 207.
                    out.indices.push_back(base + in.indices[k]);
                }
            }
            out.items.push_back(copy);
        }
    }
}

std::optional<PixelClip> ScreenClipOf(const DrawItem& item, const Camera& camera) {
    if (!item.clipped) {
        return std::nullopt;
    }
    const Vec2 a = camera.WorldToScreen({item.clip.x, item.clip.y, 0});
    const Vec2 b =
        camera.WorldToScreen({item.clip.x + item.clip.width, item.clip.y + item.clip.height, 0});
    // Min and max are taken again after projection, because the screen's y runs down from the top
    // and can swap the two corners.
    const float left = std::round(std::min(a.x, b.x));
    const float top = std::round(std::min(a.y, b.y));
    const float right = std::round(std::max(a.x, b.x));
    const float bottom = std::round(std::max(a.y, b.y));
    // Negated so that NaN fails too; the limits keep the int conversions below in range. Edges at
    // 10.2 and 10.4 both round to 10 and give an empty clip.
    if (!(right > left) || !(bottom > top) || !(std::fabs(left) < 1e6f) ||
        !(std::fabs(top) < 1e6f) || !(right - left < 1e6f) || !(bottom - top < 1e6f)) {
        // An empty clip hides the item, whereas nullopt would draw it everywhere.
        return PixelClip{};
    }
    return PixelClip{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top)};
}

}  // namespace Engine
