#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

struct UIVertex {
    Vec3 position;  // in the graphic's own space, relative to its pivot
    Color color;
    Vec2 uv;
};

// The geometry a graphic draws: triangles over vertices in the graphic's own space. Filled by
// Graphic::OnPopulateMesh whenever the graphic's look or rectangle changes.
class Mesh {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t AddVertex(const UIVertex& vertex) {
        vertices.push_back(vertex);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Two triangles over four vertices given around the quad.
    void AddQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d) {
        const std::uint32_t first = AddVertex(a);
        AddVertex(b);
        AddVertex(c);
        AddVertex(d);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }

    const std::vector<UIVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    bool Empty() const { return indices.empty(); }

private:
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace Engine
