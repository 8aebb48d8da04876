/*
 * Holds one settings record in memory and writes it to the preference store as JSON. Load has to
 * come first, since Config throws until a record exists. Callers change the record through the
 * reference Config returns, and such a change reaches the store only with Save.
 */
#include "game/Setting.h"

#include <optional>
#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/log/Console.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

std::optional<SettingConfig>& Current() {
    static std::optional<SettingConfig> config;
    return config;
}

void Store(const SettingConfig& config) {
    Engine::PreferenceStore::Current().Set(Setting::key, Engine::Json::Write(config));
}

}  // namespace

SettingConfig& Setting::Config() {
    if (!Current()) {
        throw std::logic_error("Setting: the settings are used before Setting::Load");
    }
    return *Current();
}

bool Setting::IsLoaded() {
    return Current().has_value();
}

void Setting::Load() {
    const Engine::PreferenceStore& store = Engine::PreferenceStore::Current();
    if (const auto text = store.Get(key)) {
        try {
            // When reading throws, this assignment does not happen, and control falls through to
            // the first-run record below.
            Current() = Engine::Json::Read<SettingConfig>(*text);
            return;
        } catch (const Engine::JsonError& error) {
            // A record nobody can read must not keep the game from starting: start afresh.
            Engine::Console::Warning("SettingConfig 无法读取，按首次运行处理：{0}", error.what());
        }
    }
    SettingConfig first;
    first.openMusic = true;
    first.isFirstRun = true;
    Current() = first;
    Store(first);
}

void Setting::Save() {
    Store(Config());
    Engine::PreferenceStore::Current().Flush();
}

void Setting::Clear() {
    // A later Save stores the record again, because the one in memory is untouched.
    Engine::PreferenceStore::Current().Delete(key);
}
