/*
 * Runs the game with the autoplay attached, either in the front end's window or headless, and
 * turns its report into a printed summary and an exit status. Both ways judge the run through
 * Conclude, so a full run that logged console errors still ends with 1. The windowed start returns
 * at once and does the rest from the autoplay's finish callback, while the headless one steps the
 * game itself until the report is finished, a stop signal arrives or game time runs out.
 */
#include "app/AutoplayRun.h"

#include "app/StopSignals.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/GameStartup.h"
#include "autoplay/Autoplay.h"
#include "engine/core/Routine.h"
#include "engine/log/Format.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "launch/HeadlessGame.h"
#include "platform/sdl/Fonts.h"

namespace {

// Longer than any honest run (the shipped levels take a few minutes of game time); past it a
// run that keeps going without an end is stopped.
constexpr double kLongestRunSeconds = 4 * 3600;

// Prints how the run went; the exit status it deserves.
int Conclude(const AutoplayReport& report, const Engine::LogCapture& log, double wallSeconds) {
    // Finishing the levels is not enough: a run that succeeded but logged two error lines adds ",
    // but with 2 console error lines", goes to standard error and yields 1.
    const auto errors = log.Texts(Engine::LogLevel::Error);
    const bool full = report.Succeeded() && errors.empty();
    // The error lines themselves went to standard error as they came.
    std::ostream& out = full ? std::cout : std::cerr;
    out << report.Summary() << Engine::Format(" ({0} s of wall time)", wallSeconds);
    if (report.Succeeded() && !errors.empty()) {
        out << Engine::Format(", but with {0} console error lines", errors.size());
    }
    out << '\n';
    return full ? 0 : 1;
}

// The arguments are taken by value because the coroutine resumes long after its caller has
// returned; references to the callback's locals would dangle by then.
Engine::Routine EndAfter(double seconds, std::function<void(int)> finish, int status) {
    co_await Engine::Seconds(seconds);
    finish(status);
}

}  // namespace

void StartAutoplay(StartupContext& context) {
    const GameLaunch launch = StartGameWithKeys(context);
    Autoplay& autoplay = Autoplay::Attach(context.scene, launch, AutoplayPace::Watchable());
    // Shared, since the callback below outlives this function and needs the captured lines when
    // the run ends.
    auto log = std::make_shared<Engine::LogCapture>();
    const auto began = std::chrono::steady_clock::now();
    Engine::Scene* scene = &context.scene;
    std::function<void(int)> finish = context.finish;
    autoplay.onFinished = [log, began, scene, finish](const AutoplayReport& report) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const int status = Conclude(report, *log, wall);
        // The last screen stays up a moment before the window goes.
        if (finish) {
            scene->StartRoutine(EndAfter(3.0, finish, status));
        }
    };
}

// Locals are destroyed in reverse order, so the game goes before the font and the store it was
// handed by pointer and reference; keep them declared ahead of it.
int RunHeadlessAutoplay(const std::filesystem::path& assetDirectory,
                        const std::filesystem::path& prefsDirectory, const std::string& fontFile) {
    Engine::LogCapture log;
    std::unique_ptr<Engine::PreferenceStore> store =
        prefsDirectory.empty() ? std::make_unique<Engine::PreferenceStore>()
                               : std::make_unique<Engine::PreferenceStore>(prefsDirectory);
    const auto began = std::chrono::steady_clock::now();
    const std::unique_ptr<Sdl::FontFace> font = Sdl::LoadFont(fontFile);
    HeadlessGame game(assetDirectory, *store);
    Engine::Canvas::Of(game.GetScene()).SetTextMeasurer(font.get());
    Autoplay& autoplay = Autoplay::Attach(game.GetScene(), game.Launch(), AutoplayPace::Fast());
    constexpr float kFrame = 1.0f / 60;
    // The limit counts the scene's own time, not wall time, so a slow machine gets no shorter run.
    while (!autoplay.Report().Finished() && game.GetScene().Time() < kLongestRunSeconds) {
        if (StopSignals::Received() != 0) {
            store->Flush();
            return 1;  // main turns it into the signal's status
        }
        game.Step(1, kFrame);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!autoplay.Report().Finished()) {
        std::cerr << "matchsticks: the autoplay did not end within " << kLongestRunSeconds / 3600
                  << " hours of game time\n";
        return 1;
    }
    const int status = Conclude(autoplay.Report(), log, wall);
    store->Flush();
    return status;
}
