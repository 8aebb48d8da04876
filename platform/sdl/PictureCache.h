#pragma once

// The textures of images' pictures.
//  [x] Asset pictures (PNG, JPEG through the engine's decoder) and pictures the game made
//      (Add), made into textures on first use and kept.
//  [x] A picture that cannot be loaded is one console error and draws as its plain colour.

struct SDL_Renderer;
struct SDL_Texture;

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Texture.h"
#include "platform/sdl/RwFileSource.h"

namespace Sdl {

// The textures of images' pictures, made on first use and kept: a picture is either an asset
// (PNG or JPEG, read through the asset source and decoded by the engine's Texture) or a
// picture the game made itself and handed in with Add. A picture that cannot be loaded is one
// console error and draws as its plain colour.
class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const Engine::FileSource* assets);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Makes (or replaces) a picture from 8-bit RGBA pixels (straight alpha), rows from the top.
    // The pixel count must be width × height × 4, else std::invalid_argument.
    void Add(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba);
    void Add(const std::string& name, const Engine::Texture& texture);
    // The texture of a picture, or nullptr when there is none.
    SDL_Texture* Get(std::string_view name);
    // The renderer lost its textures (SDL_RENDER_DEVICE_RESET): pictures are made again as they
    // are next drawn, the added ones from the pixels they were given.
    void Reset();
    std::size_t Count() const { return textures.size(); }

    // The pictures held at once may have this many pixels together (64 MiB of textures, the
    // size of the largest single picture); one past it is one console error and draws as its
    // plain colour.
    static constexpr std::int64_t MostHeldPixels = Engine::Texture::MaxPixels;
    std::int64_t HeldPixels() const { return heldPixels; }

private:
    SDL_Texture* Load(const std::string& name);
    SDL_Texture* Upload(const std::string& name, int width, int height,
                        std::span<const std::uint8_t> rgba);
    void Destroy(SDL_Texture* texture);
    void RefuseOverBudget(const std::string& name, std::int64_t pixels) const;

    SDL_Renderer* renderer;
    const Engine::FileSource* assets;
    struct Added {
        int width;
        int height;
        std::vector<std::uint8_t> rgba;
    };
    std::map<std::string, SDL_Texture*, std::less<>> textures;
    std::map<std::string, Added, std::less<>> added;
    std::map<SDL_Texture*, std::int64_t> sizes;
    std::int64_t heldPixels = 0;
};

}  // namespace Sdl
