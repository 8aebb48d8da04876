/*
 * Passes each frame's dt to the output, if one is set.
 */
#include "shell/MusicClock.h"

#include "engine/audio/MusicOutput.h"

void MusicClock::Animate(float deltaTime) {
    if (output) {
        output->Advance(deltaTime);
    }
}
