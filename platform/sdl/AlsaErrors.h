#pragma once

namespace Sdl {

// Keeps the ALSA library, which SDL loads for its audio driver, from printing its own error
// lines to the terminal (eight of them on a machine with no sound card). SDL still reports
// the failure, and the game says it once: "no sound device (...)". Does nothing where ALSA
// is not there to load.
void QuietAlsaErrors();

}  // namespace Sdl
