#pragma once

// SDL2_mixer, loaded at run time.
//  [x] Loaded when the music starts, not with the program, so its codecs do not delay the
//      first frame.
//  [x] Without the library, or with one too old, no sound; the game plays on.

// Types and signatures only: the library itself is loaded at run time.
#include <SDL_mixer.h>

namespace Sdl {

// SDL2_mixer, loaded when the music starts rather than with the program: its codecs bring two
// dozen libraries whose loading would be a quarter of the time to the first frame. Without
// the library (or with one too old) there is no sound, and the game plays on.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_MusicDuration) MusicDuration = nullptr;  // since 2.6; may stay null
    // Sound effects; all four or none (then the effects stay silent).
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;

    bool HasEffects() const { return LoadWAV_RW && FreeChunk && PlayChannelTimed && Playing; }

    // The library, loaded at the first call and kept for the rest of the process; nullptr,
    // with one console warning, when it cannot be loaded.
    static const MixerLibrary* Get();
};

}  // namespace Sdl
