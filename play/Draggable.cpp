/*
 * Moves a rectangle with the pointer in world space: the press records the grip offset, a drag
 * event turns the pointer into a point on the rectangle's plane and takes the offset off, and the
 * end of the drag clears it.
 */
#include "play/Draggable.h"

#include "engine/core/RectTransform.h"

void Draggable::OnPointerDown(Engine::PointerEvent& event) {
    const Engine::Camera* camera = event.PressCamera();
    if (!camera) {
        return;
    }
    // Always against this element's own position, even when GetRect() is another rectangle:
    // the match standing on a position starts where its position is.
    if (auto point = Transform().ScreenPointToWorldInPlane(event.position, *camera)) {
        mouseOffset = *point - Transform().Position();
    }
}

void Draggable::OnBeginDrag(Engine::PointerEvent&) {}

void Draggable::OnDrag(Engine::PointerEvent& event) {
    UpdateCurrentPos(event.PressCamera(), event.position);
    SetTransformPos();
}

void Draggable::OnEndDrag(Engine::PointerEvent&) {
    mouseOffset = {};
}

Engine::RectTransform* Draggable::GetRect() {
    return &Transform();
}

void Draggable::UpdateCurrentPos(const Engine::Camera* camera, Engine::Vec2 screenPoint) {
    Engine::RectTransform* rect = GetRect();
    if (!rect || !camera) {
        return;
    }
    if (auto point = rect->ScreenPointToWorldInPlane(screenPoint, *camera)) {
        // Gripped at x 12 on an element at 10, the offset is 2, so a pointer at 20 gives 18. If
        // the conversion fails, the previous position stays.
        dragWorldPos = *point - mouseOffset;
    }
}

void Draggable::SetTransformPos() {
    if (Engine::RectTransform* rect = GetRect()) {
        rect->SetPosition(dragWorldPos);
    }
}
