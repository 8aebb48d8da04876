#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// Replaces a file's content so that a crash or power cut at any moment leaves either the old
// content or the new one, never a mix: the bytes go to a fresh temporary file beside it, which
// is synced, renamed over the file, and then the directory is synced so the rename itself is
// on disk. POSIX file systems only (Linux, Android, macOS).
class AtomicFile {
public:
    // Throws std::system_error naming the step that failed; the old file is then untouched.
    static void Write(const std::filesystem::path& path, std::string_view bytes);

    // The temporary files Write uses for `path` are named "<file name>.tmp-XXXXXX" beside it;
    // one left behind by a crash holds nothing that counts. Removes them.
    static void RemoveLeftovers(const std::filesystem::path& path);
};

}  // namespace Engine
