#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicOutput.h"
#include "engine/core/Scene.h"
#include "platform/sdl/AssetPath.h"
#include "platform/sdl/KeyActions.h"
#include "platform/sdl/PictureCache.h"

// What the front end hands the game when it starts: the scene to build (its canvas is
// 1080 x 1920 reference units, scaled into the window), the desktop keys to bind, the place
// for made-up pictures, the assets, where the settings live, and the music.
struct StartupContext {
    Engine::Scene& scene;
    Sdl::KeyActions& keys;
    Sdl::PictureCache& pictures;
    const Sdl::RwFileSource& assets;
    std::filesystem::path assetDirectory;
    // Where the preference store keeps its file; empty when the system has no such place
    // (the settings then last for this run only).
    std::filesystem::path prefsDirectory;
    // The background tracks of music/tracks.json, in file order.
    std::vector<Engine::AudioClip> musicTracks;
    Engine::MusicOutput& music;
};

// Builds the scene the app shows, before its first frame.
using SceneSetup = std::function<void(StartupContext&)>;
