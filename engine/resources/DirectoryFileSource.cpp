/*
 * Reads assets below root; a path that IsSafeAssetPath rejects gives nullopt before the disk is
 * touched, just as no ".." part reaches the join.
 */
#include "engine/resources/DirectoryFileSource.h"

#include <utility>

#include "engine/files/LimitedFile.h"

namespace Engine {

DirectoryFileSource::DirectoryFileSource(std::filesystem::path rootPath)
    : root(std::move(rootPath)) {}

std::optional<std::string> DirectoryFileSource::Read(std::string_view path) const {
    if (!IsSafeAssetPath(path)) {
        return std::nullopt;
    }
    return ReadLimitedFile(root / std::filesystem::path(std::string(path)), AssetKind(path));
}

}  // namespace Engine
