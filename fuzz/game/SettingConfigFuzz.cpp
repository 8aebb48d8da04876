// Arbitrary text stored as the settings record, then the game's start-up read of it: Setting::Load
// never throws; it takes exactly what the JSON reader makes of the text, or, when the reader
// refuses it, starts as a first run (both on) and stores that record. Whatever was loaded is
// saved and read back unchanged, also through the preference file as after a restart.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/Utf8Validation.h"
#include "engine/log/Console.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/Setting.h"

namespace {

bool Same(const SettingConfig& a, const SettingConfig& b) {
    return a.openMusic == b.openMusic && a.isFirstRun == b.isFirstRun;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Loads the settings from `store`; any exception escaping Load is a start-up crash.
const SettingConfig& LoadFrom(Engine::PreferenceStore& store) {
    Engine::PreferenceStore::SetCurrent(&store);
    try {
        Setting::Load();
    } catch (...) {
        std::abort();
    }
    Engine::PreferenceStore::SetCurrent(nullptr);
    return Setting::Config();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Console::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!Engine::IsValidUtf8(text)) {
        return 0;  // the preference store holds UTF-8 only; its own target covers the file
    }

    std::optional<SettingConfig> expected;
    try {
        expected = Engine::Json::Read<SettingConfig>(text);
    } catch (const Engine::JsonError&) {
    }

    Engine::PreferenceStore store;
    store.Set(Setting::key, text);
    const SettingConfig loaded = LoadFrom(store);
    if (expected) {
        Check(Same(loaded, *expected));
        Check(store.Get(Setting::key) == std::string(text));  // a readable record is left alone
    } else {
        Check(loaded.openMusic && loaded.isFirstRun);
        Check(store.Get(Setting::key) == Engine::Json::Write(loaded));
    }

    Engine::PreferenceStore::SetCurrent(&store);
    Setting::Save();
    Engine::PreferenceStore::SetCurrent(nullptr);
    const std::string saved = store.Get(Setting::key).value_or("");
    Check(saved == std::string("{\"openMusic\":") + (loaded.openMusic ? "true" : "false") +
                       ",\"isFirstRun\":" + (loaded.isFirstRun ? "true" : "false") + "}");

    // A restart: the store's file is written and read by a fresh store.
    Engine::PreferenceStore restarted;
    const Engine::PreferenceValues values =
        Engine::PreferenceFile::Parse(Engine::PreferenceFile::Serialize(store.Values()));
    for (const auto& [key, value] : values) {
        restarted.Set(key, value);
    }
    Check(Same(LoadFrom(restarted), loaded));
    return 0;
}
