#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "play/Draggable.h"

// The drag handle on one match position of a cell. It turns drags on the position into the
// cell's begin and end handlers and moves `source`, the picked-up match, with the pointer.
// On Windows and macOS only the primary mouse button drags. A drag called off (a second
// finger landed) puts the match back through `onCancelDrag`, with no drop.
class ItemDrag : public Draggable, public Engine::CancelDragHandler {
public:
    // The rectangle the drag moves; set by the cell when the drag begins.
    Engine::Ref<Engine::RectTransform> source;
    std::function<void()> onBeginDrag;
    std::function<void()> onEndDrag;
    std::function<void()> onCancelDrag;

    // The platform test: on desktop systems only the left mouse button, elsewhere everything.
    static bool ShouldDrag(const Engine::PointerEvent& event);

    void OnBeginDrag(Engine::PointerEvent& event) override;
    void OnDrag(Engine::PointerEvent& event) override;
    void OnEndDrag(Engine::PointerEvent& event) override;
    void OnCancelDrag(Engine::PointerEvent& event) override;

protected:
    Engine::RectTransform* GetRect() override;
};
