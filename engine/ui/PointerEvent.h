#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Fwd.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Engine {

enum class PointerButton : std::uint8_t { Left, Right, Middle };
enum class PointerKind : std::uint8_t { Mouse, Touch };

// What a pointer handler is told. One object per pointer lives in the event system and is
// updated as the pointer moves; handlers get it by reference for the call only.
class PointerEvent {
public:
    // Mouse buttons are pointers -1 (left), -2 (right), -3 (middle); touches are their finger
    // numbers, 0 and up.
    int pointerId = 0;
    PointerKind kind = PointerKind::Mouse;
    PointerButton button = PointerButton::Left;
    // Screen positions, in pixels from the top-left corner.
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    // What a wheel turned by (OnScroll only): lines of text, positive y away from the user
    // (the content moves down, as a page scrolled up).
    Vec2 scrollDelta;
    bool dragging = false;
    bool eligibleForClick = false;

    // The camera the press was seen through (the scene's camera).
    const Camera* PressCamera() const { return pressCamera; }
    // The node under the pointer when the event was raised (what the raycast hit).
    Node* CurrentTarget() const { return currentTarget.Get(); }
    // The node that took the press (has the press or click handler).
    Node* PointerPress() const { return pointerPress.Get(); }
    // The node that receives the drag.
    Node* PointerDrag() const { return pointerDrag.Get(); }
    // The node the pointer last entered.
    Node* PointerEnter() const { return pointerEnter.Get(); }

    // Where the pointer meets the plane of `rect`, seen from the press camera, in world space;
    // none when there is no press camera or the plane is edge-on.
    std::optional<Vec3> WorldPointOn(const RectTransform& rect) const;

private:
    friend class EventSystem;
    const Camera* pressCamera = nullptr;
    Ref<Node> currentTarget;
    Ref<Node> pointerPress;
    Ref<Node> rawPointerPress;
    Ref<Node> pointerDrag;
    Ref<Node> pointerEnter;
};

// Pointer handlers: components implementing these receive the events (see EventSystem).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};
// A drag called off before its pointer was released (a second finger landed): the dragged
// thing goes back where it was. A drag target without this handler gets OnEndDrag instead.
class CancelDragHandler {
public:
    virtual ~CancelDragHandler() = default;
    virtual void OnCancelDrag(PointerEvent& event) = 0;
};

}  // namespace Engine
