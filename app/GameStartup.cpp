#include "app/GameStartup.h"

#include "app/DemoScene.h"

// The front end's own scene stands in for the game until the game's start-up exists; the
// game's start-up then takes its place here (see the app's notes in README.md).
SceneSetup GameSceneSetup() {
    return BuildDemoScene;
}
