#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Where sound effects go: short clips played over the music and over each other, each once,
// with nothing to stop or wait for. The SDL backend plays them on the mixer's channels; the
// built-in headless one (HeadlessEffectOutput) only counts them, so tests can hear what
// played. Where the device can, an effect is felt as well (Vibrate).
class EffectOutput {
public:
    virtual ~EffectOutput() = default;

    // Starts the clip (its name is its asset path, "sound/pickup.wav").
    virtual void Play(const AudioClip& clip) = 0;
    // A short buzz of the device, felt with an effect: milliseconds on, off, on, ... Outputs on
    // devices that cannot vibrate (a desktop) leave it.
    virtual void Vibrate(std::span<const std::uint16_t> pattern) { static_cast<void>(pattern); }

    // The output the game plays through: the installed one, or a built-in headless output.
    static EffectOutput& Current();
    // Installs an output (not owned); nullptr restores the built-in one. Returns the previously
    // installed output, or nullptr if it was the built-in one.
    static EffectOutput* SetCurrent(EffectOutput* output);
};

}  // namespace Engine
