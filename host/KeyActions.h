#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace Engine {
class Scene;
}

namespace Host {

// What the keys do; the game binds each to the same action as its on-screen button.
enum class KeyAction : std::uint8_t {
    Replay,  // R
    Help,    // H
    Music,   // M
    Back,    // Esc (and a phone's back button): closes the help view
};

inline constexpr std::size_t KeyActionCount = 4;

std::string_view KeyActionName(KeyAction action);

// The action of a key by its name, as SDL names keys ("R", "Escape", "AC Back") or as a
// browser does (KeyboardEvent.key: "r", "Escape", "BrowserBack"), whatever the letter case.
std::optional<KeyAction> KeyActionForName(std::string_view name);

// The scene's key actions. A back end queues a pressed action; it runs in the input step
// of the next frame, like a pointer event, so the game's handlers always run inside a frame.
// An action nothing is bound to does nothing.
class KeyActions final : public Engine::SceneSystem {
public:
    explicit KeyActions(Engine::Scene& scene);
    static KeyActions& Of(Engine::Scene& scene);

    // Binds `handler` to `action`, replacing what was bound; an empty handler unbinds.
    void Bind(KeyAction action, std::function<void()> handler);
    bool IsBound(KeyAction action) const;
    void Queue(KeyAction action);
    std::size_t QueuedCount() const { return queue.size(); }

    void Input() override;

private:
    std::array<std::function<void()>, KeyActionCount> handlers;
    std::vector<KeyAction> queue;
    std::vector<KeyAction> running;
};

}  // namespace Host
