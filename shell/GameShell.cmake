# The game's shell: settings, music and the small views (game_shell); start-up (game_launch).
ms_library(game_shell
    SOURCES Setting.cpp AudioMgr.cpp HelpView.cpp GameOverView.cpp SuccessView.cpp
            ShellComponents.cpp
    DEPS play_core views engine_core engine_ui engine_audio engine_random engine_prefs
         engine_json engine_resources engine_log rules nlohmann_json::nlohmann_json)
ms_library(game_launch
    SOURCES GameController.cpp GameLaunch.cpp HeadlessGame.cpp
    DEPS play_screen game_shell views engine_core engine_ui engine_audio engine_prefs
         engine_resources engine_log)
