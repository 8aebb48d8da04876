#pragma once

#include "app/StartupContext.h"

// The set-up the app runs to build its scene before the first frame.
SceneSetup GameSceneSetup();
