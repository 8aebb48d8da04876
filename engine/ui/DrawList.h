#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/TextAlignment.h"

namespace Engine {

class Graphic;

struct DrawVertex {
    Vec3 position;  // world space
    Color color;    // final colour: the mesh colour with every group opacity above applied
    Vec2 uv;
};

struct DrawTextRun {
    std::string_view text;
    float size;
    Color color;
};

enum class DrawKind : std::uint8_t { Mesh, Text };

// One visible graphic of the frame. Mesh items index into the list's vertices and indices;
// text items into its runs, to be laid out by the renderer inside `corners`.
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
    std::uint32_t firstRun = 0;
    std::uint32_t runCount = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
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
        runs.clear();
    }

    const std::vector<DrawItem>& Items() const { return items; }
    const std::vector<DrawVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<DrawTextRun>& Runs() const { return runs; }

    // The runs of a text item.
    const DrawTextRun* RunsOf(const DrawItem& item) const { return runs.data() + item.firstRun; }

    std::vector<DrawItem> items;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawTextRun> runs;
};

}  // namespace Engine
