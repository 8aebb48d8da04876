#pragma once

#include "launch/GameLaunch.h"

namespace Engine {
class MusicOutput;
class PreferenceStore;
class Resources;
class Scene;
}  // namespace Engine

namespace Host {

class KeyActions;

// Starts the game (LaunchGame) and binds the keys to the game's buttons: R replay, H help and
// M music press the top bar's buttons, Esc the help view's close button, each only when a
// pointer could press it there (nothing lies over it, as during a window's animation).
GameLaunch LaunchGameWithKeys(Engine::Scene& scene, KeyActions& keys, Engine::Resources& resources,
                              Engine::PreferenceStore& preferences, Engine::MusicOutput& music);

}  // namespace Host
