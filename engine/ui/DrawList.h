#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/Fwd.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

struct DrawVertex {
    Vec3 position;  // world space
    Color color;    // final colour: the mesh colour with every group opacity above applied
    Vec2 uv;
};

enum class DrawKind : std::uint8_t { Mesh, Text, Loupe };

// One visible graphic of the frame. Mesh items index into the list's vertices and indices;
// text items carry their label's laid-out lines, to be rasterised by the back end at the
// list's pixels per unit and drawn on the quad `textCorners`. A loupe item asks for every item
// before it to be drawn again, magnified `zoom` times about `source` so that `source` lands on
// the middle of `corners`, and clipped to `corners` (see LoupePass.h).
struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    const Graphic* graphic = nullptr;
    // The graphic's colour with its final alpha (its own alpha times every group opacity).
    Color color;
    // Picture of an image ("" for a plain colour); valid until the image changes.
    std::string_view picture;
    // World corners of the graphic's rectangle: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> corners{};
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // The lines of a text item, in pixels; valid until the label changes.
    const TextLayout* text = nullptr;
    // World corners of the laid-out block: top-left, top-right, bottom-right, bottom-left.
    std::array<Vec3, 4> textCorners{};
    // A loupe: the world point it magnifies about, and how many times.
    Vec3 source;
    float zoom = 1;
    // Drawn only inside `clip` (world space) when set: the items a loupe draws again.
    bool clipped = false;
    Rect clip;
};

// What a frame shows, back to front. Rebuilt by the canvas in the frame's draw step; its
// storage is reused from frame to frame. Texts and pictures are views into the labels and
// images: read the list right after the step, before the game changes or destroys them.
class DrawList {
public:
    void Clear() {
        items.clear();
        vertices.clear();
        indices.clear();
    }

    const std::vector<DrawItem>& Items() const { return items; }
    const std::vector<DrawVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    std::vector<DrawItem> items;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    // How labels lay their text out for this list, set by the canvas before they add
    // themselves: the back end's measurer (null: the fixed-advance one) and the screen pixels
    // per canvas unit the text will be rasterised at.
    TextMeasurer* measurer = nullptr;
    float pixelsPerUnit = 1;
};

}  // namespace Engine
