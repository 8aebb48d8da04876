#pragma once

// Turns the page's key presses into the scene's key actions.
//  [x] R replay, H help, M sound, T hint, Esc puts a carried match back or closes the help
//      view; the arrows, Enter or Space and Delete or Backspace play by keyboard
//      (KeyboardEvent.key, any case).
//  [x] A held key acts once, but for the arrows, which walk on; keys with Ctrl, Alt or Meta
//      are the browser's (reload, find, ...), and so is every key the game does not use.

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

    // A key went down (`repeated` while it is held); true when it was the game's (the page then
    // does nothing else with it).
    bool Press(std::string_view key, bool repeated = false);

private:
    Host::KeyActions& keys;
};

}  // namespace Web
