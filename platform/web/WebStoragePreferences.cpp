/*
 * Keeps preferences as prefixed text entries in the browser's storage, exchanging JSON text with
 * two script functions. Load records in `stored` the keys it accepted; Save writes every value it
 * is given and removes just the recorded keys that are no longer among them. Load therefore has to
 * run before Save can remove anything left by an earlier visit. Errors come back from the script
 * as text and lead to at most one console warning per object.
 */
#include "platform/web/WebStoragePreferences.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/json/Utf8Validation.h"
#include "engine/log/Console.h"

namespace Web {

namespace {

// clang-format off
// Every entry under the prefix as a JSON object of texts, or an error text starting with '!'.
EM_JS(char*, StorageRead, (const char* area, const char* prefix), {
    let text;
    try {
        const start = UTF8ToString(prefix);
        // Merely reaching for a blocked storage can throw, so this stays inside the try and
        // becomes an error text.
        const storage = window[UTF8ToString(area)];
        const found = {};
        for (let i = 0; i < storage.length; ++i) {
            const key = storage.key(i);
            if (key !== null && key.startsWith(start)) {
                // The prefix is cut off here and put back by StorageWrite: "matchsticks.volume" is
                // "volume" to the engine.
                found[key.substring(start.length)] = storage.getItem(key);
            }
        }
        text = JSON.stringify(found);
    } catch (e) {
        // JSON text of an object starts with '{', so the '!' tells an error from entries in the
        // one returned string.
        text = '!' + (e && e.name ? e.name : String(e));
    }
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

// Writes {"set": {key: value}, "remove": [key]}; an error text, or null when it all went in.
EM_JS(char*, StorageWrite, (const char* area, const char* prefix, const char* changes), {
    let problem = null;
    try {
        const start = UTF8ToString(prefix);
        const storage = window[UTF8ToString(area)];
        const asked = JSON.parse(UTF8ToString(changes));
        // Setting comes before removing: when a full storage makes setItem throw, no entry has
        // been removed yet.
        for (const key of Object.keys(asked.set)) {
            storage.setItem(start + key, asked.set[key]);
        }
        for (const key of asked.remove) {
            storage.removeItem(start + key);
        }
    } catch (e) {
        problem = e && e.name ? e.name : String(e);
    }
    if (problem === null) return 0;
    const size = lengthBytesUTF8(problem) + 1;
    const at = _malloc(size);
    stringToUTF8(problem, at, size);
    return at;
});
// clang-format on

struct FreeText {
    // Pairs with the _malloc in the script functions; unique_ptr skips it for the null that
    // StorageWrite returns on success.
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

}  // namespace

std::string WebStoragePreferences::Describe() const {
    return area == WebStorage::Session ? "sessionStorage" : "localStorage";
}

void WebStoragePreferences::Warn(const std::string& what) {
    if (!warned) {
        warned = true;
        Engine::Console::Warning(area == WebStorage::Session
                                     ? "{0}; a reload of the page starts at the first level"
                                     : "{0}; the settings last for this visit only",
                                 what);
    }
}

Engine::PreferenceValues WebStoragePreferences::Load() {
    Engine::PreferenceValues values;
    const Text text(StorageRead(Describe().c_str(), KeyPrefix));
    const std::string_view read = text ? text.get() : "!no answer";
    if (read.starts_with('!')) {
        Warn(Describe() + " cannot be read (" + std::string(read.substr(1)) + ")");
        return values;
    }
    // With exceptions turned off, text that does not parse gives a discarded value, which fails
    // the is_object check below.
    const nlohmann::json entries = nlohmann::json::parse(read, nullptr, false);
    if (!entries.is_object()) {
        Warn(Describe() + " gave back no entries");
        return values;
    }
    for (const auto& [key, value] : entries.items()) {
        // An entry that is not text the store can hold is left where it is, untouched.
        if (value.is_string() && Engine::IsValidUtf8(key) &&
            Engine::IsValidUtf8(value.get_ref<const std::string&>())) {
            stored.insert(key);
            values.emplace(key, value.get<std::string>());
        }
    }
    return values;
}

bool WebStoragePreferences::Save(const Engine::PreferenceValues& values) {
    nlohmann::json changes{{"set", nlohmann::json::object()}, {"remove", nlohmann::json::array()}};
    for (const auto& [key, value] : values) {
        changes["set"][key] = value;
    }
    // With a and b stored and values holding b and c, b and c are set and a is removed.
    for (const std::string& key : stored) {
        if (values.find(key) == values.end()) {
            changes["remove"].push_back(key);
        }
    }
    const Text problem(StorageWrite(Describe().c_str(), KeyPrefix, changes.dump().c_str()));
    if (problem) {
        Warn(Describe() + " cannot be written (" + std::string(problem.get()) + ")");
        return false;
    }
    // Replaced only after a successful write; after a failure the old keys stay, so the next Save
    // asks for the same removals again.
    stored.clear();
    for (const auto& [key, value] : values) {
        stored.insert(key);
    }
    return true;
}

}  // namespace Web
