#pragma once

#include <string_view>

#include "game/SettingConfig.h"

// The current settings record and its place in the engine's preference store (the store
// installed as PreferenceStore::Current()), under "SettingConfig" as compact JSON.
class Setting {
public:
    static constexpr std::string_view key = "SettingConfig";

    Setting() = delete;

    // The record shared by the whole game; std::logic_error before the first Load.
    static SettingConfig& Config();
    static bool IsLoaded();

    // Reads the stored record. With none stored, or one that cannot be read (one warning
    // line), this is a first run: both settings on, written to the store without a flush.
    static void Load();
    // Writes the record and flushes the store.
    static void Save();
    // Removes the stored record; the one in memory stays.
    static void Clear();
};
