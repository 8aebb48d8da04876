#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// True for a relative asset path of plain parts separated by '/': no leading '/', no '\', no
// empty, "." or ".." parts, no drive letters or NUL. Template settings name assets, and no
// name may reach outside the asset directory.
bool IsSafeAssetPath(std::string_view path);

// Where assets come from: a directory on desktop, an application package on a phone (the SDL
// front end supplies one over SDL_RWops). Paths are asset paths ("UI/GameView.json").
class FileSource {
public:
    virtual ~FileSource() = default;
    // The whole file, or none when there is no such file or the path is not a safe asset path.
    // A file that is there but cannot be read (a directory in its place, larger than its kind
    // allows: see Engine::AssetKind) is Engine::FileRefused, which names it and says why.
    virtual std::optional<std::string> Read(std::string_view path) const = 0;
};

}  // namespace Engine
