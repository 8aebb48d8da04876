#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/InputScript.h"
#include "host/ScriptHost.h"
#include "host/ScriptPlayer.h"

namespace Host {

// A run with an input script and a count of frames after it, frame by frame, whatever the
// back end's loop looks like (a loop of its own on the desktop, animation frames in a browser):
//
//     ScriptedRun run(std::move(script), 30, true);
//     while (run.BeforeFrame(host)) { frame(); run.AfterFrame(host); }
//
// The script plays first; then `framesAfter` more frames run (a negative count: the run is
// Free, the back end goes on as an ordinary run). With `pictureLast` the last frame is
// captured (the host's CaptureNextFrame), and so is the frame after a failure, showing the
// screen as it was when the script failed.
class ScriptedRun {
public:
    enum class State : std::uint8_t {
        Playing,  // more frames belong to the run
        Free,     // the script is over and no frame count was given
        Done,     // the frames are done, or the script failed (Failed())
    };

    ScriptedRun(std::optional<InputScript> script, int framesAfter, bool pictureLast);

    // Before a frame: feeds the script's input. False when no frame is to run (the state is no
    // longer Playing).
    bool BeforeFrame(ScriptHost& host);
    void AfterFrame(ScriptHost& host);

    State GetState() const { return state; }
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }

private:
    void Fail(ScriptHost& host);

    std::optional<ScriptPlayer> player;
    int remaining;
    bool pictureLast;
    bool scriptDone = false;
    bool picturingFailure = false;
    State state = State::Playing;
    std::string failure;
};

}  // namespace Host
