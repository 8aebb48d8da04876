/*
 * Keeps preferences in one in-memory map, which Set and Delete edit while noting the touched keys
 * in changed and raising dirty. Construction fills the map from a file or a medium. Flush hands
 * the whole map to a medium, or merges the touched keys into a fresh read of the file and writes
 * the result. Once keepOff is set, Flush refuses for the rest of the run, since nothing here
 * clears it.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/files/AtomicFile.h"
#include "engine/files/LimitedFile.h"
#include "engine/json/Utf8Validation.h"
#include "engine/log/Console.h"
#include "engine/runtime/Installed.h"

namespace Engine {

namespace {

void CheckText(std::string_view text, const char* parameter) {
    if (!IsValidUtf8(text)) {
        throw std::invalid_argument(Format("{0}: not valid UTF-8", parameter));
    }
}

// A name beside the file that nothing has yet: "<file>.corrupt", then "<file>.corrupt-2", ...
// Taken with link(), which never replaces an existing file, so no earlier copy is lost even
// if two runs set a file aside at once.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& failure) {
    constexpr int MostCopies = 1000;
    for (int n = 1; n <= MostCopies; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? std::string(".corrupt") : Format(".corrupt-{0}", n);
        if (::link(file.c_str(), aside.c_str()) == 0) {
            // The file has two names at this point, and dropping the old one completes the move.
            // If that fails, the new name is dropped instead; the message is taken first because
            // the second unlink can change errno.
            if (::unlink(file.c_str()) != 0) {
                failure = std::strerror(errno);
                ::unlink(aside.c_str());
                return std::nullopt;
            }
            return aside;
        }
        if (errno == EEXIST) {
            continue;
        }
        // A file system without hard links: renaming onto a free name, looked up just before.
        if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS) {
            std::error_code error;
            // A lookup that fails counts as a taken name: rename replaces an existing file, so
            // only a name reported as absent is tried.
            if (std::filesystem::exists(aside, error) || error) {
                continue;
            }
            std::filesystem::rename(file, aside, error);
            if (error) {
                failure = error.message();
                return std::nullopt;
            }
            return aside;
        }
        failure = std::strerror(errno);
        return std::nullopt;
    }
    failure = Format("{0} copies are there already", MostCopies);
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& directory,
                                 std::string_view fileName) {
    // Keeps the joined path an entry directly inside directory. A NUL would cut the name short in
    // C calls such as link().
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos) {
        throw std::invalid_argument(Format("fileName: \"{0}\" is not a plain file name", fileName));
    }
    file = directory / std::filesystem::path(std::string(fileName));
    AtomicFile::RemoveLeftovers(file);
    Load();
}

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceMedium> kept) : medium(std::move(kept)) {
    // The member is tested, not the parameter, which is null after the move whatever was passed.
    if (!medium) {
        throw std::invalid_argument("medium: null");
    }
    values = medium->Load();
}

void PreferenceStore::Load() {
    std::error_code error;
    // Looks at the entry itself and not at a link's target, so a dangling link gets past this
    // check and ends at the empty text below.
    const auto status = std::filesystem::symlink_status(file, error);
    if (error || status.type() == std::filesystem::file_type::not_found) {
        return;  // a first run: nothing stored yet
    }
    std::optional<std::string> text;
    try {
        text = ReadLimitedFile(file, FileKind::Settings);
    } catch (const FileRefused& refused) {
        // Too large counts as bad content, so the file is set aside and a later Flush can write a
        // new one in its place.
        if (refused.GetCause() == FileRefused::Cause::TooLarge) {
            SetAside(refused.Reason());
        } else {
            // Nothing is known to be wrong with what it holds: it stays as it is, and this run
            // keeps its settings in memory.
            keepOff = true;
            Console::Warning(
                "preference file {0} cannot be read ({1}); the game runs on its defaults and "
                "leaves the file as it is",
                file.string(), refused.Reason());
        }
        return;
    }
    if (!text) {
        return;  // a link to nothing: nothing stored
    }
    try {
        // Parse throws before the assignment happens, so a file that is bad halfway through leaves
        // no partial values.
        values = PreferenceFile::Parse(*text);
    } catch (const PreferenceFileError& unusable) {
        SetAside(unusable.what());
    }
}

void PreferenceStore::SetAside(const std::string& reason) {
    // Moved, not deleted: whatever was in it may still be wanted by someone.
    std::string failure;
    const auto aside = MoveAside(file, failure);
    if (!aside) {
        // Saving now would overwrite the one copy there is.
        keepOff = true;
        Console::Warning(
            "preference file {0} is unusable ({1}) and could not be moved aside ({2}); the game "
            "runs on its defaults and leaves the file as it is",
            file.string(), reason, failure);
    } else {
        Console::Warning(
            "preference file {0} is unusable ({1}); moved it to {2} and starting with "
            "no preferences",
            file.string(), reason, aside->string());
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
    // Both checks come before any change, so a refused key or value leaves the map, dirty and
    // changed as they were.
    CheckText(key, "key");
    CheckText(value, "value");
    // Setting the value already held causes no write and does not claim the key for the next
    // merge.
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), std::string(value));
        dirty = true;
        changed.emplace(key);
    } else if (found->second != value) {
        found->second = value;
        dirty = true;
        changed.emplace(key);
    }
}

bool PreferenceStore::Delete(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return false;
    }
    values.erase(found);
    dirty = true;
    // With the entry gone from values, this is the only trace of the deletion; without it Flush
    // would merge the stored entry back in.
    changed.emplace(key);
    return true;
}

bool PreferenceStore::Flush() {
    if (keepOff) {
        return false;  // said once, when the file was found unusable
    }
    // A medium gets the whole map without a merge. A failed Save leaves dirty set, so the next
    // Flush tries again.
    if (medium && dirty) {
        dirty = !medium->Save(values);
        return !dirty;
    }
    if (file.empty() || !dirty) {
        return true;
    }
    try {
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path());
        }
        // Example: the file holds a=1 and b=2, this run set a to 5 and deleted b, and another
        // process added c=3; the result is a=5 and c=3. When nothing can be read back, values is
        // written as it stands.
        if (auto stored = ReadBack()) {
            for (const std::string& key : changed) {
                if (const auto mine = values.find(key); mine != values.end()) {
                    (*stored)[key] = mine->second;
                } else {
                    stored->erase(key);
                }
            }
            // From here Get also sees what other processes stored. If the write below fails, dirty
            // and changed stay set, so the next Flush repeats the merge with the same keys.
            values = std::move(*stored);
        }
        AtomicFile::Write(file, PreferenceFile::Serialize(values));
    } catch (const std::exception& failure) {
        Console::Warning("preferences could not be saved to {0}: {1}", file.string(),
                         failure.what());
        return false;
    }
    dirty = false;
    changed.clear();
    return true;
}

// The two empty-looking results differ for Flush: an absent file gives an empty map, so just the
// changed keys are written, while nullopt makes Flush write all of values.
std::optional<PreferenceValues> PreferenceStore::ReadBack() const {
    try {
        if (auto text = ReadLimitedFile(file, FileKind::Settings)) {
            return PreferenceFile::Parse(*text);
        }
        return PreferenceValues{};  // removed meanwhile: nothing stored
    } catch (const FileRefused&) {
    } catch (const PreferenceFileError&) {
    }
    return std::nullopt;  // what cannot be read now is written over as before
}

std::optional<std::string> PreferenceStore::Stored(std::string_view key) const {
    // Without a usable file, the values in memory are the ones this run goes by.
    if (file.empty() || keepOff) {
        return Get(key);
    }
    const auto stored = ReadBack();
    if (!stored) {
        return std::nullopt;
    }
    const auto found = stored->find(key);
    if (found == stored->end()) {
        return std::nullopt;
    }
    return found->second;
}

PreferenceStore& PreferenceStore::Current() {
    return Installed<PreferenceStore>::Current();
}

PreferenceStore* PreferenceStore::SetCurrent(PreferenceStore* store) {
    return Installed<PreferenceStore>::Set(store);
}

}  // namespace Engine
