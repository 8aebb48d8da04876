/*
 * Turns script steps, given in screen pixels, into SDL mouse, finger and key events on the queue,
 * and saves captured frames. The last mouse position and button state are kept between calls, so
 * that each motion event can carry its delta and the held button; touches neither read nor change
 * them. A screenshot takes two calls in order: CaptureNextFrame asks the front end for a capture,
 * and SaveCapture later takes it and writes the PNG.
 */
#include "platform/sdl/ScriptEvents.h"

#include <SDL.h>

#include <cmath>

#include "engine/log/Format.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/InputTranslator.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {
// The touch device and finger the script's touches come from.
constexpr SDL_TouchID ScriptTouch = 1;
constexpr SDL_FingerID ScriptFinger = 1;
}  // namespace

ScriptEvents::ScriptEvents(FrontEnd& front, std::filesystem::path shots)
    : frontEnd(front), shotDirectory(std::move(shots)) {}

bool ScriptEvents::IsKeyName(std::string_view name) {
    // The copy gives SDL the terminating zero that a string_view does not promise.
    return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

Engine::Scene& ScriptEvents::GetScene() {
    return frontEnd.GetScene();
}

Engine::Vec2 ScriptEvents::WindowPoint(Engine::Vec2 pixels) const {
    const Engine::Vec2 perPoint = frontEnd.Input().PixelsPerPoint();
    // At 2 pixels per point, the pixel (300, 200) is the window point (150, 100).
    return {pixels.x / perPoint.x, pixels.y / perPoint.y};
}

void ScriptEvents::Pointer(Host::PointerStep step, Engine::Vec2 screenPixels, bool touch) {
    if (touch) {
        PushFinger(screenPixels, step == Host::PointerStep::Down   ? SDL_FINGERDOWN
                                 : step == Host::PointerStep::Move ? SDL_FINGERMOTION
                                                                   : SDL_FINGERUP);
        return;
    }
    const Engine::Vec2 at = WindowPoint(screenPixels);
    switch (step) {
        case Host::PointerStep::Down:
            // The pointer is moved to the place before the press, as a real mouse would be. Up
            // sends no motion of its own, so a drag needs a Move to its end point first.
            PushMouseMove(at);
            PushMouseButton(at, true);
            break;
        case Host::PointerStep::Move:
            PushMouseMove(at);
            break;
        case Host::PointerStep::Up:
            PushMouseButton(at, false);
            break;
    }
}

void ScriptEvents::PushMouseButton(Engine::Vec2 at, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.timestamp = SDL_GetTicks();
    event.button.windowID = SDL_GetWindowID(frontEnd.Window());
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(at.x));
    event.button.y = static_cast<Sint32>(std::lround(at.y));
    SDL_PushEvent(&event);
    // Kept unrounded; PushMouseMove rounds it when it works out the next delta.
    mouse = at;
    mouseDown = down;
}

void ScriptEvents::PushMouseMove(Engine::Vec2 at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.timestamp = SDL_GetTicks();
    event.motion.windowID = SDL_GetWindowID(frontEnd.Window());
    event.motion.which = 0;
    // Taken from the last button event pushed, so moves between a press and its release are
    // reported as a drag.
    event.motion.state = mouseDown ? SDL_BUTTON_LMASK : 0;
    event.motion.x = static_cast<Sint32>(std::lround(at.x));
    event.motion.y = static_cast<Sint32>(std::lround(at.y));
    // Both ends are rounded before subtracting, so the delta agrees with the reported positions:
    // from 10.4 to 10.6 is 11 - 10 = 1, where rounding the difference would give 0.
    event.motion.xrel = event.motion.x - static_cast<Sint32>(std::lround(mouse.x));
    event.motion.yrel = event.motion.y - static_cast<Sint32>(std::lround(mouse.y));
    SDL_PushEvent(&event);
    mouse = at;
}

void ScriptEvents::PushFinger(Engine::Vec2 pixels, std::uint32_t type) {
    // Finger positions are fractions of the window; the window points the mouse would use,
    // rounded the same way, keep a tap and a click on the same pixel.
    const Engine::Vec2 perPoint = frontEnd.Input().PixelsPerPoint();
    const Engine::Vec2 output = frontEnd.Input().OutputPixels();
    const Engine::Vec2 at = WindowPoint(pixels);
    SDL_Event event{};
    event.type = type;
    event.tfinger.timestamp = SDL_GetTicks();
    event.tfinger.touchId = ScriptTouch;
    event.tfinger.fingerId = ScriptFinger;
    // Back from points to pixels, then to a fraction of the output: point 150 at 2 pixels per
    // point in an output 600 wide is 300 / 600 = 0.5.
    event.tfinger.x = at.x * perPoint.x / output.x;
    event.tfinger.y = at.y * perPoint.y / output.y;
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    event.tfinger.windowID = SDL_GetWindowID(frontEnd.Window());
    SDL_PushEvent(&event);
}

void ScriptEvents::Key(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    // Press and release are queued together, so a script key is a tap and is never held from one
    // call to the next.
    for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        SDL_Event event{};
        event.type = type;
        event.key.timestamp = SDL_GetTicks();
        event.key.windowID = SDL_GetWindowID(frontEnd.Window());
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
    }
}

void ScriptEvents::CaptureNextFrame() {
    frontEnd.RequestCapture();
}

std::string ScriptEvents::SaveCapture(const std::string& fileName) {
    const std::string file = (shotDirectory / fileName).string();
    const auto pixels = frontEnd.TakeCapture();
    // SavePng runs only when there is a capture; an empty string returned means the file was
    // written.
    if (!pixels || !SavePng(*pixels, file)) {
        return Engine::Format("cannot write the screenshot \"{0}\": {1}", file, LastError());
    }
    return {};
}

}  // namespace Sdl
