#include "platform/web/WebAudioMusic.h"

#include <emscripten.h>

#include "engine/resources/FileSource.h"

namespace Web {

namespace {

// clang-format off
EM_JS(void, AudioSetUp, (), {
    if (Module.matchsticksAudio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    const audio = { context: null, buffers: new Map(), source: null, wanted: null, paused: false };
    Module.matchsticksAudio = audio;
    if (!Context) return;
    try {
        audio.context = new Context();
    } catch (e) {
        return;
    }
    // A track started while the browser held the sound back has stood still since; when the
    // sound comes, it starts again where the game's clock is.
    audio.context.onstatechange = () => {
        if (audio.context.state === 'running' && audio.late && audio.restart && !audio.paused) {
            audio.late = false;
            audio.restart();
        }
    };
    const unlock = () => {
        if (audio.context.state === 'suspended' && !audio.paused) {
            audio.context.resume().catch(() => {});
        }
    };
    for (const name of ['pointerdown', 'pointerup', 'keydown', 'touchend']) {
        window.addEventListener(name, unlock, true);
    }
});

EM_JS(void, AudioPlay, (const char* name), {
    const audio = Module.matchsticksAudio;
    if (!audio || !audio.context) return;
    const url = UTF8ToString(name);
    if (audio.source) { try { audio.source.stop(); } catch (e) {} audio.source = null; }
    audio.wanted = url;
    const start = (buffer) => {
        if (audio.wanted !== url) return;
        if (audio.source) { try { audio.source.stop(); } catch (e) {} audio.source = null; }
        // Where the game's clock is in the track: sound that could not start on time (the
        // download, a browser waiting for the first tap) joins it there.
        const offset = Module['_WebMusicPosition']();
        if (!(offset < buffer.duration)) return;
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.context.destination);
        source.start(0, Math.max(0, offset));
        audio.source = source;
        audio.current = buffer;
        audio.late = audio.context.state !== 'running';
    };
    audio.restart = () => start(audio.current);
    let buffer = audio.buffers.get(url);
    if (!buffer) {
        buffer = fetch(url)
            .then((response) => {
                if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
                return response.arrayBuffer();
            })
            .then((bytes) => new Promise((resolve, reject) =>
                audio.context.decodeAudioData(bytes, resolve, reject)));
        audio.buffers.set(url, buffer);
        buffer.catch((e) => {
            audio.buffers.delete(url);
            console.warn('music: cannot play ' + url + ': ' + (e && e.message ? e.message : e));
        });
    }
    buffer.then(start, () => {});
});

EM_JS(void, AudioStop, (), {
    const audio = Module.matchsticksAudio;
    if (!audio) return;
    audio.wanted = null;
    audio.current = null;
    if (audio.source) { try { audio.source.stop(); } catch (e) {} audio.source = null; }
});

EM_JS(void, AudioSetPaused, (bool paused), {
    const audio = Module.matchsticksAudio;
    if (!audio || !audio.context) return;
    audio.paused = paused;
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
    AudioSetUp();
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
