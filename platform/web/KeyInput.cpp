/*
 * Passes browser keydown events to the host's key action queue. The window callback drops Ctrl,
 * Alt and Meta chords, then Press decides, and its result tells the browser whether to skip its
 * own handling.
 */
#include "platform/web/KeyInput.h"

#include <emscripten/html5.h>

#include "host/KeyActions.h"

namespace Web {

namespace {

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* user) {
    if (event->ctrlKey || event->altKey || event->metaKey) {
        return EM_FALSE;
    }
    return static_cast<KeyInput*>(user)->Press(event->key, event->repeat != 0) ? EM_TRUE : EM_FALSE;
}

}  // namespace

KeyInput::KeyInput(Host::KeyActions& actions) : keys(actions) {}

KeyInput::~KeyInput() {
    // The registration holds a raw pointer to this object, so it must be cleared before the object
    // goes.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void KeyInput::Listen() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
}

bool KeyInput::Press(std::string_view key, bool repeated) {
    const auto action = Host::KeyActionForName(key);
    if (!action) {
        return false;
    }
    // A held key runs its action once; only the arrows walk on.
    if (!repeated || Host::IsArrow(*action)) {
        // Holding R queues one action; its repeats queue nothing but still return true.
        keys.Queue(*action);
    }
    return true;
}

}  // namespace Web
