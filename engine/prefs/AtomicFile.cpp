/*
 * Replaces a file by way of a temporary one in the same directory, and clears up temporaries that
 * an interrupted run left. The order in Write carries the guarantee: data synced, descriptor
 * closed, name replaced, directory synced. Failures surface as std::system_error through Fail,
 * while RemoveLeftovers ignores its own.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "engine/files/FileDescriptor.h"

namespace Engine {

namespace {

// Write and RemoveLeftovers must agree on this mark, or leftovers are no longer recognised.
constexpr std::string_view temporaryMark = ".tmp-";

[[noreturn]] void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
    // write may take only part: of 10000 bytes with 4096 written, 5904 remain for the next round.
    // Empty input writes nothing.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are tried
            // again.
            if (errno == EINTR) {
                continue;
            }
            Fail(errno, "cannot write " + name);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void SyncDirectory(const std::filesystem::path& directory) {
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) {
        Fail(errno, "cannot open directory " + directory.string());
    }
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) {  // some file systems cannot sync one
        Fail(errno, "cannot sync directory " + directory.string());
    }
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string pattern = path.string();
    pattern += temporaryMark;
    pattern += "XXXXXX";
    // mkostemp replaces the six X in place, so it needs a writable, terminated buffer.
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');

    // A fresh name each time (mkstemp opens it exclusively), so two writers never share one.
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        Fail(errno, "cannot create a file beside " + path.string());
    }
    const std::string name(temporary.data());
    try {
        WriteAll(fd.Get(), bytes, name);
        // Must come before the rename, or a power cut could leave the new name on data that never
        // reached the disk.
        if (::fsync(fd.Get()) != 0) {
            Fail(errno, "cannot sync " + name);
        }
        // Closed by hand because close can still report a write error, which has to stop the
        // rename.
        if (fd.Close() != 0) {
            Fail(errno, "cannot close " + name);
        }
        if (::rename(name.c_str(), path.c_str()) != 0) {
            Fail(errno, "cannot replace " + path.string());
        }
    } catch (...) {
        ::unlink(name.c_str());
        throw;
    }
    SyncDirectory(directory);
}

void AtomicFile::RemoveLeftovers(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(temporaryMark);
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The six are mkostemp's random characters: for "prefs.json" the prefix has 15 characters
        // and a match has 21.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            // A separate error code, since the loop stops when its own is set.
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

}  // namespace Engine
