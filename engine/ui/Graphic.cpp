/*
 * Keeps a graphic's look and turns it into items of the draw list. A new colour or rectangle makes
 * the stored mesh stale, and it is refilled only when CurrentMesh is next called. AddToDrawList
 * then copies the mesh into the list's shared buffers, moved to world space and faded by the group
 * opacity.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/ErrorReport.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"

namespace Engine {

Graphic::Graphic() {
    // The canvas draws and hit-tests graphics; it exists as soon as there is one.
    Canvas::Of(GetScene());
}

void Graphic::SetColor(Color value) {
    if (!(color == value)) {
        color = value;
        meshDirty = true;
    }
}

void Graphic::SetAlpha(float value) {
    SetColor(color.WithAlpha(value));
}

void Graphic::SetRaycastTarget(bool value) {
    if (raycastTarget != value) {
        raycastTarget = value;
        // The canvas stores this flag when it collects graphics, so without the mark it would go
        // on using the old value.
        GetScene().MarkStructureChanged();
    }
}

const Mesh& Graphic::CurrentMesh() {
    const Rect rect = Transform().LocalRect();
    if (meshDirty || !(rect == meshRect)) {
        // Cleared before the call, so a populate that fails is not repeated on each draw, and a
        // SetVerticesDirty made during it still holds.
        meshDirty = false;
        meshRect = rect;
        mesh.Clear();
        RunGuarded("OnPopulateMesh", &GetNode(), [&] { OnPopulateMesh(mesh); });
    }
    return mesh;
}

void Graphic::OnPopulateMesh(Mesh& target) {
    const Rect r = Transform().LocalRect();
    target.AddQuad({{r.x, r.y, 0}, color, {0, 0}}, {{r.x, r.y + r.height, 0}, color, {0, 1}},
                   {{r.x + r.width, r.y + r.height, 0}, color, {1, 1}},
                   {{r.x + r.width, r.y, 0}, color, {1, 0}});
}

void Graphic::AddToDrawList(DrawList& list, float opacity) {
    const float alpha = color.a * opacity;
    // Written as a negation so that NaN is rejected too.
    if (!(alpha > 0)) {
        return;  // fully transparent: nothing to show
    }
    const Mesh& current = CurrentMesh();
    if (current.Empty()) {
        return;
    }
    const Affine& world = Transform().LocalToWorld();
    DrawItem item;
    item.kind = DrawKind::Mesh;
    item.graphic = this;
    item.color = color.WithAlpha(alpha);
    item.picture = DrawPicture();
    item.corners = Transform().WorldCorners();
    item.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    item.indexCount = static_cast<std::uint32_t>(current.Indices().size());
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    for (const UIVertex& v : current.Vertices()) {
        Color c = v.color;
        c.a *= opacity;
        list.vertices.push_back({world.Point(v.position), c, v.uv});
    }
    for (std::uint32_t index : current.Indices()) {
        // Mesh indices start at 0, so with 8 vertices already in the list, index 2 becomes 10.
        list.indices.push_back(base + index);
    }
    list.items.push_back(item);
}

}  // namespace Engine
