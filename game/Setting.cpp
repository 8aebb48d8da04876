#include "game/Setting.h"

#include <optional>
#include <stdexcept>
#include <tuple>

#include "engine/json/Json.h"
#include "engine/log/Console.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

std::optional<SettingConfig>& Current() {
    static std::optional<SettingConfig> config;
    return config;
}

// The record as this run last read or saved it: a field that differs from it now is one this
// run changed.
SettingConfig& Baseline() {
    static SettingConfig config;
    return config;
}

// Copies onto `stored` the fields in which `mine` differs from `baseline`.
void TakeChanges(SettingConfig& stored, const SettingConfig& mine, const SettingConfig& baseline) {
    std::apply(
        [&](const auto&... member) {
            ((mine.*member.field != baseline.*member.field
                  ? static_cast<void>(stored.*member.field = mine.*member.field)
                  : static_cast<void>(0)),
             ...);
        },
        SettingConfig::JsonMembers());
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
            Current() = Engine::Json::Read<SettingConfig>(*text);
            Baseline() = *Current();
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
    Baseline() = first;
    Store(first);
}

void Setting::Save() {
    // Another game on the same settings may have saved since this one loaded: its choices stay,
    // and only what this run changed is written over them.
    SettingConfig& config = Config();
    Engine::PreferenceStore& store = Engine::PreferenceStore::Current();
    if (const auto text = store.Stored(key)) {
        try {
            SettingConfig merged = Engine::Json::Read<SettingConfig>(*text);
            TakeChanges(merged, config, Baseline());
            config = merged;
        } catch (const Engine::JsonError&) {
            // Unreadable: this run's record replaces it.
        }
    }
    Baseline() = config;
    Store(config);
    store.Flush();
}

void Setting::Clear() {
    // A later Save stores the record again, because the one in memory is untouched.
    Engine::PreferenceStore::Current().Delete(key);
}
