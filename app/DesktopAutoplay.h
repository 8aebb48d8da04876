#pragma once

#include <filesystem>
#include <string>

#include "app/StartupContext.h"

// `matchsticks --autoplay`: the game with the solver playing it through the screen, at a pace a
// person can follow. When the run ends its summary is printed (standard output for a full run,
// standard error with the reason otherwise, or with the count of console error lines), and
// a moment later the app ends with status 0 for a full run, 1 otherwise.
void StartWatchedAutoplay(StartupContext& context);

// `matchsticks --autoplay --headless`: the same without a window or a sound device, frames
// stepped as fast as they run. Settings live in memory unless `prefsDirectory` is given.
// Returns the exit status (0 a full run to the end view with no console error line, else 1).
// Labels are laid out with the window's font (`fontFile`, or the built-in one), so the run
// sees the lines a window would show.
int RunHeadlessAutoplay(const std::filesystem::path& assetDirectory,
                        const std::filesystem::path& prefsDirectory,
                        const std::string& fontFile = {});
