#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/HeadlessMusicOutput.h"
#include "engine/core/Scene.h"
#include "engine/resources/Fwd.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/CurrentServices.h"
#include "launch/GameLaunch.h"

namespace Engine {
class PreferenceStore;
}  // namespace Engine

// The whole game without a window: a scene, resources over the assets, a headless music
// output, and the launch objects, on a given preference store (the same store across two
// HeadlessGames is a restart). Frames are stepped by hand. The engine's current resources,
// store, music output and console switch are put back when it goes.
class HeadlessGame {
public:
    HeadlessGame(std::shared_ptr<const Engine::FileSource> assets,
                 Engine::PreferenceStore& preferences);
    HeadlessGame(const std::filesystem::path& assetDirectory, Engine::PreferenceStore& preferences);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine::Scene& GetScene() { return *scene; }
    Engine::Resources& GetResources() { return resources; }
    Engine::HeadlessMusicOutput& Music() { return music; }
    const GameLaunch& Launch() const { return launch; }

    // Runs `frames` frames of `dt` seconds.
    void Step(int frames = 1, float dt = 1.0f / 60);

private:
    Engine::HeadlessMusicOutput music;
    Engine::Resources resources;
    Engine::CurrentServices services;  // before the scene, which goes first
    std::unique_ptr<Engine::Scene> scene;
    GameLaunch launch;
};
