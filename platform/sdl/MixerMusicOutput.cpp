#include "platform/sdl/MixerMusicOutput.h"

#include <SDL_mixer.h>

#include <cmath>

#include "engine/log/Console.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

MixerMusicOutput::MixerMusicOutput(const RwFileSource& source) : assets(source) {}

MixerMusicOutput::~MixerMusicOutput() {
    Mix_HaltMusic();
    for (auto& [name, music] : tracks) {
        if (music) {
            Mix_FreeMusic(music);
        }
    }
}

Mix_Music* MixerMusicOutput::Load(const std::string& name) const {
    if (auto found = tracks.find(name); found != tracks.end()) {
        return found->second;
    }
    Mix_Music* music = nullptr;
    if (SDL_RWops* file = assets.Open(name)) {
        // The mixer streams from the file while it plays and closes it with the track.
        music = Mix_LoadMUS_RW(file, 1);
    }
    if (!music) {
        Engine::Console::Error("cannot load the music \"{0}\": {1}", name, LastError());
    }
    tracks.emplace(name, music);
    return music;
}

void MixerMusicOutput::Play(const Engine::AudioClip& clip) {
    Mix_HaltMusic();
    Mix_Music* music = Load(clip.name);
    if (music && Mix_PlayMusic(music, 1) != 0) {
        Engine::Console::Error("cannot play the music \"{0}\": {1}", clip.name, LastError());
    }
}

void MixerMusicOutput::Stop() {
    Mix_HaltMusic();
}

bool MixerMusicOutput::IsPlaying() const {
    return Mix_PlayingMusic() != 0;
}

float MixerMusicOutput::ClipLength(const Engine::AudioClip& clip) const {
    if (Mix_Music* music = Load(clip.name)) {
        const double seconds = Mix_MusicDuration(music);
        if (seconds > 0 && std::isfinite(seconds)) {
            return static_cast<float>(seconds);
        }
    }
    return clip.length > 0 && std::isfinite(clip.length) ? clip.length : 0.0f;
}

}  // namespace Sdl
