#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A file that could not be written; the old content, if any, is untouched. The message names
// the file and the cause: "shots/a.png: is a named pipe (FIFO), not a file".
class FileNotWritten : public std::runtime_error {
public:
    FileNotWritten(std::string file, std::string reason);
    const std::string& File() const { return file; }
    const std::string& Reason() const { return reason; }

private:
    std::string file;
    std::string reason;
};

// Replaces a file's content so that a failure or a power cut at any moment leaves either the
// old content or the new one, never a mix: the bytes go to a fresh temporary file beside it,
// which is synced, renamed over the file, and then the directory is synced so the rename itself
// is on disk. POSIX file systems only (Linux, Android, macOS).
//
// A symbolic link is followed: its target is replaced and the link stays. A directory, named
// pipe, device or socket in the file's place is refused, except this process's standard
// output (`-o /dev/stdout`), which is written straight through.
//
//     AtomicFile out(path);      // FileNotWritten when it cannot be
//     out.Append(header);
//     out.Append(body);
//     out.Commit();              // only now is the file replaced
class AtomicFile {
public:
    explicit AtomicFile(const std::filesystem::path& path);
    // Without a Commit the temporary file is removed and the old file stays.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Append(std::string_view bytes);
    void Commit();

    // The whole content at once. Throws FileNotWritten; the old file is then untouched.
    static void Write(const std::filesystem::path& path, std::string_view bytes);

    // The temporary files for `path` are named "<file name>.tmp-XXXXXX" beside it; one left
    // behind by a crash holds nothing that counts. Removes them.
    static void RemoveLeftovers(const std::filesystem::path& path);

private:
    [[noreturn]] void Fail(int error) const;

    std::filesystem::path shown;   // as the caller named it, for messages
    std::filesystem::path target;  // what is replaced, links followed
    std::string temporary;         // empty when writing to standard output
    int fd = -1;
    bool committed = false;
};

}  // namespace Engine
