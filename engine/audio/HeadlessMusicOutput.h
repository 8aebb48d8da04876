#pragma once

#include "engine/audio/MusicOutput.h"

namespace Engine {

// Plays nothing audible: a clip counts as playing from Play until its length of game time has
// passed through Advance. Lengths that are negative or not a number count as zero.
class HeadlessMusicOutput final : public MusicOutput {
public:
    void Play(const AudioClip& clip) override;
    void Stop() override;
    bool IsPlaying() const override { return playing; }
    float ClipLength(const AudioClip& clip) const override;

    // A negative or non-finite dt is std::out_of_range.
    void Advance(float dt) override;

    // The clip last given to Play (kept after it ends or stops), or nullptr before any.
    const AudioClip* CurrentClip() const { return hasClip ? &clip : nullptr; }
    // Seconds of the current clip played so far.
    double Position() const { return position; }
    // How many times Play was called.
    int PlayCount() const { return playCount; }

private:
    AudioClip clip;
    bool hasClip = false;
    bool playing = false;
    double position = 0;
    double length = 0;
    int playCount = 0;
};

}  // namespace Engine
