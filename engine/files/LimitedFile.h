#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/files/FileKind.h"

namespace Engine {

// A file that is there but must not be read: a directory, named pipe, device or socket in its
// place, more bytes than its kind allows, or one the system will not let us read. The message
// names the file and says why: "fonts/x.ttf: is a directory, not a file".
class FileRefused : public std::runtime_error {
public:
    enum class Cause {
        NotAFile,    // a directory, named pipe, device or socket
        TooLarge,    // more bytes than its kind allows: a fault of its content
        CannotRead,  // no permission, an I/O error
    };

    FileRefused(std::string file, Cause cause, std::string reason);
    const std::string& File() const { return file; }
    Cause GetCause() const { return cause; }
    const std::string& Reason() const { return reason; }

private:
    std::string file;
    Cause cause;
    std::string reason;
};

// Why something of this st_mode is not a regular file ("is a named pipe (FIFO), not a file"), or
// nothing for a regular file.
std::optional<std::string> TypeRefusal(unsigned mode);

// Why a file of `size` bytes is too large for its kind, or nothing when it is not.
std::optional<std::string> SizeRefusal(std::uint64_t size, FileKind kind);

// Looks at what is at `path` without opening it. False when nothing is there (the caller
// decides what a missing file means); true for a regular file within its kind's size limit;
// FileRefused for anything else. For files another library opens (a music stream).
bool CheckFile(const std::filesystem::path& path, FileKind kind);

// The whole of a file, or none when nothing is there; FileRefused as CheckFile, and also when
// the file grows past its limit while it is read. The file is opened without blocking, so a
// named pipe swapped in after the check cannot hang the program either.
std::optional<std::string> ReadLimitedFile(const std::filesystem::path& path, FileKind kind);

}  // namespace Engine
