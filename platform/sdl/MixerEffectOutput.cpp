#include "platform/sdl/MixerEffectOutput.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/WaveShape.h"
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
    std::string refusal;
    if (SDL_RWops* file = assets.Open(name)) {
        // The mixer converts the whole sound to the device's format as it loads it: a few bytes
        // at a low rate can become hundreds of megabytes. The header says how many first.
        std::array<std::uint8_t, 4096> head{};
        const std::size_t got = SDL_RWread(file, head.data(), 1, head.size());
        const Sint64 size = SDL_RWsize(file);
        const auto shape = Engine::ReadWaveShape(
            std::span(head).first(got), size > 0 ? static_cast<std::uint64_t>(size) : 0, refusal);
        if (shape) {
            refusal = Engine::EffectRefusal(*shape, AudioDevice::SampleRate,
                                            AudioDevice::ChannelCount, AudioDevice::SampleBytes)
                          .value_or("");
        }
        if (refusal.empty() && SDL_RWseek(file, 0, RW_SEEK_SET) == 0) {
            chunk = mixer->LoadWAV_RW(file, 1);  // read whole, then closed
        } else {
            SDL_RWclose(file);
        }
    }
    if (!chunk) {
        Engine::Console::Error("cannot load the sound \"{0}\": {1}", name,
                               refusal.empty() ? LastError() : refusal);
    }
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
