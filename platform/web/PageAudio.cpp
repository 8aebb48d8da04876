#include "platform/web/PageAudio.h"

#include <emscripten.h>

namespace Web {

namespace {

// clang-format off
EM_JS(void, PageAudioSetUp, (), {
    if (Module.matchsticksAudio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    // touched: the page has had its first press or key. whenMade: what waits for the context
    // (decoding); whenRunning: what waits for the sound to come (the first touch, or the page
    // shown again).
    const audio = {
        context: null, available: !!Context, touched: false, paused: false,
        whenMade: [], whenRunning: [],
    };
    Module.matchsticksAudio = audio;
    audio.running = () => !!audio.context && audio.touched && !audio.paused &&
                          audio.context.state === 'running';
    if (!Context) return;
    const wake = () => {
        if (!audio.running()) return;
        const waiting = audio.whenRunning;
        audio.whenRunning = [];
        for (const call of waiting) call();
    };
    // Made at the first touch, not with the page: starting the sound costs the page a moment it
    // needs for its first frame, and browsers would hold it back until then anyway.
    const make = () => {
        try {
            audio.context = new Context();
        } catch (e) {
            audio.available = false;
            return;
        }
        audio.context.onstatechange = wake;
        const waiting = audio.whenMade;
        audio.whenMade = [];
        for (const call of waiting) call();
    };
    const unlock = () => {
        audio.touched = true;
        if (!audio.context && audio.available) make();
        if (!audio.context) return;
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
