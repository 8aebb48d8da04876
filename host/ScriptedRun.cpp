/*
 * Steps a run around each frame: BeforeFrame feeds the player and asks for pictures, AfterFrame
 * lets the player react and counts the frames left. They share scriptDone, which BeforeFrame sets
 * and AfterFrame reads, so they must be called in pairs. Without a script the count starts at the
 * first frame.
 */
#include "host/ScriptedRun.h"

#include <utility>

namespace Host {

ScriptedRun::ScriptedRun(std::optional<InputScript> script, int framesAfter, bool picture)
    : remaining(framesAfter), pictureLast(picture) {
    if (script) {
        player.emplace(std::move(*script));
    }
}

void ScriptedRun::Fail(ScriptHost& host) {
    failure = player->Failure();
    if (pictureLast) {
        host.CaptureNextFrame();  // one more frame, pictured as the script left it
        // The state stays Playing for this one frame, which gets no more input; AfterFrame then
        // ends the run.
        picturingFailure = true;
        return;
    }
    state = State::Done;
}

bool ScriptedRun::BeforeFrame(ScriptHost& host) {
    if (state != State::Playing) {
        return false;
    }
    if (picturingFailure) {
        return true;
    }
    if (player) {
        player->BeforeFrame(host);
        if (player->Failed()) {
            Fail(host);
            return state == State::Playing;
        }
    }
    // Taken before the frame, so when the player finishes only in its AfterFrame, the count starts
    // with the next frame.
    scriptDone = !player || player->Finished();
    if (scriptDone && remaining == 1 && pictureLast) {
        host.CaptureNextFrame();
    }
    return true;
}

void ScriptedRun::AfterFrame(ScriptHost& host) {
    if (state != State::Playing) {
        return;
    }
    if (picturingFailure) {
        state = State::Done;
        return;
    }
    if (player) {
        player->AfterFrame(host);
        if (player->Failed()) {
            Fail(host);
            return;
        }
    }
    if (!scriptDone) {
        return;
    }
    if (remaining < 0) {
        state = State::Free;
    } else if (--remaining <= 0) {
        state = State::Done;
    }
}

}  // namespace Host
