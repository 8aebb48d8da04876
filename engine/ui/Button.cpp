/*
 * Stores click actions under increasing ids and runs them for a left pointer click or a direct
 * call to Click.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/ErrorReport.h"

namespace Engine {

Button::ActionId Button::AddClickAction(std::function<void()> action) {
    const ActionId id = nextId++;
    actions.push_back({id, std::move(action)});
    return id;
}

void Button::RemoveClickAction(ActionId id) {
    auto it =
        std::find_if(actions.begin(), actions.end(), [&](const Entry& e) { return e.id == id; });
    if (it != actions.end()) {
        actions.erase(it);
    }
}

void Button::Click() {
    // Checked once, before the first action; an action that makes the button non-interactable does
    // not stop the rest.
    if (!interactable || !IsActiveAndEnabled()) {
        return;
    }
    // A copy, so that an action may remove itself or others (or destroy the button's node).
    const std::vector<Entry> snapshot = actions;
    for (const Entry& entry : snapshot) {
        // An empty action is kept and counted but not called.
        if (entry.action) {
            RunGuarded("click action", &GetNode(), entry.action);
        }
    }
}

void Button::OnPointerClick(PointerEvent& event) {
    if (event.button == PointerButton::Left) {
        Click();
    }
}

}  // namespace Engine
