/*
 * Builds the running game from a template. LaunchGame registers the component types, installs the
 * services, instantiates the template and looks up the three components the rest of the program
 * needs. The order matters: the template names its components by registered type, and what it
 * creates may ask for the current services. It hands out the addresses of the services, so the
 * caller must keep them alive as long as the game uses them.
 */
#include "launch/GameLaunch.h"

#include <stdexcept>
#include <string>

#include "engine/audio/MusicClock.h"
#include "engine/audio/MusicOutput.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateError.h"
#include "game/AudioMgr.h"
#include "game/SmallViewComponents.h"
#include "launch/GameController.h"
#include "play/PlayComponents.h"
#include "views/ViewComponents.h"
#include "views/ViewMgr.h"

namespace {

constexpr const char* kLaunchTemplate = "UI/Game";

}  // namespace

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    Engine::ComponentRegistry::RegisterEngineTypes(registry);
    Toolkit::UI::RegisterViewComponents(registry);
    RegisterPlayComponents(registry);
    RegisterSmallViewComponents(registry);
    registry.Register<GameController>("GameController");
}

Engine::ComponentRegistry& GameComponentRegistry() {
    // The initialiser of a function's static variable runs once, even when several threads make
    // the first call, so each type is registered here a single time.
    static Engine::ComponentRegistry registry = [] {
        Engine::ComponentRegistry made;
        RegisterGameComponents(made);
        return made;
    }();
    return registry;
}

GameLaunch LaunchGame(Engine::Scene& scene, Engine::Resources& resources,
                      Engine::PreferenceStore& preferences, Engine::MusicOutput& music) {
    RegisterGameComponents(resources.Registry());
    Engine::Resources::SetCurrent(&resources);
    Engine::PreferenceStore::SetCurrent(&preferences);
    Engine::MusicOutput::SetCurrent(&music);
    scene.System<Engine::MusicClock>();  // advances the current output, installed above

    Engine::Node* root = nullptr;
    try {
        root = resources.Instantiate(kLaunchTemplate, scene);
    } catch (const Engine::TemplateError& error) {
        // Rethrown as the exception type the header promises, so a caller need not know the
        // template errors.
        throw std::runtime_error(error.what());
    }
    if (!root) {
        throw std::runtime_error(std::string("the assets hold no launch template ") +
                                 kLaunchTemplate);
    }
    GameLaunch launch;
    launch.root = root;
    launch.gameController = root->GetComponentInChildren<GameController>(true);
    launch.viewMgr = root->GetComponentInChildren<Toolkit::UI::ViewMgr>(true);
    launch.audioMgr = root->GetComponentInChildren<AudioMgr>(true);
    if (!launch.gameController || !launch.viewMgr || !launch.audioMgr) {
        // A launch without all three parts is switched off and destroyed before the throw, so no
        // half-made game goes on running in the caller's scene.
        root->SetActive(false);
        root->Destroy();
        throw std::runtime_error(std::string(kLaunchTemplate) +
                                 " needs a GameController, a ViewMgr and an AudioMgr");
    }
    // Set before the first frame, when the player starts its first track.
    launch.audioMgr->source = &music;
    return launch;
}
