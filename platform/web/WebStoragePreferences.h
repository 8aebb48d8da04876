#pragma once

// The engine's preference store in the browser's Web Storage: localStorage for what lasts
// between visits, the tab's sessionStorage for what a reload of the tab keeps.
//  [x] One entry per preference, under a key prefix of the game's own ("matchsticks." + key),
//      so other pages of the same site keep theirs.
//  [x] Storage that is missing, blocked (private mode, a sandboxed frame) or full (quota): the
//      game plays on with what it has in memory and its defaults, after one console warning.
//  [x] Nothing stored is lost: entries that could not be read are never removed, and a write
//      that fails is tried again at the next flush.

#include <cstdint>
#include <set>
#include <string>

#include "engine/prefs/PreferenceMedium.h"

namespace Web {

enum class WebStorage : std::uint8_t { Local, Session };

class WebStoragePreferences final : public Engine::PreferenceMedium {
public:
    static constexpr const char* KeyPrefix = "matchsticks.";

    explicit WebStoragePreferences(WebStorage storage = WebStorage::Local) : area(storage) {}

    Engine::PreferenceValues Load() override;
    bool Save(const Engine::PreferenceValues& values) override;
    std::string Describe() const override;

private:
    void Warn(const std::string& what);

    WebStorage area;
    // The keys this medium has seen stored (read at load or written since); only those may be
    // removed.
    std::set<std::string> stored;
    bool warned = false;
};

}  // namespace Web
