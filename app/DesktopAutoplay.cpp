#include "app/DesktopAutoplay.h"

#include "app/StopSignals.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/GameStartup.h"
#include "autoplay/Autoplay.h"
#include "autoplay/AutoplayRun.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "launch/HeadlessGame.h"
#include "platform/sdl/Fonts.h"

namespace {

// Longer than any honest run (the shipped levels take a few minutes of game time); past it a
// run that keeps going without an end is stopped.
constexpr double kLongestRunSeconds = 4 * 3600;

// Prints how the run went: standard output for a full run, standard error otherwise (where the
// error lines themselves went as they came). Flushed at once: in a window the summary comes
// as the end view opens, not when it closes.
void Print(const AutoplayConclusion& conclusion) {
    (conclusion.full ? std::cout : std::cerr) << conclusion.text << std::endl;
}

}  // namespace

void StartWatchedAutoplay(StartupContext& context) {
    const GameLaunch launch = StartGameWithKeys(context);
    StartAutoplay(context.scene, launch, Print, context.finish);
}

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
    const AutoplayConclusion conclusion = ConcludeAutoplay(autoplay.Report(), log, wall);
    Print(conclusion);
    const int status = conclusion.status;
    store->Flush();
    return status;
}
