#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace Host {

// A line of a script that cannot be read; the message names the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a script points: a point of the canvas in reference units from its top-left corner
// ("540,960" is the middle of the 1080 x 1920 canvas), or the centre of a node's rectangle
// named by its path ("Canvas/TopBar/Help"; the last parts of a path are enough).
struct ScriptPosition {
    std::string node;  // empty for a point
    Engine::Vec2 point;
    bool IsNode() const { return !node.empty(); }
};

enum class ScriptCommandKind : std::uint8_t {
    Wait,            // wait SECONDS
    Frames,          // frames N
    Press,           // press POS
    Move,            // move POS
    Release,         // release POS
    Click,           // click POS
    Drag,            // drag FROM TO [SECONDS]
    Tap,             // tap POS
    TouchDrag,       // touch-drag FROM TO [SECONDS]
    Key,             // key NAME
    Screenshot,      // screenshot FILE.png
    Expect,          // expect PATH
    ExpectInactive,  // expect-inactive PATH
};

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Wait;
    int line = 0;
    std::vector<ScriptPosition> positions;
    double seconds = 0;
    int frames = 0;
    std::string text;  // key name, file name or node path
};

// An input script: one command per line, '#' starts a comment, words are separated by
// spaces. See the commands above; drags last 0.25 s unless told.
struct InputScript {
    std::vector<ScriptCommand> commands;

    // Whether a back end knows a key by this name.
    using KeyNameCheck = std::function<bool(std::string_view)>;

    // A ScriptError for the first line that cannot be read. A `key` line must name a key that
    // `knownKey` accepts; without one, a key of a key action (KeyActionForName).
    static InputScript Parse(std::string_view text, const KeyNameCheck& knownKey = {});
};

inline constexpr double DefaultDragSeconds = 0.25;

// A script lasts at most an hour of game time, its waits, drags and frames (at 60 a second)
// together, so that no script keeps a program busy for days.
inline constexpr double MostScriptSeconds = 3600;
inline constexpr double FramesPerSecond = 60;

}  // namespace Host
