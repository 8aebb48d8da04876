#pragma once

namespace Engine {

class PreferenceStore;

// What the platform keeps for one session of the game and forgets after it: in the browser
// the tab's sessionStorage, which a reload keeps and a new tab, window or launch does not. A
// desktop launch is always a new session, so there it is none and nothing is kept.
class SessionPreferences {
public:
    // The installed store, or nullptr when the platform keeps nothing for the session.
    static PreferenceStore* Current();
    // Installs a store (not owned; nullptr for none) and returns the one installed before.
    static PreferenceStore* SetCurrent(PreferenceStore* store);
};

}  // namespace Engine
