#pragma once

// The game's sound effects through the browser's Web Audio, and its buzzes through
// navigator.vibrate.
//  [x] Each clip read once from the packed assets and decoded once by the browser
//      (decodeAudioData); every WAVE file of the effects' folder is handed over when the front
//      end asks (PrepareAll, once the first frame is up, so the start-up spends nothing on
//      sound) and decoded as soon as the page has a context (its first touch), so an effect
//      starts in the frame of its event.
//  [x] Started at once on the page's shared context (PageAudio), over the music and over each
//      other; before the page's first press or key, and while the page is hidden, effects are
//      dropped (never kept to sound all at once later).
//  [x] A clip that cannot be read or decoded is one console line and stays silent.
//  [x] Vibrate where the browser has navigator.vibrate, once the page has been tapped (browsers
//      refuse it before); nothing where it has not.

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/EffectOutput.h"

namespace Engine {
class DirectoryFileSource;
}

namespace Web {

class WebAudioEffects final : public Engine::EffectOutput {
public:
    // The effects are the ".wav" files under `folder` of the assets ("sound").
    WebAudioEffects(const Engine::DirectoryFileSource& assets, std::string_view folder);
    WebAudioEffects(const WebAudioEffects&) = delete;
    WebAudioEffects& operator=(const WebAudioEffects&) = delete;

    // Hands every effect of the folder to the page ahead of its first use (again: nothing).
    void PrepareAll();

    void Play(const Engine::AudioClip& clip) override;
    void Vibrate(std::span<const std::uint16_t> pattern) override;

private:
    // Hands the clip's bytes to the page to decode, the first time it is named.
    void Prepare(const std::string& name);

    const Engine::DirectoryFileSource& assets;
    std::string folder;
    bool preparedAll = false;
    std::set<std::string, std::less<>> prepared;
};

}  // namespace Web
