#include "platform/web/WebAudioMusic.h"

#include <emscripten.h>

#include "engine/resources/FileSource.h"
#include "platform/web/PageAudio.h"

namespace Web {

namespace {

// clang-format off
EM_JS(void, AudioPlay, (const char* name), {
    const audio = Module.matchsticksAudio;
    if (!audio || !audio.available) return;
    const url = UTF8ToString(name);
    if (audio.source) { try { audio.source.stop(); } catch (e) {} audio.source = null; }
    audio.wanted = url;
    if (!audio.music) audio.music = new Map();
    const start = (buffer) => {
        if (audio.wanted !== url) return;
        // Hidden again meanwhile: it starts when the page shows.
        if (!audio.running()) { audio.whenRunning.push(() => start(buffer)); return; }
        if (audio.source) { try { audio.source.stop(); } catch (e) {} audio.source = null; }
        // Where the game's clock is in the track: sound that could not start on time (the
        // first tap, the download) joins it there.
        const offset = Module['_WebMusicPosition']();
        if (!(offset < buffer.duration)) return;
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.context.destination);
        source.start(0, Math.max(0, offset));
        audio.source = source;
    };
    // Fetched only once the sound can be heard: a visitor who never taps downloads no music.
    const load = () => {
        if (audio.wanted !== url) return;
        let buffer = audio.music.get(url);
        if (!buffer) {
            buffer = fetch(url)
                .then((response) => {
                    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
                    return response.arrayBuffer();
                })
                .then((bytes) => {
                    // Fetched past the service worker (the first visit, before it answers for
                    // the page): it keeps the track from the browser's copy.
                    const workers = navigator.serviceWorker;
                    if (workers && !workers.controller) {
                        workers.getRegistration().then((registration) => {
                            const worker = registration && registration.active;
                            if (worker) worker.postMessage('keep-used');
                        }).catch(() => {});
                    }
                    return bytes;
                })
                .then((bytes) => new Promise((resolve, reject) =>
                    audio.context.decodeAudioData(bytes, resolve, reject)));
            audio.music.set(url, buffer);
            buffer.catch((e) => {
                audio.music.delete(url);
                console.warn('music: cannot play ' + url + ': ' + (e && e.message ? e.message : e));
            });
        }
        buffer.then(start, () => {});
    };
    if (audio.running()) {
        load();
    } else {
        audio.whenRunning.push(load);
    }
});

EM_JS(void, AudioStop, (), {
    const audio = Module.matchsticksAudio;
    if (!audio) return;
    audio.wanted = null;
    if (audio.source) { try { audio.source.stop(); } catch (e) {} audio.source = null; }
});

EM_JS(void, AudioSetPaused, (bool paused), {
    const audio = Module.matchsticksAudio;
    if (!audio) return;
    audio.paused = paused;
    if (!audio.context) return;
    if (paused) {
        audio.context.suspend().catch(() => {});
    } else {
        audio.context.resume().catch(() => {});
    }
});
// clang-format on

}  // namespace

WebAudioMusic* WebAudioMusic::playing = nullptr;

WebAudioMusic::WebAudioMusic() {
    playing = this;
    SetUpPageAudio();
}

WebAudioMusic::~WebAudioMusic() {
    if (playing == this) {
        playing = nullptr;
    }
}

void WebAudioMusic::Play(const Engine::AudioClip& clip) {
    clock.Play(clip);
    if (Engine::IsSafeAssetPath(clip.name)) {
        AudioPlay(clip.name.c_str());
    }
}

void WebAudioMusic::Stop() {
    clock.Stop();
    AudioStop();
}

void WebAudioMusic::Advance(float dt) {
    const bool wasPlaying = clock.IsPlaying();
    clock.Advance(dt);
    if (wasPlaying && !clock.IsPlaying()) {
        AudioStop();  // the track's time is up, whatever the sound card made of it
    }
}

void WebAudioMusic::Pause() {
    AudioSetPaused(true);
}

void WebAudioMusic::Resume() {
    AudioSetPaused(false);
}

}  // namespace Web

// Seconds of the current track played by game time (the page's script asks,
// Module._WebMusicPosition()).
extern "C" EMSCRIPTEN_KEEPALIVE double WebMusicPosition() {
    return Web::WebAudioMusic::playing ? Web::WebAudioMusic::playing->Position() : 0;
}
