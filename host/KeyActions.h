#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/SceneSystem.h"

namespace Host {

// What the keys do; the game binds each to the same action as its on-screen button.
enum class KeyAction : std::uint8_t {
    Replay,  // R
    Help,    // H
    Music,   // M: music and sound effects on or off
    Back,    // Esc (and a phone's or browser's back): puts a carried match back, closes the level
             // list or the help view
    Hint,    // T
    Left,    // the arrow keys
    Right,
    Up,
    Down,
    Confirm,  // Enter or Space: pick up, drop, choose, press a dialog's default button
    Delete,   // Delete or Backspace: delete the carried match
    Levels,   // L: the level list
};

inline constexpr std::size_t KeyActionCount = 12;

std::string_view KeyActionName(KeyAction action);

// The arrow keys, which repeat while held; the other actions run once per press.
constexpr bool IsArrow(KeyAction action) {
    return action == KeyAction::Left || action == KeyAction::Right || action == KeyAction::Up ||
           action == KeyAction::Down;
}

// The action of a key by its name, as SDL names keys ("R", "Escape", "AC Back", "Left",
// "Return", "Space") or as a browser does (KeyboardEvent.key: "r", "Escape", "BrowserBack",
// "ArrowLeft", "Enter", " "), whatever the letter case.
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
