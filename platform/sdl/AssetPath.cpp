/*
 * Turns an asset name into a path under a root and reads the file through SDL. Read relies on
 * Open, and Open on FullPath, which checks the name with IsSafeAssetPath. A refused name becomes
 * an empty string, then a null file, then no content.
 */
#include "platform/sdl/AssetPath.h"

#include <utility>

namespace Sdl {

bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // With <= a trailing slash leaves one last, empty part to refuse: for "a/" start becomes 2,
    // equal to the size, while for "a" it becomes 2, past the size of 1.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (char c : part) {
            if (c == '\\' || c == ':' || c == '\0') {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

RwFileSource::RwFileSource(std::string rootDirectory) : root(std::move(rootDirectory)) {
    // "data//" becomes "data", but a lone "/" stays, since an empty root means something else:
    // paths are then passed on as they are.
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
}

std::string RwFileSource::FullPath(std::string_view path) const {
    if (!IsSafeAssetPath(path)) {
        return {};
    }
    if (root.empty()) {
        return std::string(path);
    }
    std::string full = root;
    if (full.back() != '/') {
        full += '/';
    }
    full += path;
    return full;
}

SDL_RWops* RwFileSource::Open(std::string_view path) const {
    const std::string full = FullPath(path);
    if (full.empty()) {
        SDL_SetError("not an asset path: %s", std::string(path).c_str());
        return nullptr;
    }
    return SDL_RWFromFile(full.c_str(), "rb");
}

std::optional<std::string> RwFileSource::Read(std::string_view path) const {
    return ReadAll(Open(path));
}

std::optional<std::string> ReadAll(SDL_RWops* file) {
    if (!file) {
        return std::nullopt;
    }
    std::string content;
    // The size only reserves memory, as SDL gives a negative one when it is unknown; the loop
    // reads until no bytes come.
    const Sint64 size = SDL_RWsize(file);
    if (size > 0) {
        content.reserve(static_cast<std::size_t>(size));
    }
    char buffer[16384];
    for (;;) {
        const std::size_t got = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (got == 0) {
            break;
        }
        content.append(buffer, got);
    }
    SDL_RWclose(file);
    return content;
}

}  // namespace Sdl
