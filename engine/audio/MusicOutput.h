#pragma once

#include "engine/audio/AudioClip.h"

namespace Engine {

// Where music goes: one clip at a time. The SDL backend plays through the mixer; the headless
// one (HeadlessMusicOutput) plays by game time so tests and screenshot runs are deterministic.
class MusicOutput {
public:
    virtual ~MusicOutput() = default;

    // Starts the clip from its beginning, replacing whatever played.
    virtual void Play(const AudioClip& clip) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    // The clip's length in seconds, as this output will play it.
    virtual float ClipLength(const AudioClip& clip) const = 0;

    // Game time has moved on by dt seconds. The frame loop calls this every frame; outputs that
    // play in real time have nothing to do.
    virtual void Advance(float dt) { static_cast<void>(dt); }

    // The output the game plays through: the installed one, or a built-in headless output.
    static MusicOutput& Current();

    // Installs an output (not owned); nullptr restores the built-in one. Returns the previously
    // installed output, or nullptr if it was the built-in one.
    static MusicOutput* SetCurrent(MusicOutput* output);
};

}  // namespace Engine
