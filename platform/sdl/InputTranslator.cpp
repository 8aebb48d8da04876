/*
 * Maps raw SDL events to calls on the engine's event system and to queued key actions. Translate
 * is the entry point: it picks the event kind, drops SDL's synthesized duplicates, converts the
 * position to pixels with the scale last given to SetScale, and passes the result on. Two pieces
 * of state live between events: the table of fingers now down, which ties SDL's finger ids to
 * small engine numbers, and the last mouse position, which wheel events use. A false result means
 * the event reached neither the event system nor the key queue.
 */
#include "platform/sdl/InputTranslator.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"

namespace Sdl {

// Matches the key code, which follows the keyboard layout, not the key's place on the board.
// Modifiers are not looked at, so Alt+Enter comes out as Confirm unless the caller takes it first.
std::optional<Host::KeyAction> KeyActionFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_r:
            return Host::KeyAction::Replay;
        case SDLK_h:
            return Host::KeyAction::Help;
        case SDLK_m:
            return Host::KeyAction::Music;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Host::KeyAction::Back;
        case SDLK_t:
            return Host::KeyAction::Hint;
        case SDLK_l:
            return Host::KeyAction::Levels;
        case SDLK_LEFT:
            return Host::KeyAction::Left;
        case SDLK_RIGHT:
            return Host::KeyAction::Right;
        case SDLK_UP:
            return Host::KeyAction::Up;
        case SDLK_DOWN:
            return Host::KeyAction::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return Host::KeyAction::Confirm;
        case SDLK_DELETE:
        case SDLK_BACKSPACE:
            return Host::KeyAction::Delete;
        default:
            return std::nullopt;
    }
}

void InputTranslator::SetScale(Engine::Vec2 perPoint, Engine::Vec2 output) {
    pixelsPerPoint = perPoint;
    outputPixels = output;
}

// With 2 pixels per point, a click at (100, 50) becomes (200, 100).
Engine::Vec2 InputTranslator::MousePixels(int x, int y) const {
    return {static_cast<float>(x) * pixelsPerPoint.x, static_cast<float>(y) * pixelsPerPoint.y};
}

// On a 540 x 960 output, the touch (0.5, 0.25) becomes (270, 240).
Engine::Vec2 InputTranslator::TouchPixels(float x, float y) const {
    return {x * outputPixels.x, y * outputPixels.y};
}

namespace {
std::optional<Engine::PointerButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Engine::PointerButton::Left;
        case SDL_BUTTON_RIGHT:
            return Engine::PointerButton::Right;
        case SDL_BUTTON_MIDDLE:
            return Engine::PointerButton::Middle;
        default:
            return std::nullopt;
    }
}
}  // namespace

// A finger is known by the pair of ids, since finger ids need not be unique across touch devices.
// The pointer leads into the vector, so it holds only until a finger is added or removed.
const InputTranslator::Finger* InputTranslator::FindFinger(SDL_TouchID touch,
                                                           SDL_FingerID finger) const {
    for (const Finger& f : fingers) {
        if (f.touch == touch && f.finger == finger) {
            return &f;
        }
    }
    return nullptr;
}

// Engine finger numbers are small and reused: the lowest number not held by another finger.
int InputTranslator::FingerDown(SDL_TouchID touch, SDL_FingerID finger) {
    // A repeated press of a finger already down keeps its number and adds no second entry.
    if (const Finger* known = FindFinger(touch, finger)) {
        return known->number;
    }
    // With 0, 1 and 2 held and 1 lifted, the next finger gets 1. The search ends at the latest at
    // the count of held fingers.
    int number = 0;
    while (std::any_of(fingers.begin(), fingers.end(),
                       [number](const Finger& f) { return f.number == number; })) {
        ++number;
    }
    fingers.push_back({touch, finger, number});
    return number;
}

void InputTranslator::FingerUp(SDL_TouchID touch, SDL_FingerID finger) {
    std::erase_if(fingers, [&](const Finger& f) { return f.touch == touch && f.finger == finger; });
}

bool InputTranslator::Translate(const SDL_Event& event, Engine::EventSystem& events,
                                Host::KeyActions& keys) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            const auto button = ButtonOf(event.button.button);
            if (!button) {
                return false;
            }
            const Engine::Vec2 at = MousePixels(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                events.MouseDown(at, *button);
            } else {
                events.MouseUp(at, *button);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            // Kept for the wheel, whose case below reads no position from its own event.
            mouseAt = MousePixels(event.motion.x, event.motion.y);
            events.MouseMove(mouseAt);
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            // A flipped wheel reports its turn with the opposite sign, so -1 there is passed on as
            // 1. Sideways turns are not read.
            const float lines = static_cast<float>(event.wheel.y) *
                                (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            events.MouseWheel(mouseAt, {0, lines});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& t = event.tfinger;
            if (t.touchId == SDL_MOUSE_TOUCHID) {
                return false;
            }
            const Engine::Vec2 at = TouchPixels(t.x, t.y);
            if (event.type == SDL_FINGERDOWN) {
                events.TouchDown(FingerDown(t.touchId, t.fingerId), at);
                return true;
            }
            const Finger* finger = FindFinger(t.touchId, t.fingerId);
            if (!finger) {
                return false;  // a finger that went down before we were watching
            }
            // Copied out because FingerUp erases the entry that the pointer refers to, and TouchUp
            // still needs the number afterwards.
            const int number = finger->number;
            if (event.type == SDL_FINGERMOTION) {
                events.TouchMove(number, at);
            } else {
                FingerUp(t.touchId, t.fingerId);
                events.TouchUp(number, at);
            }
            return true;
        }
        case SDL_KEYDOWN:
            if (const auto action = KeyActionFor(event.key.keysym.sym)) {
                // A held arrow walks on over the row; every other key acts once per press.
                if (event.key.repeat != 0 && !Host::IsArrow(*action)) {
                    return false;
                }
                keys.Queue(*action);
                return true;
            }
            return false;
        // Key releases end here too: an action is queued on the press alone.
        default:
            return false;
    }
}

}  // namespace Sdl
