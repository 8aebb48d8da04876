#pragma once

#include "app/Options.h"
#include "app/StartupContext.h"

// Runs `matchsticks` as the options say: opens the window (or, for --screenshot, a window
// without a display), builds the scene with `setup`, plays the script if any, and runs frames
// until the window closes or the asked frames are done. Returns the exit status: 0 done,
// 1 a failure (no window, a failed script, an unwritable screenshot), 2 bad usage.
int RunApp(const AppOptions& options, const SceneSetup& setup);
