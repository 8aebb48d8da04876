/*
 * Sets up a complete game that runs with no window and advances only when Step is called. The
 * constructor has the shared engine services remembered, then launches the game into its own
 * scene, and the destructor lets the members' order undo it all.
 */
#include "launch/HeadlessGame.h"

#include "engine/audio/MusicOutput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/resources/FileSource.h"

namespace {}  // namespace

HeadlessGame::HeadlessGame(std::shared_ptr<const Engine::FileSource> assets,
                           Engine::PreferenceStore& preferences)
    : resources(std::move(assets), GameComponentRegistry()),
      scene(std::make_unique<Engine::Scene>()) {
    // This comes before LaunchGame so that the services put back at the end are the ones from
    // before this game started.
    services.Keep<Engine::Resources>()
        .Keep<Engine::PreferenceStore>()
        .Keep<Engine::MusicOutput>()
        .KeepConsole();
    // Assigned in the body, not the initialiser list, because the services must be kept first.
    launch = LaunchGame(*scene, resources, preferences, music);
}

HeadlessGame::HeadlessGame(const std::filesystem::path& assetDirectory,
                           Engine::PreferenceStore& preferences)
    : HeadlessGame(std::make_shared<Engine::DirectoryFileSource>(assetDirectory), preferences) {}

// The scene goes before the services it used are put back (the members' order).
HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        scene->Step(dt);
    }
}
