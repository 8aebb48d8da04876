/*
 * Builds textures and reads single pixels. Both sized constructors go through ByteCount, so
 * construction succeeds only with sides in range and four bytes for each pixel, which Pixel relies
 * on when it indexes. LoadImage assigns only once decoding has succeeded.
 */
#include "engine/image/Texture.h"

#include <stdexcept>
#include <utility>

#include "engine/log/Format.h"

namespace Engine {

namespace {

std::size_t ByteCount(int width, int height) {
    // The side limit alone is not enough: 16384 x 16384 passes it, but its 268435456 pixels exceed
    // MaxPixels, 16777216.
    if (width < 1 || height < 1 || width > Texture::MaxSide || height > Texture::MaxSide ||
        std::int64_t{width} * height > Texture::MaxPixels) {
        throw std::out_of_range(Format("Texture: {0} x {1} is not a texture size", width, height));
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

Texture::Texture(int width, int height)
    : width(width), height(height), pixels(ByteCount(width, height), 0) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels)
    : width(width), height(height), pixels(std::move(pixels)) {
    if (this->pixels.size() != ByteCount(width, height)) {
        throw std::invalid_argument(Format("pixels: {0} bytes for a {1} x {2} texture",
                                           this->pixels.size(), width, height));
    }
}

void Texture::LoadImage(std::span<const std::uint8_t> encoded) {
    *this = Decode(encoded);
}

std::uint32_t Texture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range(
            Format("Pixel: ({0}, {1}) is outside a {2} x {3} texture", x, y, width, height));
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    // Red goes in the top byte and alpha in the lowest, so bytes 1, 2, 3, 4 give 0x01020304 on any
    // machine.
    return std::uint32_t{pixels[at]} << 24 | std::uint32_t{pixels[at + 1]} << 16 |
           std::uint32_t{pixels[at + 2]} << 8 | std::uint32_t{pixels[at + 3]};
}

}  // namespace Engine
