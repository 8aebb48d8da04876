#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Engine {
class MusicOutput;
}

// The background music: a random track from `clips`, played to its end, then the next random
// one, for as long as the music is on. Switching it on or off is saved as the music setting.
class AudioMgr : public Engine::Behaviour {
public:
    // The music player; the last one made wins.
    static AudioMgr* inst;

    // Where the tracks play; the engine's current music output when none is set.
    Engine::MusicOutput* source = nullptr;
    std::vector<Engine::AudioClip> clips;

    // Whether a track is playing at this moment.
    bool IsPlaying() const;
    // Music on: saved, then a random track.
    void Play();
    // Music off: no further track, silence, saved.
    void Stop();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::MusicOutput& Output() const;
    void RandomPlay();
    Engine::Routine WaitRandomPlayNext(float length);

    // The pending wait for the next track.
    Engine::RoutineHandle randomPlay;
};
