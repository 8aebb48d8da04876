/*
 * Simulates playback by arithmetic alone: Play rewinds and takes a usable length, Advance adds
 * game time until that length is reached, and Stop clears only the playing flag, so the position
 * survives it.
 */
#include "engine/audio/HeadlessMusicOutput.h"

#include <cmath>
#include <stdexcept>

#include "engine/log/Format.h"

namespace Engine {

float HeadlessMusicOutput::ClipLength(const AudioClip& asked) const {
    return std::isfinite(asked.length) && asked.length > 0 ? asked.length : 0.0f;
}

void HeadlessMusicOutput::Play(const AudioClip& newClip) {
    clip = newClip;
    hasClip = true;
    position = 0;
    length = ClipLength(newClip);
    // A clip of zero length never plays, yet it still becomes the current clip and is counted.
    playing = length > 0;
    ++playCount;
}

void HeadlessMusicOutput::Stop() {
    playing = false;
}

void HeadlessMusicOutput::Advance(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        throw std::out_of_range(Format("Advance: dt must be a finite time >= 0, not {0}", dt));
    }
    if (!playing) {
        return;
    }
    position += dt;
    if (position >= length) {
        position = length;
        playing = false;
    }
}

}  // namespace Engine
