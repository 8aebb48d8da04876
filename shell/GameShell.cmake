# The game's shell: settings, music and the small views (game_shell); start-up (game_launch).
ms_library(game_shell
    SOURCES Setting.cpp AudioMgr.cpp
    DEPS engine_core engine_audio engine_random engine_prefs engine_json engine_log)
