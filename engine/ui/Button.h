#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {

// A clickable control: a left click (press and release over it) runs its click actions in
// the order they were added. It needs a graphic on its node or below it to be hit. It takes
// the presses that land on it, so a press handler further up (a draggable panel) does not.
class Button : public Behaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    using ActionId = std::uint64_t;

    ActionId AddClickAction(std::function<void()> action);
    // Removes one action; an id that is not there is ignored.
    void RemoveClickAction(ActionId id);
    void RemoveAllClickActions() { actions.clear(); }
    std::size_t ClickActionCount() const { return actions.size(); }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    // Runs the click actions as a click would (if interactable, enabled and active). Actions
    // added or removed by an action take effect from the next click.
    void Click();

    void OnPointerDown(PointerEvent&) override {}
    void OnPointerUp(PointerEvent&) override {}
    void OnPointerClick(PointerEvent& event) override;

private:
    struct Entry {
        ActionId id;
        std::function<void()> action;
    };
    std::vector<Entry> actions;
    ActionId nextId = 1;
    bool interactable = true;
};

}  // namespace Engine
