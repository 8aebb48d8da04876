/*
 * Switches a node between its tall and wide rectangles, touching the transform only when the
 * canvas has changed shape.
 */
#include "engine/resources/ShapeRect.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace Engine::Detail {

void ShapeRect::Follow() {
    const Vec2 canvas = GetNode().GetScene().CanvasSize();
    // A square canvas counts as tall.
    const bool wantWide = canvas.x > canvas.y;
    if (wantWide == appliedWide) {
        return;
    }
    appliedWide = wantWide;
    ApplyRect(wantWide ? wide : tall, Transform());
}

}  // namespace Engine::Detail
