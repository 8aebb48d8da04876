/*
 * Keeps music going as a chain: RandomPlay starts a clip and a routine that waits for the clip's
 * length and then calls RandomPlay again. `randomPlay` holds that single pending wait, so stopping
 * it breaks the chain. Play and Stop also change the shared settings record and save it, which
 * requires Setting::Load to have run before any of this, Start included.
 */
#include "game/AudioMgr.h"

#include "engine/audio/MusicOutput.h"
#include "engine/log/Console.h"
#include "engine/random/Random.h"
#include "game/Setting.h"

AudioMgr* AudioMgr::inst = nullptr;

void AudioMgr::Awake() {
    inst = this;
}

void AudioMgr::Start() {
    if (Setting::Config().openMusic) {
        RandomPlay();
    }
}

void AudioMgr::OnDestroy() {
    randomPlay.Stop();
    // Another AudioMgr may have taken `inst` in its Awake since; its pointer must survive this
    // one's end.
    if (inst == this) {
        inst = nullptr;
    }
}

Engine::MusicOutput& AudioMgr::Output() const {
    return source ? *source : Engine::MusicOutput::Current();
}

bool AudioMgr::IsPlaying() const {
    return Output().IsPlaying();
}

void AudioMgr::Play() {
    Setting::Config().openMusic = true;
    Setting::Save();
    RandomPlay();
}

void AudioMgr::Stop() {
    randomPlay.Stop();
    randomPlay = {};
    Output().Stop();
    Setting::Config().openMusic = false;
    Setting::Save();
}

void AudioMgr::RandomPlay() {
    if (clips.empty()) {
        Engine::Console::Error("没有音乐曲目，无法播放");
        return;
    }
    // One wait at a time, whoever asks for a new track.
    randomPlay.Stop();
    const Engine::AudioClip& clip =
        clips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))];
    Engine::MusicOutput& output = Output();
    output.Play(clip);
    randomPlay = StartRoutine(WaitRandomPlayNext(output.ClipLength(clip)));
}

Engine::Routine AudioMgr::WaitRandomPlayNext(float length) {
    co_await Engine::Seconds(length);
    // This routine is ending: forget its handle so the next track does not stop it midway.
    randomPlay = {};
    RandomPlay();
}
