/*
 * Finds SDL2_mixer at run time and fills a table of function pointers that callers use in place of
 * linked functions. Loading has three outcomes: no table at all when the library or a music
 * function is missing, a table without effects, or a full one. Get caches whichever came out.
 */
#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

#include <string>

#include "engine/log/Console.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {

constexpr const char* LibraryNames[] = {
#if defined(_WIN32)
    "SDL2_mixer.dll",
#elif defined(__APPLE__)
    "libSDL2_mixer-2.0.0.dylib",
    "SDL2_mixer.framework/SDL2_mixer",
#else
    "libSDL2_mixer-2.0.so.0",
    "libSDL2_mixer.so",
#endif
};

// The field's own type supplies the signature for the cast. A name that is not found leaves the
// field null.
template <class F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

const MixerLibrary* Load() {
    void* library = nullptr;
    for (const char* name : LibraryNames) {
        // Names are tried in order and the first that loads wins.
        if ((library = SDL_LoadObject(name))) {
            break;
        }
    }
    if (!library) {
        Engine::Console::Warning("no SDL2_mixer ({0}); the game has no sound", LastError());
        return nullptr;
    }
    static MixerLibrary mixer;
    // The chain stops at the first missing function, so the error text in the warning below
    // concerns that one.
    const bool complete = Resolve(library, "Mix_Init", mixer.Init) &&
                          Resolve(library, "Mix_Quit", mixer.Quit) &&
                          Resolve(library, "Mix_OpenAudio", mixer.OpenAudio) &&
                          Resolve(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                          Resolve(library, "Mix_LoadMUS_RW", mixer.LoadMUS_RW) &&
                          Resolve(library, "Mix_FreeMusic", mixer.FreeMusic) &&
                          Resolve(library, "Mix_PlayMusic", mixer.PlayMusic) &&
                          Resolve(library, "Mix_HaltMusic", mixer.HaltMusic) &&
                          Resolve(library, "Mix_PlayingMusic", mixer.PlayingMusic);
    if (!complete) {
        Engine::Console::Warning(
            "SDL2_mixer lacks what the game needs ({0}); the game has no "
            "sound",
            LastError());
        SDL_UnloadObject(library);
        return nullptr;
    }
    // The result is ignored because this function is optional; MixerMusicOutput checks the pointer
    // before using it.
    Resolve(library, "Mix_MusicDuration", mixer.MusicDuration);
    if (!(Resolve(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW) &&
          Resolve(library, "Mix_FreeChunk", mixer.FreeChunk) &&
          Resolve(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
          Resolve(library, "Mix_Playing", mixer.Playing))) {
        // Clearing this one pointer is enough to make HasEffects false, even if some of the other
        // three were found.
        mixer.LoadWAV_RW = nullptr;  // no effects, the music plays on
    }
    // Kept loaded to the end: its audio thread and codecs must not vanish under it.
    return &mixer;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // The static is initialised once, even with several threads calling. A failed load is
    // remembered as nullptr and not tried again.
    static const MixerLibrary* const loaded = Load();
    return loaded;
}

}  // namespace Sdl
