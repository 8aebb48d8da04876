#include "platform/sdl/Screenshot.h"

#include <SDL.h>

// The one place stb_image_write is compiled, privately, with the PNG writer only in use.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <stdexcept>

#include "engine/files/LimitedFile.h"
#include "engine/image/ImageError.h"
#include "engine/image/Texture.h"
#include "platform/sdl/RwFileSource.h"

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
    SDL_ClearError();  // a failure below says why; nothing left from an earlier call may
    if (pixels.width < 1 || pixels.height < 1 ||
        pixels.rgba.size() !=
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        SDL_SetError("no picture to write");
        return false;
    }
    SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
    if (!out) {
        return false;
    }
    struct Sink {
        SDL_RWops* out;
        bool ok = true;
    } sink{out};
    const int written = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* to = static_cast<Sink*>(context);
            to->ok = to->ok && SDL_RWwrite(to->out, data, 1, static_cast<std::size_t>(size)) ==
                                   static_cast<std::size_t>(size);
        },
        &sink, pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4);
    const bool closed = SDL_RWclose(out) == 0;
    if (!written || !sink.ok || !closed) {
        SDL_SetError("cannot write %s", file.c_str());
        return false;
    }
    return true;
}

std::optional<Pixels> LoadPng(const std::string& file) {
    std::optional<std::string> bytes;
    try {
        bytes = Engine::ReadLimitedFile(file, Engine::FileKind::Picture);
    } catch (const Engine::FileRefused& refused) {
        SDL_SetError("%s", refused.what());
        return std::nullopt;
    }
    if (!bytes) {
        SDL_SetError("%s: no such file", file.c_str());
        return std::nullopt;
    }
    try {
        const Engine::Texture picture = Engine::Texture::Decode(
            {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
        const auto data = picture.Pixels();
        return Pixels{picture.Width(), picture.Height(), {data.begin(), data.end()}};
    } catch (const Engine::ImageError& error) {
        SDL_SetError("%s", error.what());
        return std::nullopt;
    }
}

}  // namespace Sdl
