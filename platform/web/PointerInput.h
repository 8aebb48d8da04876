#pragma once

// Turns the page's Pointer Events on the canvas into engine pointer input.
//  [x] Mouse and pen: the left, middle and right buttons and the moves between, as a mouse.
//  [x] Touch: every finger is a touch pointer with a small number (the engine, with
//      multi-touch off, lets the first act and calls it off when a second lands); a
//      cancelled touch ends as a release.
//  [x] The wheel (and a touchpad's two-finger swipe) over the canvas, in lines.
//  [x] Pointer capture while a pointer is down, so a drag that leaves the canvas still ends.
//  [x] No scrolling, zooming, text selection or long-press menu on the canvas.
//  [x] Positions in canvas pixels (CSS pixels times the device pixel ratio), the engine's unit.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Fwd.h"
#include "host/ScriptHost.h"

namespace Web {

enum class PointerDevice : std::uint8_t { Mouse, Pen, Touch };

class PointerInput {
public:
    explicit PointerInput(Engine::EventSystem& events);
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    // Listens on the canvas element named by a CSS selector ("#canvas"); in the browser build
    // only (PointerListener.cpp).
    void Listen(const char* canvasSelector);

    // One pointer event. `button` as Pointer Events number them (0 left, 1 middle, 2 right;
    // -1 for none); `at` in canvas pixels. The page's listeners and the script player both
    // come through here.
    void Handle(Host::PointerStep step, int pointerId, PointerDevice device, int button,
                Engine::Vec2 at);

    // A wheel turned by `lines` (positive: away from the user) over `at`.
    void Wheel(Engine::Vec2 at, float lines);

    // The page saw its first press or key (the browser lets sound play from then on).
    bool HadGesture() const { return hadGesture; }

private:
    Engine::EventSystem& events;
    // Set by Listen: tells the listeners this input is gone.
    void (*forget)(PointerInput*) = nullptr;
    struct Finger {
        int pointerId;
        int number;
    };
    int FingerOf(int pointerId) const;
    int FingerDown(int pointerId);

    std::vector<Finger> fingers;
    bool hadGesture = false;
};

}  // namespace Web
