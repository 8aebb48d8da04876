/*
 * Pointer drags on a match position are filtered by platform, then passed to the Draggable base
 * and to the cell's callbacks. Every handler applies the same test, so a button that cannot begin
 * a drag cannot move or end one either.
 */
#include "play/ItemDrag.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Platform.h"

bool ItemDrag::ShouldDrag(const Engine::PointerEvent& event) {
    const Engine::PlatformKind platform = Engine::Platform::Current();
    if (platform == Engine::PlatformKind::Windows || platform == Engine::PlatformKind::MacOS) {
        return event.kind == Engine::PointerKind::Mouse &&
               event.button == Engine::PointerButton::Left;
    }
    return true;
}

void ItemDrag::OnBeginDrag(Engine::PointerEvent& event) {
    if (ShouldDrag(event) && onBeginDrag) {
        onBeginDrag();
    }
}

void ItemDrag::OnDrag(Engine::PointerEvent& event) {
    if (ShouldDrag(event)) {
        Draggable::OnDrag(event);
    }
}

void ItemDrag::OnEndDrag(Engine::PointerEvent& event) {
    if (!ShouldDrag(event)) {
        return;
    }
    Draggable::OnEndDrag(event);
    if (onEndDrag) {
        onEndDrag();
    }
}

void ItemDrag::OnCancelDrag(Engine::PointerEvent& event) {
    if (!ShouldDrag(event)) {
        return;
    }
    // The base class ends a cancelled drag just like a finished one; only the callback differs.
    Draggable::OnEndDrag(event);
    if (onCancelDrag) {
        onCancelDrag();
    }
}

Engine::RectTransform* ItemDrag::GetRect() {
    return source.Get();
}
