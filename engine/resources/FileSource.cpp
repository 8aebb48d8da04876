#include "engine/resources/FileSource.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {

bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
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
    const std::filesystem::path file = root / std::filesystem::path(std::string(path));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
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
    return it->second;
}

}  // namespace Engine
