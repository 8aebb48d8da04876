#include "launch/HeadlessGame.h"

#include "engine/audio/MusicOutput.h"
#include "engine/log/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/FileSource.h"

namespace {

// Registries live as long as the program: templates keep the reader functions they were
// parsed with.
Engine::ComponentRegistry& GameRegistry() {
    static Engine::ComponentRegistry registry = [] {
        Engine::ComponentRegistry made;
        RegisterGameComponents(made);
        return made;
    }();
    return registry;
}

}  // namespace

HeadlessGame::HeadlessGame(std::shared_ptr<const Engine::FileSource> assets,
                           Engine::PreferenceStore& preferences)
    : resources(std::move(assets), GameRegistry()),
      previousResources(Engine::Resources::Current()),
      previousPreferences(Engine::PreferenceStore::SetCurrent(nullptr)),
      previousMusic(Engine::MusicOutput::SetCurrent(nullptr)),
      consoleWasEnabled(Engine::Console::Enabled()),
      scene(std::make_unique<Engine::Scene>()) {
    launch = LaunchGame(*scene, resources, preferences, music);
}

HeadlessGame::HeadlessGame(const std::filesystem::path& assetDirectory,
                           Engine::PreferenceStore& preferences)
    : HeadlessGame(std::make_shared<Engine::DirectoryFileSource>(assetDirectory), preferences) {}

HeadlessGame::~HeadlessGame() {
    scene.reset();
    Engine::Resources::SetCurrent(previousResources);
    Engine::PreferenceStore::SetCurrent(previousPreferences);
    Engine::MusicOutput::SetCurrent(previousMusic);
    Engine::Console::SetEnabled(consoleWasEnabled);
}

void HeadlessGame::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        scene->Step(dt);
    }
}
