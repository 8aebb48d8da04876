/*
 * Keeps one handler per action and a queue of pressed actions, and joins the two in Input. Queue
 * only records a press; its handler runs at the next Input call, in the order of the presses. The
 * handler is looked up at that moment, so a binding made after the press but before Input still
 * counts.
 */
#include "platform/sdl/KeyActions.h"

#include "engine/core/ErrorReport.h"
#include "engine/core/Scene.h"

namespace Sdl {

std::string_view KeyActionName(KeyAction action) {
    switch (action) {
        case KeyAction::Replay:
            return "replay";
        case KeyAction::Help:
            return "help";
        case KeyAction::Music:
            return "music";
        case KeyAction::Back:
            return "back";
        case KeyAction::Hint:
            return "hint";
        case KeyAction::Left:
            return "left";
        case KeyAction::Right:
            return "right";
        case KeyAction::Up:
            return "up";
        case KeyAction::Down:
            return "down";
        case KeyAction::Confirm:
            return "confirm";
        case KeyAction::Delete:
            return "delete";
    }
    // Reached only by a value that matches no enumerator.
    return "unknown";
}

KeyActions::KeyActions(Engine::Scene& scene) : SceneSystem(scene) {}

KeyActions& KeyActions::Of(Engine::Scene& scene) {
    return scene.System<KeyActions>();
}

// Replaces any earlier handler for the action; binding an empty function unbinds it.
void KeyActions::Bind(KeyAction action, std::function<void()> handler) {
    handlers[static_cast<std::size_t>(action)] = std::move(handler);
}

bool KeyActions::IsBound(KeyAction action) const {
    return static_cast<bool>(handlers[static_cast<std::size_t>(action)]);
}

void KeyActions::Queue(KeyAction action) {
    queue.push_back(action);
}

void KeyActions::Input() {
    // Swapping first means a handler that calls Queue adds to the other list, not the one being
    // looped over; that action waits for the next Input.
    running.swap(queue);
    for (KeyAction action : running) {
        // A copy: the handler may rebind its own key.
        if (auto handler = handlers[static_cast<std::size_t>(action)]) {
            Engine::RunGuarded("key action", nullptr, handler);
        }
    }
    // Must end up empty, because the next swap turns this list into the queue, and leftovers would
    // run a second time.
    running.clear();
}

}  // namespace Sdl
