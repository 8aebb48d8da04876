/*
 * Translates pointer steps into the engine's mouse and touch events. Handle sends whatever is not
 * touch, a pen included, down the mouse path. For touch it keeps a table from page pointer ids to
 * small finger numbers, filled on Down, read on Move and emptied on Up.
 */
#include "platform/web/PointerInput.h"

#include <algorithm>
#include <optional>

#include "engine/ui/EventSystem.h"

namespace Web {

namespace {

std::optional<Engine::PointerButton> ButtonOf(int button) {
    switch (button) {
        case 0:
            return Engine::PointerButton::Left;
        case 1:
            return Engine::PointerButton::Middle;
        case 2:
            return Engine::PointerButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

PointerInput::PointerInput(Engine::EventSystem& system) : events(system) {}

PointerInput::~PointerInput() {
    // The callback is optional; it gets this object's address while the members still exist.
    if (forget) {
        forget(this);
    }
}

void PointerInput::Handle(Host::PointerStep step, int pointerId, PointerDevice device, int button,
                          Engine::Vec2 at) {
    if (step == Host::PointerStep::Down) {
        hadGesture = true;
    }
    if (device != PointerDevice::Touch) {
        // Handled before the button is looked up, as a move may carry -1, which names no button.
        if (step == Host::PointerStep::Move) {
            events.MouseMove(at);
            return;
        }
        const auto pressed = ButtonOf(button);
        if (!pressed) {
            return;
        }
        if (step == Host::PointerStep::Down) {
            events.MouseDown(at, *pressed);
        } else {
            events.MouseUp(at, *pressed);
        }
        return;
    }
    // Every finger goes to the engine, which lets the first one act and calls its gesture off
    // when a second one lands. Fingers get small numbers, reused once lifted, as the page's
    // pointer ids grow with every touch.
    switch (step) {
        case Host::PointerStep::Down:
            events.TouchDown(FingerDown(pointerId), at);
            break;
        case Host::PointerStep::Move:
            // A finger with no recorded Down is ignored.
            if (const int finger = FingerOf(pointerId); finger >= 0) {
                events.TouchMove(finger, at);
            }
            break;
        case Host::PointerStep::Up:
            if (const int finger = FingerOf(pointerId); finger >= 0) {
                // The number was copied out above, so the entry can go before the engine hears of
                // the lift.
                std::erase_if(fingers,
                              [pointerId](const Finger& f) { return f.pointerId == pointerId; });
                events.TouchUp(finger, at);
            }
            break;
    }
}

void PointerInput::Wheel(Engine::Vec2 at, float lines) {
    events.MouseWheel(at, {0, lines});
}

int PointerInput::FingerOf(int pointerId) const {
    for (const Finger& f : fingers) {
        if (f.pointerId == pointerId) {
            return f.number;
        }
    }
    return -1;
}

// A repeated Down for a known id keeps its number instead of adding a second entry.
int PointerInput::FingerDown(int pointerId) {
    if (const int known = FingerOf(pointerId); known >= 0) {
        return known;
    }
    int number = 0;
    // Takes the lowest free number: with 0 and 1 held and 0 lifted, the next finger is 0 again.
    while (std::any_of(fingers.begin(), fingers.end(),
                       [number](const Finger& f) { return f.number == number; })) {
        ++number;
    }
    fingers.push_back({pointerId, number});
    return number;
}

}  // namespace Web
