#pragma once

#include <map>
#include <string>

#include "engine/audio/MusicOutput.h"
#include "platform/sdl/RwFileSource.h"

typedef struct _Mix_Music Mix_Music;

namespace Sdl {

// The engine's music output on SDL2_mixer: one track at a time, streamed from the assets
// (the clip's name is its asset path, "music/kindling.ogg"). Needs an open AudioDevice.
// A track that cannot be loaded is one console error; it then does not play, and its length
// is the length the clip declares.
class MixerMusicOutput final : public Engine::MusicOutput {
public:
    explicit MixerMusicOutput(const RwFileSource& assets);
    ~MixerMusicOutput() override;
    MixerMusicOutput(const MixerMusicOutput&) = delete;
    MixerMusicOutput& operator=(const MixerMusicOutput&) = delete;

    void Play(const Engine::AudioClip& clip) override;
    void Stop() override;
    bool IsPlaying() const override;
    float ClipLength(const Engine::AudioClip& clip) const override;

private:
    // The loaded track, or nullptr (reported once).
    Mix_Music* Load(const std::string& name) const;

    const RwFileSource& assets;
    mutable std::map<std::string, Mix_Music*, std::less<>> tracks;
};

}  // namespace Sdl
