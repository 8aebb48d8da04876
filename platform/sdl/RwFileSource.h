#pragma once

// The game's assets through SDL_RWops.
//  [x] Under a directory on the desktop, or from the application package (Android).
//  [x] Only safe asset paths are opened; a file larger than its kind allows is refused.

struct SDL_RWops;

#include <optional>
#include <string>
#include <string_view>

#include "engine/files/FileKind.h"
#include "engine/resources/FileSource.h"

namespace Sdl {

// Everything left in a file opened for reading, which it then closes; none for a null file.
// More bytes than `kind` allows is Engine::FileRefused naming `name`.
std::optional<std::string> ReadAll(SDL_RWops* file, Engine::FileKind kind, const std::string& name);

// The game's assets, read through SDL_RWops: under a directory on desktop, or (with an empty
// root) from the application package, where SDL resolves relative paths on Android. Only safe
// asset paths (Engine::IsSafeAssetPath) are opened.
class RwFileSource final : public Engine::FileSource {
public:
    explicit RwFileSource(std::string root);

    const std::string& Root() const { return root; }
    // Where an asset lives ("" for an unsafe path).
    std::string FullPath(std::string_view path) const;
    // The asset opened for reading, or nullptr (missing, refused as Engine::CheckFile would,
    // or not a safe asset path; SDL_GetError says which). The caller closes it.
    SDL_RWops* Open(std::string_view path) const;
    // The whole file, or none; Engine::FileRefused for one that is there but cannot be read.
    std::optional<std::string> Read(std::string_view path) const override;

private:
    std::string root;
};

}  // namespace Sdl
