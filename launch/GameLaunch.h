#pragma once

#include "engine/core/Fwd.h"
#include "engine/resources/Fwd.h"

namespace Engine {
class MusicOutput;
class PreferenceStore;
}  // namespace Engine

namespace Toolkit::UI {
class ViewMgr;
}  // namespace Toolkit::UI

class AudioMgr;
class GameController;

// The objects present from launch, made from the template "UI/Game": under the root "Game",
// "Audio" with the AudioMgr, "UI" with the ViewMgr and its two blocks (every view is placed
// under it) and "Controller" with the GameController. They wake and start in that order, so
// the music is playing by the time the top bar opens and shows whether it is.
struct GameLaunch {
    Engine::Node* root = nullptr;
    Toolkit::UI::ViewMgr* viewMgr = nullptr;
    AudioMgr* audioMgr = nullptr;
    GameController* gameController = nullptr;
};

// Registers every component type of the game (the engine's, the views', the play screen's
// and the shell's) with a template registry.
void RegisterGameComponents(Engine::ComponentRegistry& registry);

// One registry of every component type of the game, made on first use and kept for the
// program's life: templates keep the reader functions they were parsed with.
Engine::ComponentRegistry& GameComponentRegistry();

// Starts the game in `scene`: registers the game's component types with the registry of
// `resources`; installs `resources`, `preferences` and `music` as the engine's current ones
// (the views load through the first, the settings live in the second); keeps `music` in step
// with game time (the main loop must not advance it as well); and makes the launch objects
// as the last root of the scene. The first frame (Scene::Step) then opens the first screens
// and starts the music; the first equation is shown at the end of that frame.
// Throws std::runtime_error when the assets hold no "UI/Game" template (or a faulty one).
GameLaunch LaunchGame(Engine::Scene& scene, Engine::Resources& resources,
                      Engine::PreferenceStore& preferences, Engine::MusicOutput& music);
