#pragma once

// The browser's back gesture for the game's own layers (Engine::BackStack).
//  [x] One history entry per layer the game holds open: the back button, a phone's back swipe
//      or Alt+Left closes that layer (as the game's Back key) instead of leaving the page.
//  [x] A layer the game closes by itself takes its entry back off the history, so the next
//      back gesture leaves the page as the player expects.

#include <cstddef>

namespace Host {
class KeyActions;
}

namespace Web {

class BackHistory {
public:
    explicit BackHistory(Host::KeyActions& keys);
    ~BackHistory();
    BackHistory(const BackHistory&) = delete;
    BackHistory& operator=(const BackHistory&) = delete;

    // After every frame: as many entries as the game holds layers open.
    void Follow(std::size_t depth);
    // The page went back over one of the entries (from its popstate listener).
    void WentBack();

private:
    Host::KeyActions& keys;
};

}  // namespace Web
