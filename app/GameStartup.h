#pragma once

#include "app/StartupContext.h"
#include "launch/GameLaunch.h"

// Starts the game in the front end's scene and binds the keys to the game's buttons
// (Host::LaunchGameWithKeys).
void StartGame(StartupContext& context);
// The same, handing back the game's launch objects.
GameLaunch StartGameWithKeys(StartupContext& context);

// The set-up the app runs to build its scene before the first frame: the game, the game
// played by the autoplay, or the front end's own demo scene.
SceneSetup GameSceneSetup(bool demo = false, bool autoplay = false);
