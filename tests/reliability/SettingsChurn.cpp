// The game headless on a real preference directory, for the crash-safety test:
//   settings_churn churn PREFS_DIR ASSETS_DIR   clicks the music button every frame, each click
//                                               saving the settings, until it is killed; prints
//                                               "ready" once the first click has landed
//   settings_churn check PREFS_DIR ASSETS_DIR   starts the game as a restart does and prints what
//                                               it loaded; exit 2 when the start logged a warning
//                                               or an error (a preference file set aside, say)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "play/TopView.h"
#include "shell/AudioMgr.h"
#include "shell/HeadlessGame.h"
#include "shell/Setting.h"

namespace {

int Churn(const std::filesystem::path& prefsDir, const std::filesystem::path& assets) {
    Engine::PreferenceStore preferences(prefsDir);
    HeadlessGame game(assets, preferences);
    game.Step(30);  // the top bar has faded in
    const TopView* top = game.Launch().root->GetComponentInChildren<TopView>(true);
    if (!top || !top->audio) {
        std::cerr << "settings_churn: no music button\n";
        return 3;
    }
    const auto corners = top->audio->GetNode().Transform().WorldCorners();
    const Engine::Vec2 button =
        game.GetScene().GetCamera().WorldToScreen((corners[0] + corners[2]) * 0.5f);
    Engine::EventSystem& events = Engine::EventSystem::Of(game.GetScene());
    for (long clicks = 0;; ++clicks) {
        const bool wasPlaying = game.Launch().audioMgr->IsPlaying();
        events.MouseDown(button);
        events.MouseUp(button);
        game.Step();
        if (game.Launch().audioMgr->IsPlaying() == wasPlaying) {
            std::cerr << "settings_churn: the music button did not switch the music\n";
            return 3;
        }
        if (clicks == 0) {
            std::cout << "ready" << std::endl;
        }
    }
}

int Check(const std::filesystem::path& prefsDir, const std::filesystem::path& assets) {
    Engine::LogCapture log;
    Engine::PreferenceStore preferences(prefsDir);
    const std::string stored = preferences.Get(Setting::key, "<none>");
    {
        HeadlessGame game(assets, preferences);
        game.Step(30);
        std::cout << "stored " << stored << "\n"
                  << "openMusic " << Setting::Config().openMusic << "\n"
                  << "isFirstRun " << Setting::Config().isFirstRun << "\n"
                  << "playing " << game.Launch().audioMgr->IsPlaying() << "\n";
    }
    int status = 0;
    for (const auto& line : log.Lines()) {
        if (line.level == Engine::LogLevel::Warning || line.level == Engine::LogLevel::Error) {
            std::cerr << "settings_churn: " << line.text << "\n";
            status = 2;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "churn") != 0 && std::strcmp(argv[1], "check") != 0)) {
        std::cerr << "usage: settings_churn churn|check PREFS_DIR ASSETS_DIR\n";
        return 64;
    }
    try {
        return std::strcmp(argv[1], "churn") == 0 ? Churn(argv[2], argv[3])
                                                  : Check(argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "settings_churn: " << error.what() << "\n";
        return 1;
    }
}
