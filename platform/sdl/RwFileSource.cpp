#include "platform/sdl/RwFileSource.h"

#include <SDL.h>

#include <utility>

namespace Sdl {

RwFileSource::RwFileSource(std::string rootDirectory) : root(std::move(rootDirectory)) {
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
}

std::string RwFileSource::FullPath(std::string_view path) const {
    if (!Engine::IsSafeAssetPath(path)) {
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

std::optional<std::string> ReadFile(const std::string& path) {
    return ReadAll(SDL_RWFromFile(path.c_str(), "rb"));
}

}  // namespace Sdl
