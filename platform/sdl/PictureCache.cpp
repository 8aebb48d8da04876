#include "platform/sdl/PictureCache.h"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/log/Console.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

PictureCache::PictureCache(SDL_Renderer* target, const RwFileSource* source)
    : renderer(target), assets(source) {}

PictureCache::~PictureCache() {
    for (auto& [name, texture] : textures) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
}

namespace {
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}
}  // namespace

void PictureCache::Add(const std::string& name, int width, int height,
                       std::span<const std::uint8_t> rgba) {
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("rgba: the pixel data does not match the picture's size");
    }
    // SDL only reads the pixels while it makes the texture.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = surface ? Upload(renderer, surface) : nullptr;
    if (surface) {
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        Engine::Console::Error("cannot make the picture \"{0}\": {1}", name, LastError());
    }
    auto [it, added] = textures.try_emplace(name, texture);
    if (!added) {
        if (it->second) {
            SDL_DestroyTexture(it->second);
        }
        it->second = texture;
    }
}

SDL_Texture* PictureCache::Get(std::string_view name) {
    if (auto found = textures.find(name); found != textures.end()) {
        return found->second;
    }
    std::string key(name);
    SDL_Texture* texture = Load(key);
    textures.emplace(std::move(key), texture);
    return texture;
}

SDL_Texture* PictureCache::Load(const std::string& name) {
    SDL_RWops* file = assets ? assets->Open(name) : nullptr;
    if (!file) {
        Engine::Console::Error("no picture \"{0}\"", name);
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load_RW(file, 1);
    if (!surface) {
        Engine::Console::Error("cannot read the picture \"{0}\": {1}", name, LastError());
        return nullptr;
    }
    SDL_Texture* texture = Upload(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Engine::Console::Error("cannot make the picture \"{0}\": {1}", name, LastError());
    }
    return texture;
}

}  // namespace Sdl
