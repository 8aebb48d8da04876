/*
 * Starts the game in the front end's scene and picks which set-up function builds that scene.
 */
#include "app/GameStartup.h"

#include "app/DemoScene.h"
#include "app/DesktopAutoplay.h"
#include "host/GameKeys.h"

void StartGame(StartupContext& context) {
    StartGameWithKeys(context);
}

GameLaunch StartGameWithKeys(StartupContext& context) {
    return Host::LaunchGameWithKeys(context.scene, context.keys, context.resources, context.prefs,
                                    context.music);
}

// The demo is tested first, so it wins if both flags are set.
SceneSetup GameSceneSetup(bool demo, bool autoplay) {
    if (demo) {
        return BuildDemoScene;
    }
    if (autoplay) {
        return StartWatchedAutoplay;
    }
    return StartGame;
}
