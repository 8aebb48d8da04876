#pragma once

#include <functional>
#include <string>

#include "autoplay/AutoplayPace.h"
#include "autoplay/AutoplayReport.h"
#include "engine/core/Fwd.h"
#include "launch/GameLaunch.h"

namespace Engine {
class LogCapture;
}  // namespace Engine

// How an autoplay run went, as every back end reports it.
struct AutoplayConclusion {
    // A full run: the end view reached with no console error line.
    bool full = false;
    // 0 for a full run, else 1.
    int status = 1;
    // One line: the report's summary, the wall time, and any console error lines.
    std::string text;
};

AutoplayConclusion ConcludeAutoplay(const AutoplayReport& report, const Engine::LogCapture& log,
                                    double wallSeconds);

// The autoplay on a game already launched in `scene`, at a pace a person can follow unless told
// otherwise. When the run ends, `concluded` gets how it went; `finish`, if given, gets the exit
// status a moment later (the last screen stays up that long).
void StartAutoplay(Engine::Scene& scene, const GameLaunch& launch,
                   std::function<void(const AutoplayConclusion&)> concluded,
                   std::function<void(int status)> finish = {},
                   AutoplayPace pace = AutoplayPace::Watchable());
