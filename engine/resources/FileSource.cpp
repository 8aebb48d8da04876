/*
 * Reads assets by relative path, from a directory or from memory. Both sources put the path
 * through IsSafeAssetPath first and answer an unsafe one like a missing file, so a caller cannot
 * tell the two apart.
 */
#include "engine/resources/FileSource.h"

#include "engine/files/LimitedFile.h"

namespace Engine {

bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "UI/" the second round starts
    // at 3, the path's length, and finds an empty part.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (char c : part) {
            if (c == '\\' || c == ':' || c == '\0') {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

DirectoryFileSource::DirectoryFileSource(std::filesystem::path rootPath)
    : root(std::move(rootPath)) {}

std::optional<std::string> DirectoryFileSource::Read(std::string_view path) const {
    if (!IsSafeAssetPath(path)) {
        return std::nullopt;
    }
    return ReadLimitedFile(root / std::filesystem::path(std::string(path)), AssetKind(path));
}

void MemoryFileSource::Add(std::string path, std::string content) {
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
    // Add takes content of any size; the limit for its kind is applied here, when it is read.
    if (auto why = SizeRefusal(it->second.size(), AssetKind(path))) {
        throw FileRefused(std::string(path), FileRefused::Cause::TooLarge, *why);
    }
    return it->second;
}

}  // namespace Engine
