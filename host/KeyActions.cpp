/*
 * Turns key names into actions and runs the handlers bound to them, with one handler slot per
 * action. Queue only records an action; Input later takes the whole queue and calls the handlers
 * in the order their actions came in. Bind, IsBound and Input index the handler array by the
 * enumerator's value, so KeyActionCount must stay above the largest one.
 */
#include "host/KeyActions.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ErrorReport.h"
#include "engine/core/Scene.h"

namespace Host {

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
        case KeyAction::Levels:
            return "levels";
    }
    return "unknown";
}

std::optional<KeyAction> KeyActionForName(std::string_view name) {
    struct Named {
        std::string_view name;
        KeyAction action;
    };
    // Spellings here must be lower case, because only the incoming name is lowered before
    // comparing: "AC Back" becomes "ac back" and gives Back, whereas an entry written with
    // capitals could never match.
    static constexpr Named Names[] = {
        {"r", KeyAction::Replay},         {"h", KeyAction::Help},
        {"m", KeyAction::Music},          {"t", KeyAction::Hint},
        {"escape", KeyAction::Back},      {"ac back", KeyAction::Back},
        {"browserback", KeyAction::Back}, {"left", KeyAction::Left},
        {"arrowleft", KeyAction::Left},   {"right", KeyAction::Right},
        {"arrowright", KeyAction::Right}, {"up", KeyAction::Up},
        {"arrowup", KeyAction::Up},       {"down", KeyAction::Down},
        {"arrowdown", KeyAction::Down},   {"return", KeyAction::Confirm},
        {"enter", KeyAction::Confirm},    {"keypad enter", KeyAction::Confirm},
        {"space", KeyAction::Confirm},    {" ", KeyAction::Confirm},
        {"delete", KeyAction::Delete},    {"backspace", KeyAction::Delete},
        {"l", KeyAction::Levels},
    };
    auto same = [name](std::string_view known) {
        // Passing both ends makes a difference in length a mismatch, so "le" does not pass for
        // "left". The cast is needed because tolower is undefined for negative char values.
        return std::equal(name.begin(), name.end(), known.begin(), known.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    for (const Named& known : Names) {
        if (same(known.name)) {
            return known.action;
        }
    }
    return std::nullopt;
}

KeyActions::KeyActions(Engine::Scene& scene) : SceneSystem(scene) {}

KeyActions& KeyActions::Of(Engine::Scene& scene) {
    return scene.System<KeyActions>();
}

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
    // running is empty here, so the swap leaves queue empty: an action queued by a handler waits
    // for the next Input call instead of growing the vector being looped over.
    running.swap(queue);
    for (KeyAction action : running) {
        // A copy: the handler may rebind its own key.
        if (auto handler = handlers[static_cast<std::size_t>(action)]) {
            Engine::RunGuarded("key action", nullptr, handler);
        }
    }
    running.clear();
}

}  // namespace Host
