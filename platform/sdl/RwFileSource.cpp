/*
 * Turns asset paths into open SDL streams or whole strings. Open and Read both start with
 * FullPath, whose empty result ends the call. With a root, the engine checks or reads the file on
 * disk; without one, SDL opens the bare path and ReadAll drains it under the byte limit of the
 * asset's kind. Open reports failure by a null pointer and SDL's error, while Read returns none or
 * lets FileRefused through.
 */
#include "platform/sdl/RwFileSource.h"

#include <SDL.h>

#include <utility>

#include "engine/files/LimitedFile.h"

namespace Sdl {

RwFileSource::RwFileSource(std::string rootDirectory) : root(std::move(rootDirectory)) {
    // "assets//" becomes "assets", but a lone "/" stays: stripped to nothing, it would select the
    // application package instead.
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
    // Only the root "/" still ends in a slash here, so it gives "/a.png", not "//a.png".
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
    if (!root.empty()) {
        // A directory on disk: what is there is looked at first, so that a directory or a
        // named pipe in a file's place is a message, not a hang.
        try {
            if (!Engine::CheckFile(full, Engine::AssetKind(path))) {
                SDL_SetError("%s: no such file", full.c_str());
                return nullptr;
            }
        } catch (const Engine::FileRefused& refused) {
            SDL_SetError("%s", refused.what());
            return nullptr;
        }
    }
    return SDL_RWFromFile(full.c_str(), "rb");
}

std::optional<std::string> RwFileSource::Read(std::string_view path) const {
    const std::string full = FullPath(path);
    if (full.empty()) {
        return std::nullopt;
    }
    if (!root.empty()) {
        return Engine::ReadLimitedFile(full, Engine::AssetKind(path));
    }
    // The application package: SDL reads it, and only SDL knows its sizes.
    return ReadAll(SDL_RWFromFile(full.c_str(), "rb"), Engine::AssetKind(path), full);
}

std::optional<std::string> ReadAll(SDL_RWops* file, Engine::FileKind kind,
                                   const std::string& name) {
    if (!file) {
        return std::nullopt;
    }
    // Closes the file on every way out, the throws below included.
    struct Closer {
        SDL_RWops* file;
        ~Closer() { SDL_RWclose(file); }
    } closer{file};
    const std::uint64_t limit = Engine::LimitOf(kind).maxBytes;
    std::string content;
    const Sint64 size = SDL_RWsize(file);
    // SDL gives a negative size when it cannot tell; the loop below then enforces the limit alone.
    if (size > 0) {
        if (auto why = Engine::SizeRefusal(static_cast<std::uint64_t>(size), kind)) {
            throw Engine::FileRefused(name, Engine::FileRefused::Cause::TooLarge, *why);
        }
        content.reserve(static_cast<std::size_t>(size));
    }
    char buffer[16384];
    for (;;) {
        const std::size_t got = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (got == 0) {
            break;
        }
        content.append(buffer, got);
        // Checked after each chunk, so at most one buffer (16384 bytes) beyond the limit is ever
        // held.
        if (content.size() > limit) {
            throw Engine::FileRefused(name, Engine::FileRefused::Cause::TooLarge,
                                      *Engine::SizeRefusal(content.size(), kind));
        }
    }
    return content;
}

}  // namespace Sdl
