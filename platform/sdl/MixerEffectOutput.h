#pragma once

// The engine's sound effects on SDL2_mixer.
//  [x] Each clip (a WAVE file) loaded once and played on a free channel, over the music.
//  [x] Dropped until an audio device is open, and for good without one.
//  [x] A clip that cannot be loaded is one console error and stays silent.

#include <map>
#include <string>

#include "engine/audio/EffectOutput.h"
#include "platform/sdl/RwFileSource.h"

struct Mix_Chunk;

namespace Sdl {

class AudioDevice;
struct MixerLibrary;

// The engine's sound effects on SDL2_mixer: each clip is loaded once from the assets (a WAVE
// file, "sound/pickup.wav") and played on a free channel of the mixer, over the music. Until
// it is attached to an open audio device, and for good without one, effects are dropped. A clip
// that cannot be loaded is one console error and stays silent.
class MixerEffectOutput final : public Engine::EffectOutput {
public:
    explicit MixerEffectOutput(const RwFileSource& assets);
    ~MixerEffectOutput() override;
    MixerEffectOutput(const MixerEffectOutput&) = delete;
    MixerEffectOutput& operator=(const MixerEffectOutput&) = delete;

    // Plays through `device` from now on if it is open and its mixer can play effects (the
    // device must outlive this output).
    void Attach(const AudioDevice& device);
    bool OnMixer() const { return mixer != nullptr; }

    void Play(const Engine::AudioClip& clip) override;
    // Effects sounding at this moment (0 when not on the mixer).
    int PlayingCount() const;

private:
    Mix_Chunk* Load(const std::string& name);

    const RwFileSource& assets;
    const MixerLibrary* mixer = nullptr;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
};

}  // namespace Sdl
