#pragma once

// Turns SDL input events into engine pointer input and the scene's key actions.
//  [x] Mouse buttons and motion as mouse pointer events; fingers as touch pointer events.
//  [x] Positions in screen pixels (mouse points scaled on a high-density display, finger
//      fractions of the window).
//  [x] The mouse events SDL makes up from touches, and the touches it makes up from the mouse,
//      are dropped: a finger is one press, a click is one press.
//  [x] R replay, H help, M sound, T hint, Esc (and Android's back button), the arrows, Enter or
//      Space and Delete or Backspace as key actions.

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Fwd.h"
#include "host/KeyActions.h"

namespace Sdl {

// The desktop key for each action (R, H, M, T, L, Esc and Android's back button, the arrows,
// Enter or Space, Delete or Backspace).
std::optional<Host::KeyAction> KeyActionFor(SDL_Keycode key);

// Turns SDL input events into engine input: mouse buttons, motion and the wheel into mouse
// pointer events, fingers into touch pointer events, keys into key actions. Positions become screen
// pixels, the unit the engine lays out in: mouse coordinates are in window points (half a
// pixel each on a high-density display), finger coordinates are fractions of the window.
// The mouse events SDL makes up from touches, and the touches it makes up from the mouse,
// are dropped, so a finger is one press and a click is one press.
class InputTranslator {
public:
    // Pixels per window point, and the drawable size in pixels.
    void SetScale(Engine::Vec2 pixelsPerPoint, Engine::Vec2 outputPixels);
    Engine::Vec2 PixelsPerPoint() const { return pixelsPerPoint; }
    Engine::Vec2 OutputPixels() const { return outputPixels; }

    // Feeds one event; true when it was input for the engine (and so may change the scene).
    bool Translate(const SDL_Event& event, Engine::EventSystem& events, Host::KeyActions& keys);

    // Fingers currently down.
    std::size_t FingerCount() const { return fingers.size(); }

private:
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int number;
    };
    Engine::Vec2 MousePixels(int x, int y) const;
    Engine::Vec2 TouchPixels(float x, float y) const;
    int FingerDown(SDL_TouchID touch, SDL_FingerID finger);
    const Finger* FindFinger(SDL_TouchID touch, SDL_FingerID finger) const;
    void FingerUp(SDL_TouchID touch, SDL_FingerID finger);

    Engine::Vec2 pixelsPerPoint{1, 1};
    Engine::Vec2 outputPixels{540, 960};
    std::vector<Finger> fingers;
    // Where the mouse was last seen: the wheel turns over it.
    Engine::Vec2 mouseAt;
};

}  // namespace Sdl
