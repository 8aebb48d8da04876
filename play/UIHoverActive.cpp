/*
 * Switches the referenced node on and off as the pointer enters and leaves, doing nothing without
 * a node.
 */
#include "play/UIHoverActive.h"

#include "engine/core/Node.h"

void UIHoverActive::OnPointerEnter(Engine::PointerEvent&) {
    if (Engine::Node* node = active.Get()) {
        node->SetActive(true);
    }
}

void UIHoverActive::OnPointerExit(Engine::PointerEvent&) {
    if (Engine::Node* node = active.Get()) {
        node->SetActive(false);
    }
}
