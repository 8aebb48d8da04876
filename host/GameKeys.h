#pragma once

#include "engine/core/Fwd.h"
#include "engine/resources/Fwd.h"
#include "launch/GameLaunch.h"

namespace Engine {
class MusicOutput;
class PreferenceStore;
}  // namespace Engine

namespace Host {

class KeyActions;

// Starts the game (LaunchGame) and binds the keys to the game: R replay, H help, M sound,
// T hint and L levels press the top bar's buttons, Esc (and the browser's back gesture) puts a
// carried match back, closes the level list or presses the help view's close button, each button
// only when a pointer could press it there (nothing lies over it, as during a window's animation);
// the arrows, Enter or Space and Delete play the board, the picker and the dialogs through
// KeyboardPlay.
GameLaunch LaunchGameWithKeys(Engine::Scene& scene, KeyActions& keys, Engine::Resources& resources,
                              Engine::PreferenceStore& preferences, Engine::MusicOutput& music);

}  // namespace Host
