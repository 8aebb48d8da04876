#include <emscripten.h>

#include "platform/web/PointerInput.h"

// The page's side of PointerInput: the listeners on the canvas, which call back into
// WebPointerEvent.

namespace Web {

namespace {

PointerInput* listening = nullptr;

// clang-format off
EM_JS(void, ListenForPointers, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    canvas.style.touchAction = 'none';
    canvas.style.userSelect = 'none';
    canvas.style.webkitUserSelect = 'none';
    canvas.style.webkitTouchCallout = 'none';
    const devices = { mouse: 0, pen: 1, touch: 2 };
    const send = (step, e) => {
        const box = canvas.getBoundingClientRect();
        if (box.width <= 0 || box.height <= 0) return;
        const x = (e.clientX - box.left) * canvas.width / box.width;
        const y = (e.clientY - box.top) * canvas.height / box.height;
        const device = (e.pointerType in devices) ? devices[e.pointerType] : 0;
        Module['_WebPointerEvent'](step, e.pointerId, device, e.button, x, y);
    };
    canvas.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        send(0, e);
    });
    canvas.addEventListener('pointermove', (e) => {
        e.preventDefault();
        // Coalesced moves arrive as one; the last position is the one that counts.
        send(1, e);
    });
    // The wheel scrolls the game's lists, never the page; one notch is one line.
    canvas.addEventListener('wheel', (e) => {
        e.preventDefault();
        const box = canvas.getBoundingClientRect();
        if (box.width <= 0 || box.height <= 0) return;
        const perLine = e.deltaMode === 1 ? 1 : e.deltaMode === 2 ? 0.1 : 100;
        Module['_WebWheelEvent']((e.clientX - box.left) * canvas.width / box.width,
                                 (e.clientY - box.top) * canvas.height / box.height,
                                 -e.deltaY / perLine);
    }, { passive: false });
    const up = (e) => { e.preventDefault(); send(2, e); };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    for (const name of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart']) {
        canvas.addEventListener(name, (e) => e.preventDefault());
    }
    // A page that scrolls or zooms under a finger: touches on the canvas do neither.
    canvas.addEventListener('touchstart', (e) => e.preventDefault(), { passive: false });
    canvas.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
});
// clang-format on

}  // namespace

void PointerInput::Listen(const char* canvasSelector) {
    listening = this;
    forget = [](PointerInput* gone) {
        if (listening == gone) {
            listening = nullptr;
        }
    };
    ListenForPointers(canvasSelector);
}

}  // namespace Web

// The page's listeners call in here (Module._WebPointerEvent, Module._WebWheelEvent).
extern "C" EMSCRIPTEN_KEEPALIVE void WebPointerEvent(int step, int pointerId, int device,
                                                     int button, float x, float y) {
    if (Web::listening && step >= 0 && step <= 2 && device >= 0 && device <= 2) {
        Web::listening->Handle(static_cast<Host::PointerStep>(step), pointerId,
                               static_cast<Web::PointerDevice>(device), button, {x, y});
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebWheelEvent(float x, float y, float lines) {
    if (Web::listening) {
        Web::listening->Wheel({x, y}, lines);
    }
}
