#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/PreferenceMedium.h"

namespace Engine {

// The key-value preference store: text values under text keys, kept in memory and written to
// one file (see PreferenceFile for its format) when flushed. Main thread only.
//
//     PreferenceStore store(prefPath);           // the SDL front end passes SDL's pref path
//     PreferenceStore::SetCurrent(&store);       // what the game's code reaches
//     store.Set("SettingConfig", text);
//     store.Flush();                             // atomic: old or new content, never torn
//
// A file whose content is unusable is moved aside under a name of its own ("<file>.corrupt",
// "<file>.corrupt-2", ...) with one warning line, and the store starts empty. A file that
// cannot be read at all (no permission, a directory in its place), or one that cannot be moved
// aside, is left exactly as it is: the store keeps its values in memory only and never writes
// over it (Flush is false), with one warning line. A flush that fails is one warning line and
// keeps the values.
class PreferenceStore {
public:
    static constexpr std::string_view defaultFileName = "preferences.json";

    // A store that lives in memory only; Flush has nothing to do.
    PreferenceStore() = default;

    // Loads "<directory>/<fileName>"; the directory is made on the first flush if need be.
    // A file name that is empty, ".", ".." or has a path separator is std::invalid_argument.
    explicit PreferenceStore(const std::filesystem::path& directory,
                             std::string_view fileName = defaultFileName);

    // A store kept in another medium than a file (a null medium is std::invalid_argument).
    explicit PreferenceStore(std::unique_ptr<PreferenceMedium> medium);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool Has(std::string_view key) const;
    std::optional<std::string> Get(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback) const;

    // Keys and values must be UTF-8 (std::invalid_argument naming "key" or "value").
    void Set(std::string_view key, std::string_view value);

    // False when there was no such key.
    bool Delete(std::string_view key);

    // Writes the values to the file if they changed since it was last written. The file is read
    // again first and only the keys this run set or deleted are changed in it, so another game
    // sharing the file keeps what it stored meanwhile. True when the file now holds them (always
    // for a store in memory).
    bool Flush();

    // What the file holds under `key` at this moment, read anew (another process may have
    // written it since this store loaded); for a store without a file, the value in memory.
    // Nothing when there is no such key or the file cannot be read.
    std::optional<std::string> Stored(std::string_view key) const;

    // False when the file is left alone for this run (see above).
    bool WritesFile() const { return !keepOff; }

    // The file, or an empty path for a store in memory.
    const std::filesystem::path& FilePath() const { return file; }
    const PreferenceValues& Values() const { return values; }

    // The store the game uses: the installed one, or a built-in store in memory.
    static PreferenceStore& Current();

    // Installs a store (not owned); nullptr restores the built-in one. Returns the previously
    // installed store, or nullptr if it was the built-in one.
    static PreferenceStore* SetCurrent(PreferenceStore* store);

private:
    void Load();
    std::optional<PreferenceValues> ReadBack() const;
    void SetAside(const std::string& reason);

    std::filesystem::path file;
    std::unique_ptr<PreferenceMedium> medium;
    PreferenceValues values;
    bool dirty = false;
    std::set<std::string, std::less<>> changed;  // keys set or deleted since the last flush
    bool keepOff = false;  // the file could not be used and must not be written over
};

}  // namespace Engine
