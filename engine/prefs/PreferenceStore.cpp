#include "engine/prefs/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/json/Utf8.h"
#include "engine/log/Console.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/runtime/Installed.h"

namespace Engine {

namespace {

void CheckText(std::string_view text, const char* parameter) {
    if (!IsValidUtf8(text)) {
        throw std::invalid_argument(Format("{0}: not valid UTF-8", parameter));
    }
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw PreferenceFileError("not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw PreferenceFileError(Format("cannot be opened: {0}", std::strerror(errno)));
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        throw PreferenceFileError("cannot be read");
    }
    return std::move(content).str();
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory, std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos) {
        throw std::invalid_argument(Format("fileName: \"{0}\" is not a plain file name", fileName));
    }
    file = std::move(directory) / std::filesystem::path(std::string(fileName));
    AtomicFile::RemoveLeftovers(file);
    Load();
}

void PreferenceStore::Load() {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    if (error || status.type() == std::filesystem::file_type::not_found) {
        return;  // a first run: nothing stored yet
    }
    try {
        values = PreferenceFile::Parse(ReadWhole(file));
    } catch (const PreferenceFileError& unusable) {
        SetAside(unusable.what());
    }
}

void PreferenceStore::SetAside(const std::string& reason) {
    // Moved, not deleted: whatever was in it may still be wanted by someone.
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Console::Warning(
            "preference file {0} is unusable ({1}) and could not be moved aside ({2}); "
            "starting with no preferences",
            file.string(), reason, error.message());
    } else {
        Console::Warning(
            "preference file {0} is unusable ({1}); moved it to {2} and starting with "
            "no preferences",
            file.string(), reason, aside.string());
    }
    values.clear();
}

bool PreferenceStore::Has(std::string_view key) const {
    return values.find(key) != values.end();
}

std::optional<std::string> PreferenceStore::Get(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string PreferenceStore::Get(std::string_view key, std::string_view fallback) const {
    const auto found = values.find(key);
    return found == values.end() ? std::string(fallback) : found->second;
}

void PreferenceStore::Set(std::string_view key, std::string_view value) {
    CheckText(key, "key");
    CheckText(value, "value");
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), std::string(value));
        dirty = true;
    } else if (found->second != value) {
        found->second = value;
        dirty = true;
    }
}

bool PreferenceStore::Delete(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return false;
    }
    values.erase(found);
    dirty = true;
    return true;
}

bool PreferenceStore::Flush() {
    if (file.empty() || !dirty) {
        return true;
    }
    try {
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path());
        }
        AtomicFile::Write(file, PreferenceFile::Serialize(values));
    } catch (const std::exception& failure) {
        Console::Warning("preferences could not be saved to {0}: {1}", file.string(),
                         failure.what());
        return false;
    }
    dirty = false;
    return true;
}

PreferenceStore& PreferenceStore::Current() {
    return Installed<PreferenceStore>::Current();
}

PreferenceStore* PreferenceStore::SetCurrent(PreferenceStore* store) {
    return Installed<PreferenceStore>::Set(store);
}

}  // namespace Engine
