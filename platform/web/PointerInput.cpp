#include "platform/web/PointerInput.h"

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
    switch (step) {
        case Host::PointerStep::Down:
            if (activeTouch < 0) {
                activeTouch = pointerId;
                events.TouchDown(0, at);
            }
            break;
        case Host::PointerStep::Move:
            if (pointerId == activeTouch) {
                events.TouchMove(0, at);
            }
            break;
        case Host::PointerStep::Up:
            if (pointerId == activeTouch) {
                activeTouch = -1;
                events.TouchUp(0, at);
            }
            break;
    }
}

void PointerInput::Wheel(Engine::Vec2 at, float lines) {
    events.MouseWheel(at, {0, lines});
}

}  // namespace Web
