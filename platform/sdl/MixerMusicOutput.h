#pragma once

// The engine's music output on SDL2_mixer.
//  [x] One track at a time, streamed from the assets (the clip's name is its asset path).
//  [x] Until an audio device is open, and for good without one, it plays by game time like the
//      headless output; a clip playing when the device arrives starts on the mixer then.
//  [x] A track that cannot be loaded is one console error and plays for its declared length.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/HeadlessMusicOutput.h"
#include "engine/audio/MusicOutput.h"
#include "platform/sdl/RwFileSource.h"

// SDL_mixer's own name for its music type, declared here so that users of this header need
// not see SDL_mixer.
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier)

namespace Sdl {

class AudioDevice;
struct MixerLibrary;

// The engine's music output on SDL2_mixer: one track at a time, streamed from the assets
// (the clip's name is its asset path, "music/kindling.ogg").
//
// Until it is attached to an open audio device (the front end opens one after the first
// frame), and for good when there is none, it plays by game time like the headless output:
// a clip plays for its declared length, so the game's music player behaves the same with or
// without sound. A clip that is playing when the device arrives starts on the mixer then.
// A track that cannot be loaded is one console error; it does not play, and its length is the
// length the clip declares.
class MixerMusicOutput final : public Engine::MusicOutput {
public:
    explicit MixerMusicOutput(const RwFileSource& assets);
    ~MixerMusicOutput() override;
    MixerMusicOutput(const MixerMusicOutput&) = delete;
    MixerMusicOutput& operator=(const MixerMusicOutput&) = delete;

    // Plays through `device` from now on if it is open (it must outlive this output).
    void Attach(const AudioDevice& device);
    // The music goes to the mixer (else it plays by game time).
    bool OnMixer() const { return mixer != nullptr; }

    void Play(const Engine::AudioClip& clip) override;
    void Stop() override;
    bool IsPlaying() const override;
    float ClipLength(const Engine::AudioClip& clip) const override;
    void Advance(float dt) override;

private:
    // The loaded track, or nullptr (reported once).
    Mix_Music* Load(const std::string& name) const;
    void PlayOnMixer(const Engine::AudioClip& clip);
    // Frees every loaded track but the one named (none for an empty name).
    void FreeAllBut(std::string_view keep) const;

    static constexpr std::size_t MostKept = 2;

    const RwFileSource& assets;
    const MixerLibrary* mixer = nullptr;
    Engine::HeadlessMusicOutput byGameTime;
    // At most MostKept; a track is freed, and its file closed, once it has stopped playing.
    mutable std::map<std::string, Mix_Music*, std::less<>> tracks;
    mutable std::set<std::string, std::less<>> unloadable;
    std::string playing;
};

}  // namespace Sdl
