#pragma once

// The game's music through the browser's Web Audio.
//  [x] One clip at a time, fetched beside the page (the asset path as a relative address) and
//      decoded by the browser (decodeAudioData), each track once, on the page's shared
//      context (PageAudio).
//  [x] Silent until the page's first press or key, as browsers require, and not fetched
//      before then: a track asked for earlier (or still downloading) joins the game's clock
//      where it is when it can.
//  [x] Paused with the page (Pause/Resume) while it is hidden.
//  [x] Playing and ending by game time, like the headless output, so the game's music
//      player and the top bar see the same state whether sound plays or not; with no Web
//      Audio at all the game plays on silently.

#include "engine/audio/HeadlessMusicOutput.h"
#include "engine/audio/MusicOutput.h"

namespace Web {

class WebAudioMusic final : public Engine::MusicOutput {
public:
    WebAudioMusic();
    ~WebAudioMusic() override;
    WebAudioMusic(const WebAudioMusic&) = delete;
    WebAudioMusic& operator=(const WebAudioMusic&) = delete;

    void Play(const Engine::AudioClip& clip) override;
    void Stop() override;
    bool IsPlaying() const override { return clock.IsPlaying(); }
    float ClipLength(const Engine::AudioClip& clip) const override {
        return clock.ClipLength(clip);
    }
    void Advance(float dt) override;

    void Pause();
    void Resume();
    // Seconds of the current clip played by game time.
    double Position() const { return clock.Position(); }

    // The output the page's sound follows (the last one made).
    static WebAudioMusic* playing;

private:
    Engine::HeadlessMusicOutput clock;
};

}  // namespace Web
