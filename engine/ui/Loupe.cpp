/*
 * Appends one item to the draw list and no geometry; its position matters, as ExpandLoupes
 * magnifies just the items that come before it.
 */
#include "engine/ui/Loupe.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/DrawList.h"

namespace Engine {

Loupe::Loupe() {
    SetRaycastTarget(false);
}

void Loupe::AddToDrawList(DrawList& list, float opacity) {
    // Negated comparisons, so a NaN opacity or zoom adds nothing either.
    if (!(opacity > 0) || !(zoom > 0)) {
        return;
    }
    DrawItem item;
    item.kind = DrawKind::Loupe;
    item.graphic = this;
    item.color = GetColor().WithAlpha(GetColor().a * opacity);
    item.corners = Transform().WorldCorners();
    item.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    item.source = source;
    item.zoom = zoom;
    list.items.push_back(item);
}

}  // namespace Engine
