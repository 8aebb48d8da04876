#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace Sdl {

// True for a relative asset path of plain parts separated by '/': no leading '/', no '\', no
// empty, "." or ".." parts, no ':' (drive letters, URLs) and no NUL. Asset names come from
// data files, and none may reach outside the asset directory.
bool IsSafeAssetPath(std::string_view path);

// Everything left in a file opened for reading, which it then closes; none for a null file.
std::optional<std::string> ReadAll(SDL_RWops* file);

// The game's assets, read through SDL_RWops: under a directory on desktop, or (with an empty
// root) from the application package, where SDL resolves relative paths on Android.
class RwFileSource {
public:
    explicit RwFileSource(std::string root);

    const std::string& Root() const { return root; }
    // Where an asset lives ("" for an unsafe path).
    std::string FullPath(std::string_view path) const;
    // The asset opened for reading, or nullptr (missing, or not a safe asset path). The caller
    // closes it.
    SDL_RWops* Open(std::string_view path) const;
    // The whole file, or none.
    std::optional<std::string> Read(std::string_view path) const;

private:
    std::string root;
};

}  // namespace Sdl
