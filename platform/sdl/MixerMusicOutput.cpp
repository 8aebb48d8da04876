/*
 * Plays one music clip at a time, by counting game time until Attach finds a usable mixer and
 * through SDL_mixer from then on. The mixer pointer is the switch: it is set once and not cleared,
 * and the playback calls test it to choose their side. On the mixer side, Play and ClipLength both
 * go through Load, which shares a small map of open tracks and a set of names that failed.
 */
#include "platform/sdl/MixerMusicOutput.h"

#include <cmath>

#include "engine/log/Console.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

MixerMusicOutput::MixerMusicOutput(const RwFileSource& source) : assets(source) {}

MixerMusicOutput::~MixerMusicOutput() {
    // Tracks are loaded only once there is a mixer, so without one there is nothing to free.
    if (!mixer) {
        return;
    }
    mixer->HaltMusic();
    FreeAllBut({});
}

// The caller halts the music first, or names the playing track as the one to keep.
void MixerMusicOutput::FreeAllBut(std::string_view keep) const {
    for (auto it = tracks.begin(); it != tracks.end();) {
        if (it->first == keep) {
            ++it;
            continue;
        }
        mixer->FreeMusic(it->second);  // closes its file
        it = tracks.erase(it);
    }
}

void MixerMusicOutput::Attach(const AudioDevice& device) {
    if (mixer || !device.Mixer()) {
        return;
    }
    mixer = device.Mixer();
    if (byGameTime.IsPlaying() && byGameTime.CurrentClip()) {
        const Engine::AudioClip clip = *byGameTime.CurrentClip();
        // The clip starts again from its beginning, not from where game time had reached.
        PlayOnMixer(clip);
    }
    byGameTime.Stop();
}

Mix_Music* MixerMusicOutput::Load(const std::string& name) const {
    if (auto found = tracks.find(name); found != tracks.end()) {
        return found->second;
    }
    if (unloadable.count(name) != 0) {
        return nullptr;  // said once already
    }
    Mix_Music* music = nullptr;
    if (SDL_RWops* file = assets.Open(name)) {
        // The mixer streams from the file while it plays and closes it with the track.
        music = mixer->LoadMUS_RW(file, 1);
    }
    if (!music) {
        Engine::Console::Error("cannot load the music \"{0}\": {1}", name, LastError());
        unloadable.emplace(name);
        return nullptr;
    }
    // Each loaded track holds its file open while it is kept: only the one playing and the one
    // asked about last stay.
    if (tracks.size() >= MostKept) {
        // With A playing and B measured, asking for C frees B, so A plays on and the map again
        // holds two.
        FreeAllBut(playing);
    }
    tracks.emplace(name, music);
    return music;
}

void MixerMusicOutput::PlayOnMixer(const Engine::AudioClip& clip) {
    mixer->HaltMusic();
    // The track that stopped closes its file.
    FreeAllBut(clip.name);
    playing = clip.name;
    Mix_Music* music = Load(clip.name);
    // One pass, no repeat, so IsPlaying turns false at the track's end.
    if (music && mixer->PlayMusic(music, 1) != 0) {
        Engine::Console::Error("cannot play the music \"{0}\": {1}", clip.name, LastError());
    }
}

void MixerMusicOutput::Play(const Engine::AudioClip& clip) {
    if (mixer) {
        PlayOnMixer(clip);
    } else {
        byGameTime.Play(clip);
    }
}

void MixerMusicOutput::Stop() {
    if (mixer) {
        mixer->HaltMusic();
        FreeAllBut({});
        playing.clear();
    }
    byGameTime.Stop();
}

bool MixerMusicOutput::IsPlaying() const {
    return mixer ? mixer->PlayingMusic() != 0 : byGameTime.IsPlaying();
}

float MixerMusicOutput::ClipLength(const Engine::AudioClip& clip) const {
    if (mixer && mixer->MusicDuration) {
        if (Mix_Music* music = Load(clip.name)) {
            const double seconds = mixer->MusicDuration(music);
            // An unknown duration comes back negative, and the clip's declared length is used
            // instead.
            if (seconds > 0 && std::isfinite(seconds)) {
                return static_cast<float>(seconds);
            }
        }
    }
    return byGameTime.ClipLength(clip);
}

void MixerMusicOutput::Advance(float dt) {
    if (!mixer) {
        byGameTime.Advance(dt);
    }
}

}  // namespace Sdl
