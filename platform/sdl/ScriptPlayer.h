#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "platform/sdl/InputScript.h"

namespace Engine {
class Node;
class Scene;
}  // namespace Engine

namespace Sdl {

class FrontEnd;

// Plays an input script through the window's own input path: every press, move, release,
// finger and key becomes an SDL event pushed onto SDL's queue, which the front end then reads
// as it reads a player's. Call BeforeFrame before each frame and AfterFrame after it.
// Waits and drags count game time. A failed `expect` (or a position naming no node) stops the
// script with a message; screenshots are written into `shotDirectory`.
class ScriptPlayer {
public:
    ScriptPlayer(InputScript script, std::filesystem::path shotDirectory);

    void BeforeFrame(FrontEnd& frontEnd);
    void AfterFrame(FrontEnd& frontEnd);

    // All commands have run (or the script failed).
    bool Finished() const { return failed || (index >= script.commands.size() && !active); }
    bool Failed() const { return failed; }
    const std::string& Failure() const { return failure; }

    // Where a script position is on the window, in window points (what SDL's mouse events
    // carry); none when it names no node.
    static std::optional<Engine::Vec2> WindowPoint(const ScriptPosition& position,
                                                   FrontEnd& frontEnd);
    // A node by its path from a root, or else the first node (depth first) whose path ends
    // with the path's parts. A part "Name[N]" is the N-th (from 0) of the siblings so named.
    static Engine::Node* FindNode(Engine::Scene& scene, std::string_view path);

private:
    enum class Phase : std::uint8_t { Start, Moving, Release, Done };
    struct Active {
        const ScriptCommand* command = nullptr;
        Phase phase = Phase::Start;
        double startTime = 0;
        int framesLeft = 0;
        Engine::Vec2 from;
        Engine::Vec2 to;
    };

    // Runs the active command's part for this frame; false when it has nothing more to do.
    bool Advance(FrontEnd& frontEnd);
    void Begin(const ScriptCommand& command, FrontEnd& frontEnd);
    void Fail(const ScriptCommand& command, const std::string& why);

    void PushMouseButton(FrontEnd& frontEnd, Engine::Vec2 at, bool down);
    void PushMouseMove(FrontEnd& frontEnd, Engine::Vec2 at);
    void PushFinger(FrontEnd& frontEnd, Engine::Vec2 at, std::uint32_t type);
    // One pointer step by finger (touch) or by the left mouse button.
    void PushPointerDown(FrontEnd& frontEnd, Engine::Vec2 at, bool touch);
    void PushPointerMove(FrontEnd& frontEnd, Engine::Vec2 at, bool touch);
    void PushPointerUp(FrontEnd& frontEnd, Engine::Vec2 at, bool touch);
    void PushKey(FrontEnd& frontEnd, const std::string& name);

    InputScript script;
    std::filesystem::path shotDirectory;
    std::size_t index = 0;
    std::optional<Active> active;
    std::string pendingShot;
    std::string failure;
    Engine::Vec2 mouse;
    bool mouseDown = false;
    bool failed = false;
};

}  // namespace Sdl
