#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace Sdl {

std::uint32_t Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("x, y: outside the picture");
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return (std::uint32_t{rgba[at]} << 24) | (std::uint32_t{rgba[at + 1]} << 16) |
           (std::uint32_t{rgba[at + 2]} << 8) | std::uint32_t{rgba[at + 3]};
}

std::optional<Pixels> ReadPixels(SDL_Renderer* renderer) {
    Pixels out;
    if (SDL_GetRendererOutputSize(renderer, &out.width, &out.height) != 0 || out.width < 1 ||
        out.height < 1) {
        return std::nullopt;
    }
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                             out.width * 4) != 0) {
        return std::nullopt;
    }
    // The frame is opaque; what a renderer leaves in the alpha channel is not the picture's.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return out;
}

bool SavePng(const Pixels& pixels, const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

std::optional<Pixels> LoadPng(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return std::nullopt;
    }
    Pixels out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + out.width * 4,
                  out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace Sdl
