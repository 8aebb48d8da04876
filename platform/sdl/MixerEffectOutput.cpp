/*
 * Plays short sounds through the mixer and caches every load result by clip name, failures
 * included. Nothing is loaded or played until Attach has stored a mixer, and the first mixer
 * stored stays for the life of the object.
 */
#include "platform/sdl/MixerEffectOutput.h"

#include "engine/log/Console.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

MixerEffectOutput::MixerEffectOutput(const RwFileSource& source) : assets(source) {}

MixerEffectOutput::~MixerEffectOutput() {
    if (!mixer) {
        return;
    }
    for (auto& [name, chunk] : chunks) {
        if (chunk) {
            mixer->FreeChunk(chunk);  // halts the channels that play it
        }
    }
}

void MixerEffectOutput::Attach(const AudioDevice& device) {
    // HasEffects is checked here once, so the other methods can call the effect functions after
    // testing only that the mixer is set.
    if (mixer || !device.Mixer() || !device.Mixer()->HasEffects()) {
        return;
    }
    mixer = device.Mixer();
}

Mix_Chunk* MixerEffectOutput::Load(const std::string& name) {
    if (auto found = chunks.find(name); found != chunks.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* file = assets.Open(name)) {
        chunk = mixer->LoadWAV_RW(file, 1);  // read whole, then closed
    }
    if (!chunk) {
        Engine::Console::Error("cannot load the sound \"{0}\": {1}", name, LastError());
    }
    // A null chunk is stored too, so a missing sound is neither opened nor reported again.
    chunks.emplace(name, chunk);
    return chunk;
}

void MixerEffectOutput::Play(const Engine::AudioClip& clip) {
    if (!mixer) {
        return;
    }
    Mix_Chunk* chunk = Load(clip.name);
    // With every channel busy the effect is skipped: the next one comes a moment later.
    if (chunk) {
        // The arguments ask for the first free channel, no repeats and no time limit.
        mixer->PlayChannelTimed(-1, chunk, 0, -1);
    }
}

int MixerEffectOutput::PlayingCount() const {
    return mixer ? mixer->Playing(-1) : 0;
}

}  // namespace Sdl
