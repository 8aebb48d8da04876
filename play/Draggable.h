#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fwd.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvent.h"

// A UI element that follows the pointer while it is dragged, keeping the point where it was
// gripped under the pointer: a match grabbed at its end moves by its end.
class Draggable : public Engine::Behaviour,
                  public Engine::PointerDownHandler,
                  public Engine::BeginDragHandler,
                  public Engine::DragHandler,
                  public Engine::EndDragHandler {
public:
    void OnPointerDown(Engine::PointerEvent& event) override;
    void OnBeginDrag(Engine::PointerEvent& event) override;
    void OnDrag(Engine::PointerEvent& event) override;
    void OnEndDrag(Engine::PointerEvent& event) override;

protected:
    // The rectangle the drag moves: this element's own; derived elements move another one.
    // nullptr moves nothing.
    virtual Engine::RectTransform* GetRect();

    void UpdateCurrentPos(const Engine::Camera* camera, Engine::Vec2 screenPoint);
    void SetTransformPos();

    // Press point minus this element's own world position, taken at the press.
    Engine::Vec3 mouseOffset;
    // Where the dragged rectangle is put.
    Engine::Vec3 dragWorldPos;
};
