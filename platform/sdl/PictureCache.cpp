/*
 * Turns named pictures into SDL textures and keeps them within a shared pixel budget. Get answers
 * from the texture map and calls Load on a miss; Load takes pixels handed in through Add, or reads
 * and decodes an asset, and passes them to Upload. Upload adds each texture's pixels to the
 * running total and Destroy takes them off, so the total matches the live textures.
 */
#include "platform/sdl/PictureCache.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/files/LimitedFile.h"
#include "engine/image/ImageError.h"
#include "engine/log/Console.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

PictureCache::PictureCache(SDL_Renderer* target, const Engine::FileSource* source)
    : renderer(target), assets(source) {}

// The renderer must still exist here, since destroying it also frees its textures.
PictureCache::~PictureCache() {
    for (auto& [name, texture] : textures) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
}

SDL_Texture* PictureCache::Upload(const std::string& name, int width, int height,
                                  std::span<const std::uint8_t> rgba) {
    // Widened before multiplying: 65536 × 65536 is 4294967296, too large for a 32-bit int.
    const std::int64_t pixels = std::int64_t{width} * height;
    if (heldPixels + pixels > MostHeldPixels) {
        RefuseOverBudget(name, pixels);
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture && SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        Engine::Console::Error("cannot make the picture \"{0}\": {1}", name, LastError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Counted only once the texture is complete, so a failed upload leaves the total unchanged.
    heldPixels += pixels;
    sizes[texture] = pixels;
    return texture;
}

void PictureCache::Add(const std::string& name, int width, int height,
                       std::span<const std::uint8_t> rgba) {
    // A 2 × 3 picture needs exactly 24 bytes. Sizes below 1 are rejected first, before a negative
    // one could be cast to a huge unsigned value.
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("rgba: the pixel data does not match the picture's size");
    }
    // The pixels are kept even if the upload fails, so that Load can try them again after a Reset.
    added[name] = Added{width, height, {rgba.begin(), rgba.end()}};
    SDL_Texture* texture = Upload(name, width, height, rgba);
    auto [it, isNew] = textures.try_emplace(name, texture);
    if (!isNew) {
        // Pointers that Get returned earlier for this name are invalid from here on.
        Destroy(it->second);
        it->second = texture;
    }
}

void PictureCache::Add(const std::string& name, const Engine::Texture& texture) {
    Add(name, texture.Width(), texture.Height(), texture.Pixels());
}

SDL_Texture* PictureCache::Get(std::string_view name) {
    if (auto found = textures.find(name); found != textures.end()) {
        return found->second;
    }
    std::string key(name);
    SDL_Texture* texture = Load(key);
    // A failure is stored too, as a null texture, so the error is not repeated at every draw. The
    // name is tried again after Reset, or replaced by Add.
    textures.emplace(std::move(key), texture);
    return texture;
}

// Forgets remembered failures along with the textures, but keeps the added pixels. Texture
// pointers obtained before the call must not be used after it.
void PictureCache::Reset() {
    for (auto& [name, texture] : textures) {
        Destroy(texture);
    }
    textures.clear();
}

void PictureCache::RefuseOverBudget(const std::string& name, std::int64_t pixels) const {
    Engine::Console::Error(
        "cannot make the picture \"{0}\": its {1} pixels would take the pictures held past {2} "
        "pixels together, the most they may hold",
        name, pixels, MostHeldPixels);
}

void PictureCache::Destroy(SDL_Texture* texture) {
    if (!texture) {
        return;
    }
    if (const auto found = sizes.find(texture); found != sizes.end()) {
        heldPixels -= found->second;
        sizes.erase(found);
    }
    SDL_DestroyTexture(texture);
}

SDL_Texture* PictureCache::Load(const std::string& name) {
    // Added pictures come first, so one hides an asset of the same name.
    if (const auto own = added.find(name); own != added.end()) {
        return Upload(name, own->second.width, own->second.height, own->second.rgba);
    }
    std::optional<std::string> bytes;
    try {
        bytes = assets ? assets->Read(name) : std::nullopt;
    } catch (const Engine::FileRefused& refused) {
        Engine::Console::Error("cannot read the picture \"{0}\": {1}", name, refused.Reason());
        return nullptr;
    }
    if (!bytes) {
        Engine::Console::Error("no picture \"{0}\"", name);
        return nullptr;
    }
    const std::span<const std::uint8_t> encoded(
        reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    // Refused before it is decoded, when the header already says it will not fit.
    if (const std::int64_t claimed = Engine::Texture::ClaimedPixels(encoded);
        heldPixels + claimed > MostHeldPixels) {
        RefuseOverBudget(name, claimed);
        return nullptr;
    }
    try {
        const Engine::Texture picture = Engine::Texture::Decode(encoded);
        // Upload checks the budget again, now with the decoded size. The texture has its own copy
        // of the pixels, so the decoded picture can go at the end of this block.
        return Upload(name, picture.Width(), picture.Height(), picture.Pixels());
    } catch (const Engine::ImageError& error) {
        Engine::Console::Error("cannot read the picture \"{0}\": {1}", name, error.what());
        return nullptr;
    }
}

}  // namespace Sdl
