#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {
class Node;
}

// A window onto a column taller than itself: `content`, a child anchored to the top edge,
// moves up and down inside this node's rectangle, following a drag, the mouse wheel, or the
// keys (through ScrollTo and Reveal). The children of `content` that lie wholly outside the
// window are hidden, so they neither draw nor take presses; whatever draws above and below
// the window covers the rows that stand half out.
class ScrollArea final : public Engine::Behaviour,
                         public Engine::DragHandler,
                         public Engine::ScrollHandler {
public:
    Engine::Node* content = nullptr;
    // How far one line of a wheel moves the content, in canvas units.
    float wheelStep = 90;

    // How far the content is moved up, from 0 (its top at the window's top) to MaxOffset().
    float Offset() const { return offset; }
    float MaxOffset() const;
    void ScrollTo(float value);
    // The least scroll that shows all of `row` (a child of `content`).
    void Reveal(const Engine::Node& row);
    // Hides and shows the rows for the offset now (after the content changed).
    void Refresh();

    void OnDrag(Engine::PointerEvent& event) override;
    void OnScroll(Engine::PointerEvent& event) override;

protected:
    // A window of another shape (a turned phone, a resized window) keeps the offset in range
    // and the right rows shown.
    void Update() override;

private:
    float WorldToLocal(float worldHeight) const;

    float offset = 0;
    Engine::Vec2 lastSize;
    Engine::Vec2 lastContentSize;
};
