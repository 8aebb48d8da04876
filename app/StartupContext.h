#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicOutput.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "host/KeyActions.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/RwFileSource.h"

// What the front end hands the game when it starts: the scene to build (its canvas is
// 1080 x 1920 reference units, scaled into the window), the desktop keys to bind, the place
// for made-up pictures, the assets and the resources loaded from them, the preference store,
// and the music. The resources and the preference store are also the engine's current ones
// (Resources::Current(), PreferenceStore::Current()) for the whole run; the store is flushed
// by the engine's quit hooks when the window closes.
struct StartupContext {
    Engine::Scene& scene;
    Host::KeyActions& keys;
    Sdl::PictureCache& pictures;
    const Sdl::RwFileSource& assets;
    Engine::Resources& resources;
    Engine::PreferenceStore& prefs;
    std::filesystem::path assetDirectory;
    // Where the preference store keeps its file; empty when the system has no such place
    // (the store then lives in memory and the settings last for this run only).
    std::filesystem::path prefsDirectory;
    // The background tracks of music/tracks.json, in file order.
    std::vector<Engine::AudioClip> musicTracks;
    Engine::MusicOutput& music;
    // Ends the run after the current frame with this exit status (set by the app).
    std::function<void(int status)> finish = {};
};

// Builds the scene the app shows, before its first frame.
using SceneSetup = std::function<void(StartupContext&)>;
