/*
 * Finds the program's own directory, its assets and its settings directory. ProgramDirectory feeds
 * AssetCandidates, whose ordered list FindAssetDirectory searches for the marker file.
 */
#include "platform/sdl/Paths.h"

#include <SDL.h>

#include <system_error>

namespace Sdl {

namespace {
// Takes ownership of a string SDL allocated: it is copied, then released with SDL_free. Null
// becomes an empty path.
std::filesystem::path TakeSdlPath(char* text) {
    if (!text) {
        return {};
    }
    std::filesystem::path path(text);
    SDL_free(text);
    return path;
}
}  // namespace

std::filesystem::path ProgramDirectory() {
    return TakeSdlPath(SDL_GetBasePath());
}

std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& programDirectory) {
    // Joined to an empty path, the candidates would be relative to the current directory.
    if (programDirectory.empty()) {
        return {};
    }
    const std::filesystem::path& bin = programDirectory;
    return {
        bin / ".." / "share" / "matchsticks",  // installed: <prefix>/bin and <prefix>/share
        bin / ".." / ".." / ".." / "assets",   // built: <source>/build/<preset>/bin
        bin / ".." / ".." / "assets",          // built: <source>/build/bin or <source>/build/tests
    };
}

std::optional<std::filesystem::path> FindAssetDirectory(
    const std::vector<std::filesystem::path>& candidates) {
    for (const auto& candidate : candidates) {
        std::error_code error;
        // With the error code, a candidate that cannot be examined counts as no match instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate / AssetMarker, error)) {
            return candidate.lexically_normal();
        }
    }
    return std::nullopt;
}

std::filesystem::path PreferenceDirectory() {
    // No organisation part: the directory is plainly "matchsticks" under the user's data home.
    return TakeSdlPath(SDL_GetPrefPath("", "matchsticks"));
}

}  // namespace Sdl
