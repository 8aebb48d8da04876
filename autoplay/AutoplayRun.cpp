/*
 * Runs an autoplay with a log capture and a wall clock beside it, and turns its report into a
 * verdict. StartAutoplay puts all of this into the onFinished callback, which builds the
 * conclusion, hands it to `concluded` and then schedules `finish`.
 */
#include "autoplay/AutoplayRun.h"

#include <chrono>
#include <memory>
#include <utility>

#include "autoplay/Autoplay.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/log/Format.h"
#include "engine/log/LogCapture.h"

namespace {

// The parameters are taken by value, so the routine holds its own copy of `finish` throughout the
// wait.
Engine::Routine EndAfter(double seconds, std::function<void(int)> finish, int status) {
    co_await Engine::Seconds(seconds);
    finish(status);
}

}  // namespace

AutoplayConclusion ConcludeAutoplay(const AutoplayReport& report, const Engine::LogCapture& log,
                                    double wallSeconds) {
    const auto errors = log.Texts(Engine::LogLevel::Error);
    AutoplayConclusion conclusion;
    conclusion.full = report.Succeeded() && errors.empty();
    conclusion.status = conclusion.full ? 0 : 1;
    conclusion.text = report.Summary() + Engine::Format(" ({0} s of wall time)", wallSeconds);
    // Mentioned only for a run that reached the end, where these lines alone turn status 0 into 1;
    // a stopped run already gives its reason in the summary.
    if (report.Succeeded() && !errors.empty()) {
        conclusion.text += Engine::Format(", but with {0} console error lines", errors.size());
    }
    return conclusion;
}

void StartAutoplay(Engine::Scene& scene, const GameLaunch& launch,
                   std::function<void(const AutoplayConclusion&)> concluded,
                   std::function<void(int status)> finish, AutoplayPace pace) {
    Autoplay& autoplay = Autoplay::Attach(scene, launch, pace);
    // Shared because std::function needs copyable captures; the callback keeps the capture alive
    // until the run ends.
    auto log = std::make_shared<Engine::LogCapture>();
    const auto began = std::chrono::steady_clock::now();
    Engine::Scene* at = &scene;
    autoplay.onFinished = [log, began, at, concluded = std::move(concluded),
                           finish = std::move(finish)](const AutoplayReport& report) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const AutoplayConclusion conclusion = ConcludeAutoplay(report, *log, wall);
        if (concluded) {
            concluded(conclusion);
        }
        if (finish) {
            at->StartRoutine(EndAfter(3.0, finish, conclusion.status));
        }
    };
}
