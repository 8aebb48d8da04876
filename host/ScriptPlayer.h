#pragma once

#include <optional>
#include <string>

#include "engine/core/Fwd.h"
#include "engine/math/Vector.h"
#include "host/InputScript.h"
#include "host/ScriptHost.h"

namespace Host {

// Plays an input script through a back end's own input path (ScriptHost): every press, move,
// release, finger and key goes in as a player's would. Call BeforeFrame before each frame and
// AfterFrame after it. Waits and drags count game time. A failed `expect` (or a position naming
// no node) stops the script with a message; screenshots are kept by the host.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script);

    void BeforeFrame(ScriptHost& host);
    void AfterFrame(ScriptHost& host);

    // All commands have run (or the script failed).
    bool Finished() const { return failed || (index >= script.commands.size() && !active); }
    bool Failed() const { return failed; }
    const std::string& Failure() const { return failure; }

    // Where a script position is on the screen, in pixels; none when it names no node.
    static std::optional<Engine::Vec2> ScreenPoint(const ScriptPosition& position,
                                                   Engine::Scene& scene);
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
    bool Advance(ScriptHost& host);
    // One frame's part of each kind of command: a press, move, release, key or screenshot in
    // the frame it starts; a click or tap's two halves; a drag's press, moves and release.
    bool AdvanceInstant(Active& a, ScriptHost& host);
    bool AdvanceClick(Active& a, ScriptHost& host, bool touch);
    bool AdvanceDrag(Active& a, ScriptHost& host, bool touch, double now);
    void Begin(const ScriptCommand& command, ScriptHost& host);
    void Fail(const ScriptCommand& command, const std::string& why);

    InputScript script;
    std::size_t index = 0;
    std::optional<Active> active;
    std::string pendingShot;
    std::string failure;
    bool failed = false;
};

}  // namespace Host
