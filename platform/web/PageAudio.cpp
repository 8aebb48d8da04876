#include "platform/web/PageAudio.h"

#include <emscripten.h>

namespace Web {

namespace {

// clang-format off
EM_JS(void, PageAudioSetUp, (), {
    if (Module.matchsticksAudio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    // touched: the page has had its first press or key. whenRunning: what waits for the sound to
    // come (the first touch, or the page shown again).
    const audio = { context: null, touched: false, paused: false, whenRunning: [] };
    Module.matchsticksAudio = audio;
    if (!Context) return;
    try {
        audio.context = new Context();
    } catch (e) {
        audio.context = null;
        return;
    }
    audio.running = () => audio.touched && !audio.paused && audio.context.state === 'running';
    const wake = () => {
        if (!audio.running()) return;
        const waiting = audio.whenRunning;
        audio.whenRunning = [];
        for (const call of waiting) call();
    };
    audio.context.onstatechange = wake;
    const unlock = () => {
        audio.touched = true;
        if (audio.context.state === 'suspended' && !audio.paused) {
            audio.context.resume().catch(() => {});
        }
        wake();
    };
    for (const name of ['pointerdown', 'pointerup', 'keydown', 'touchend']) {
        window.addEventListener(name, unlock, true);
    }
});
// clang-format on

}  // namespace

void SetUpPageAudio() {
    PageAudioSetUp();
}

}  // namespace Web
