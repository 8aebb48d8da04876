/*
 * Sends both static calls to the same Installed slot, with HeadlessMusicOutput as its built-in
 * type, so that what SetCurrent installs is what Current returns.
 */
#include "engine/audio/MusicOutput.h"

#include "engine/audio/HeadlessMusicOutput.h"
#include "engine/runtime/Installed.h"

namespace Engine {

MusicOutput& MusicOutput::Current() {
    return Installed<MusicOutput, HeadlessMusicOutput>::Current();
}

MusicOutput* MusicOutput::SetCurrent(MusicOutput* output) {
    return Installed<MusicOutput, HeadlessMusicOutput>::Set(output);
}

}  // namespace Engine
