#pragma once

// Turns the page's key presses into the scene's key actions.
//  [x] R replay, H help, M music, Esc closes the help view (KeyboardEvent.key, any case).
//  [x] A held key acts once (repeats are ignored); keys with Ctrl, Alt or Meta are the
//      browser's (reload, find, ...), and so is every key the game does not use.

#include <string_view>

namespace Host {
class KeyActions;
}

namespace Web {

class KeyInput {
public:
    explicit KeyInput(Host::KeyActions& keys);
    ~KeyInput();
    KeyInput(const KeyInput&) = delete;
    KeyInput& operator=(const KeyInput&) = delete;

    // Listens for keys on the whole page.
    void Listen();

    // A key went down; true when it was the game's (the page then does nothing else with it).
    bool Press(std::string_view key);

private:
    Host::KeyActions& keys;
};

}  // namespace Web
