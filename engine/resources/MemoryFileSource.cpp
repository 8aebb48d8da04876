/*
 * Keeps assets in a map and hands out copies of them, under the path and size rules of FileSource.
 */
#include "engine/resources/MemoryFileSource.h"

#include <utility>

#include "engine/files/LimitedFile.h"

namespace Engine {

void MemoryFileSource::Add(std::string path, std::string content) {
    // A second Add of the same path replaces the earlier content.
    files[std::move(path)] = std::move(content);
}

std::optional<std::string> MemoryFileSource::Read(std::string_view path) const {
    if (!IsSafeAssetPath(path)) {
        return std::nullopt;
    }
    const auto it = files.find(path);
    if (it == files.end()) {
        return std::nullopt;
    }
    // The size is checked on reading; Add takes any.
    if (auto why = SizeRefusal(it->second.size(), AssetKind(path))) {
        throw FileRefused(std::string(path), FileRefused::Cause::TooLarge, *why);
    }
    return it->second;
}

}  // namespace Engine
