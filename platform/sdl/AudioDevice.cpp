/*
 * Opens the mixer on the system's sound driver and falls back to SDL's dummy driver when that
 * fails. Each TryOpen either leaves everything open or undoes its own work, so the constructor can
 * simply try twice.
 */
#include "platform/sdl/AudioDevice.h"

#include <SDL.h>

#include "engine/log/Console.h"
#include "platform/sdl/AlsaErrors.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {
// 23 ms a buffer: no music lag worth hearing, and a quick close on the silent driver.
constexpr int ChunkSamples = 1024;
}  // namespace

AudioDevice::AudioDevice() : mixer(MixerLibrary::Get()) {
    if (!mixer) {
        return;
    }
    mixer->Init(MIX_INIT_OGG);
    // The handler has to be in place before SDL's audio driver starts calling ALSA.
    QuietAlsaErrors();
    if (TryOpen()) {
        return;
    }
    // Copied now, because the second attempt can overwrite SDL's error text.
    const std::string reason = LastError();
    Close();
    // Override priority makes the dummy driver win even over one named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (TryOpen()) {
        Engine::Console::Warning("no sound device ({0}); the music plays silently", reason);
        return;
    }
    Engine::Console::Warning("no audio at all ({0}); the music is off", LastError());
    Close();
}

AudioDevice::~AudioDevice() {
    Close();
    if (mixer) {
        mixer->Quit();
    }
}

bool AudioDevice::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // Subsystem initialised: count it so Close() balances it even if the mixer fails.
    open = true;
    if (mixer->OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, ChannelCount, ChunkSamples) != 0) {
        // Shutting the subsystem down may change the error, so the mixer's reason is saved and set
        // again for the constructor to report.
        const std::string reason = LastError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open = false;
        SDL_SetError("%s", reason.c_str());
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    silent = driver == "dummy" || driver == "disk";
    return true;
}

void AudioDevice::Close() {
    if (open) {
        mixer->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    open = false;
    driver.clear();
}

}  // namespace Sdl
