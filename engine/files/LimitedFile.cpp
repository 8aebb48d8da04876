/*
 * Reads whole files under a size limit set by their kind, and puts refusals into words. CheckFile
 * looks at the path with stat; ReadLimitedFile calls it first, then opens the file, tests its type
 * again on the open descriptor and counts the bytes as they arrive. TypeRefusal and SizeRefusal
 * supply the reasons for both, and the callers wrap those in a FileRefused. A missing file is not
 * an error here: it comes back as false or as an empty optional.
 */
#include "engine/files/LimitedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files/FileDescriptor.h"
#include "engine/log/Format.h"

namespace Engine {

namespace {

// Uses a larger unit only when it divides evenly, so the text is exact: 2097152 gives "2 MiB", but
// 1536 stays "1536 bytes".
std::string Describe(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) {
        return Format("{0} MiB", bytes >> 20);
    }
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) {
        return Format("{0} KiB", bytes >> 10);
    }
    return Format("{0} bytes", bytes);
}

}  // namespace

std::optional<std::string> TypeRefusal(unsigned mode) {
    if (S_ISREG(mode)) {
        return std::nullopt;
    }
    if (S_ISDIR(mode)) {
        return "is a directory, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "is a named pipe (FIFO), not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a file";
    }
    return "is not a regular file";
}

namespace {

// True when `error` from stat or open means there is simply nothing at the path.
bool Missing(int error) {
    // ENOTDIR means that a parent in the path is not a directory, so nothing can exist below it.
    return error == ENOENT || error == ENOTDIR;
}

}  // namespace

// The base class is initialised before the members, so the message is built from both strings
// before they are moved from.
FileRefused::FileRefused(std::string fileName, Cause why, std::string text)
    : std::runtime_error(fileName + ": " + text),
      file(std::move(fileName)),
      cause(why),
      reason(std::move(text)) {}

std::optional<std::string> SizeRefusal(std::uint64_t size, FileKind kind) {
    const FileLimit& limit = LimitOf(kind);
    // A file of exactly the limit passes. A font of 33554433 bytes gives "is 33554433 bytes; a
    // font may have at most 32 MiB".
    if (size <= limit.maxBytes) {
        return std::nullopt;
    }
    return Format("is {0} bytes; a {1} may have at most {2}", size, limit.name,
                  Describe(limit.maxBytes));
}

bool CheckFile(const std::filesystem::path& path, FileKind kind) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Saved at once, because later calls may overwrite errno.
        const int error = errno;
        if (Missing(error)) {
            return false;
        }
        throw FileRefused(path.string(), FileRefused::Cause::CannotRead, std::strerror(error));
    }
    if (auto why = TypeRefusal(info.st_mode)) {
        throw FileRefused(path.string(), FileRefused::Cause::NotAFile, *why);
    }
    if (auto why = SizeRefusal(static_cast<std::uint64_t>(info.st_size), kind)) {
        throw FileRefused(path.string(), FileRefused::Cause::TooLarge, *why);
    }
    return true;
}

std::optional<std::string> ReadLimitedFile(const std::filesystem::path& path, FileKind kind) {
    // Looked at before it is opened: opening some devices already does something.
    if (!CheckFile(path, kind)) {
        return std::nullopt;
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        const int error = errno;
        // The file can vanish between the check and the open; that counts as missing too.
        if (Missing(error)) {
            return std::nullopt;
        }
        throw FileRefused(path.string(), FileRefused::Cause::CannotRead, std::strerror(error));
    }
    // And again once open, in case something else was put in its place in between.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        throw FileRefused(path.string(), FileRefused::Cause::CannotRead, std::strerror(errno));
    }
    if (auto why = TypeRefusal(info.st_mode)) {
        throw FileRefused(path.string(), FileRefused::Cause::NotAFile, *why);
    }
    const std::uint64_t limit = LimitOf(kind).maxBytes;
    std::string content;
    // The reported size is only a hint for the allocation, capped at the limit; the loop below
    // decides how much is really read.
    content.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size), limit)));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the read before any byte arrived, so it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            throw FileRefused(path.string(), FileRefused::Cause::CannotRead, std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
        // Tested after each block, so the content never exceeds the limit by more than one 64 KiB
        // buffer.
        if (auto why = SizeRefusal(content.size(), kind)) {
            throw FileRefused(path.string(), FileRefused::Cause::TooLarge, *why);
        }
    }
    return content;
}

}  // namespace Engine
