#pragma once

// Where the program, its assets and its settings are.
//  [x] The program's directory (SDL_GetBasePath), the asset candidates beside it (installed
//      and in the source tree), the first that holds the asset marker.
//  [x] The preference directory (SDL_GetPrefPath), made if missing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Sdl {

// The file every asset directory has; it tells a real asset directory from a stray folder.
inline constexpr const char* AssetMarker = "levels.json";

// The directory holding the running program (SDL_GetBasePath), or empty when unknown.
std::filesystem::path ProgramDirectory();

// Where to look for the assets of a program in `programDirectory`, in order: the installed
// data directory (../share/matchsticks) and the source tree of a build under build/<preset>/.
std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& programDirectory);

// The first candidate that holds the asset marker, or none.
std::optional<std::filesystem::path> FindAssetDirectory(
    const std::vector<std::filesystem::path>& candidates);

// The user's preference directory for the game (SDL_GetPrefPath, created if missing), or
// empty when the system has none.
std::filesystem::path PreferenceDirectory();

}  // namespace Sdl
