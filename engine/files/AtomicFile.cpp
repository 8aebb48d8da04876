/*
 * Replaces a file's contents in one step: the bytes go to a temporary file beside the target, and
 * a rename puts it in place once they are synced. The constructor resolves the path and opens the
 * descriptor, Append may run repeatedly, and Commit finishes; destruction without a commit removes
 * the temporary and leaves the target alone. An empty `temporary` marks the other mode, in which
 * bytes go straight to standard output.
 */
#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/FileDescriptor.h"
#include "engine/files/LimitedFile.h"

namespace Engine {

namespace {

constexpr std::string_view temporaryMark = ".tmp-";
// As the system's own limit on links followed in one path.
constexpr int MostLinks = 40;

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

bool IsStandardOutput(const struct stat& info) {
    struct stat out {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == info.st_dev &&
           out.st_ino == info.st_ino;
}

void SyncDirectory(const std::filesystem::path& directory) {
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot open or sync a directory; the rename is done all the same.
    if (fd.Get() >= 0) {
        ::fsync(fd.Get());
    }
}

}  // namespace

// The base class is initialised first, so both strings are still whole when the message is built;
// only then are they moved.
FileNotWritten::FileNotWritten(std::string fileName, std::string text)
    : std::runtime_error(fileName + ": " + text),
      file(std::move(fileName)),
      reason(std::move(text)) {}

AtomicFile::AtomicFile(const std::filesystem::path& path) : shown(path), target(path) {
    if (path.empty()) {
        throw FileNotWritten("\"\"", "no file name given");
    }
    // Follows links by hand, so a link to a file not yet made is followed too.
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                break;  // a new file
            }
            Fail(errno);
        }
        if (S_ISLNK(info.st_mode)) {
            // `links` counts from 0, so 40 links are followed and the 41st fails; a cycle ends
            // here too.
            if (links == MostLinks) {
                Fail(ELOOP);
            }
            std::vector<char> buffer(static_cast<std::size_t>(info.st_size) + 2);
            const ssize_t length = ::readlink(target.c_str(), buffer.data(), buffer.size() - 1);
            if (length < 0) {
                Fail(errno);
            }
            const std::filesystem::path link(
                std::string(buffer.data(), static_cast<std::size_t>(length)));
            // A relative link counts from the directory holding it: "out/current" pointing to "v2"
            // becomes "out/v2".
            target = link.is_absolute() ? link : DirectoryOf(target) / link;
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            break;
        }
        if (IsStandardOutput(info)) {
            fd = STDOUT_FILENO;
            return;
        }
        throw FileNotWritten(shown.string(), *TypeRefusal(info.st_mode));
    }
    // Built from the resolved target, so a link itself survives and the rename stays within one
    // directory; rename() cannot cross file systems.
    std::string pattern = target.string();
    pattern += temporaryMark;
    pattern += "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // A fresh name each time (mkstemp opens it exclusively), so two writers never share one.
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
    }
    temporary = name.data();
    // mkstemp makes it private; the file it replaces keeps its permissions, a new one gets the
    // usual ones.
    struct stat old {};
    mode_t mode = 0666;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // umask() can only be read by setting it, hence the second call to restore it. With a mask
        // of 022, 0666 becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd, mode);
}

AtomicFile::~AtomicFile() {
    if (temporary.empty()) {
        return;  // standard output stays open
    }
    // Commit sets `fd` to -1 once it has closed it, so it is not closed twice.
    if (fd >= 0) {
        ::close(fd);
    }
    if (!committed) {
        ::unlink(temporary.c_str());
    }
}

void AtomicFile::Fail(int error) const {
    throw FileNotWritten(shown.string(), std::strerror(error));
}

void AtomicFile::Append(std::string_view bytes) {
    // write() may take only part: if 4 of 10 bytes go out, the next round offers the other 6.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void AtomicFile::Commit() {
    if (temporary.empty()) {
        committed = true;
        return;
    }
    // Synced before the rename, or a crash could leave the target's name on incomplete data.
    if (::fsync(fd) != 0) {
        Fail(errno);
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        Fail(errno);  // a write the system could not finish
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        Fail(errno);
    }
    // Set before the directory sync, as the temporary name is already gone.
    committed = true;
    SyncDirectory(DirectoryOf(target));
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    AtomicFile file(path);
    file.Append(bytes);
    file.Commit();
}

void AtomicFile::RemoveLeftovers(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(temporaryMark);
    std::error_code error;
    for (std::filesystem::directory_iterator it(DirectoryOf(path), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The 6 matches the characters mkostemp fills in. An unfinished writer's temporary matches
        // too, so call this only when none is at work on the path.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

}  // namespace Engine
